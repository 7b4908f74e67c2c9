#include "state/PlayerState.h"

#include <string>

#include "platform/prefs/PrefStore.h"

namespace sb {

void WriteFirstLaunchKeys(PrefStore& prefs) {
  if (prefs.HasKey("FirstLaunch")) return;
  prefs.SetInt("FirstLaunch", 1);
  prefs.SetInt("Music", 1);
  prefs.SetInt("Vibrate", 0);
  prefs.SetInt("Level", 1);
  prefs.SetInt("LevelsCount", 300);
  prefs.SetInt("Money", 0);
  prefs.SetInt("CurrentSkin", 0);
  prefs.SetInt("SkinCount", 5);
  prefs.SetInt("Highscore", 0);
  prefs.SetInt("Multiplier", 0);
  for (int i = 0; i < 5; ++i) prefs.SetInt("Skin" + std::to_string(i), 0);
  prefs.SetInt("Skin0", 1);
  prefs.SetInt("CurrentOpen", 1);
  prefs.SetInt("LastOpenLevelNumber", 0);
  prefs.SetInt("CountOfChocoDetail", 1);
  prefs.SetInt("EnableNotif", 0);
  prefs.SetInt("KnifeModel", 0);
  for (const char* sweet : {"Waffle", "Chupa", "Kinder", "Marmelad", "Oreo", "Lollipop"}) prefs.SetInt(sweet, 0);
  prefs.SetInt("Interstitial", 5);
}

void WriteRateKeys(PrefStore& prefs) {
  if (prefs.HasKey("RateCounter")) return;
  prefs.SetInt("RateCounter", 5);
  prefs.SetInt("RateDone", 0);
}

bool WriteUnlock(PrefStore& prefs, std::string_view tag) {
  static constexpr std::pair<std::string_view, std::string_view> kSweets[] = {
      {"OpenWaffle", "Waffle"}, {"OpenChupa", "Chupa"}, {"OpenKinder", "Kinder"},
      {"OpenMarmelad", "Marmelad"}, {"OpenOreo", "Oreo"}, {"OpenLollipop", "Lollipop"}};
  for (auto [open, key] : kSweets)
    if (tag == open) {
      prefs.SetInt(key, 1);
      return true;
    }
  if (tag == "OpenKnife") prefs.SetInt("KnifeModel", prefs.GetInt("KnifeModel") + 1);
  else if (tag == "OpenChocoSlice") prefs.SetInt("CountOfChocoDetail", prefs.GetInt("CountOfChocoDetail") + 1);
  else return false;
  return true;
}

}  // namespace sb
