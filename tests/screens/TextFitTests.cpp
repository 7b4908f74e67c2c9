// Every catalog text fits the box it is shown in, in every language: laid out at the Text's size and
// rect as the game draws it (wrapping, and shrinking to no less than Text::kMinFitScale).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/sdk/HouseAdScreen.h"
#include "platform/ui/Catalog.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAssets.h"
#include "screens/MenuWorld.h"

namespace sb::test {
namespace {

// Texts the code sets, with the widest values they take, at the Text that shows them.
struct Place {
  const char* key;
  const char* path;
  std::vector<std::string_view> args;
};
constexpr const char* kCellName = "Canvas/Collection/Panel/Knives/Cell0/Name";  // every cell's is alike
constexpr const char* kLevelsLeft = "Canvas/NewDetailPanel/LevelsLeft";
const Place kPlaces[] = {
    {"LEVEL {0}", "Canvas/Menu/LevelText", {"300"}},
    {"LEVEL {0}", kCellName, {"300"}},  // a locked item's unlock level
    {"D", "Canvas/ProgressPanel/CurrentLevel/Number", {}},
    {"TODAY'S BEST {0}   STREAK {1}", "Canvas/Menu/DailyButton/Record", {"9999", "365"}},
    {"COPIED TO THE CLIPBOARD", "Canvas/Menu/DailyButton/Record", {}},
    {"{0} %", "Canvas/Menu/SettingsPanel/SpeedRow/Switch/SpeedText", {"100"}},
    {"Congratulations! You've completed all levels! Stay tuned for more to come!",
     "Canvas/Menu/CompletePanel/CompleteText",
     {}},
    {"SCORE {0}", "Canvas/DeathContinueButton/Caption/RunScore", {"99999"}},
    {"{0}% OF LEVEL {1}", "Canvas/DeathContinueButton/Caption/LevelShare", {"100", "300"}},
    {"LEVEL {0} COMPLETED", "Canvas/FinishPanel/LevelCompleted", {"300"}},
    {"DAILY COMPLETED", "Canvas/FinishPanel/LevelCompleted", {}},
    {"CONTINUE", "Canvas/ClaimButton/Label", {}},
    {"ALL ITEMS UNLOCKED", "Canvas/NewDetailPanel/NewLabel", {}},
    {"1 MORE LEVEL", kLevelsLeft, {}},
    {"{0} MORE LEVELS", kLevelsLeft, {"12"}},
    {"UNLOCKED!", kLevelsLeft, {}},
    {"SEE THEM IN THE COLLECTION", kLevelsLeft, {}},
    {"ADDED TO THE COLLECTION", kLevelsLeft, {}},
    {"TAP TO LIFT!", "Canvas/Guide/Cue/Label", {}},
    {"Close in {0}", "HouseAds/Blocker/Panel/Countdown", {"5"}},
    {"Watch to earn a reward", "HouseAds/Blocker/Panel/Title", {}},
};
// Item names: the finish screen's name of the new item, and the collection's cells.
const char* const kItemPlaces[] = {"Canvas/NewDetailPanel/NewLabel", kCellName};
const std::set<std::string> kItems{
    "CLASSIC KNIFE", "CHEF KNIFE",     "ROYAL KNIFE",       "SAKURA KNIFE",   "WAFFLE",
    "KINDER",        "OREO",           "LOLLIPOP",          "MARMALADE",      "CHUPA",
    "CHOCOLATE",     "COIN CHOCOLATE", "DIAMOND CHOCOLATE", "RIBS CHOCOLATE", "HEART CHOCOLATE",
    "STAR CHOCOLATE"};
// Drawn as icons, the same in every language: the house ad's close cross.
const std::set<std::string> kIcons{"X"};
// Not drawn: copied to the clipboard.
const std::set<std::string> kNotDrawn{"sugarblade daily {0}: {1}, {2}-day streak"};

constexpr float kCanvasToPixels = 0.5f;  // the 540 x 960 window

class TextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    w.LoadScene(kMenuWorld);
    HouseAdScreen::Create(*w.world);
    std::string error;
    ASSERT_TRUE(Catalog::Of(*w.world).Load(SB_TEST_ASSET_DIR "/lang", error)) << error;
    for (GameObject* root : w.world->roots()) Collect(*root);
  }

  void Collect(GameObject& o) {
    if (Text* t = o.GetComponent<Text>()) texts[o.Path()] = t;
    for (Transform* child : o.transform().children()) Collect(child->gameObject());
  }

  // Whether `shown` fits the box of the Text at `path`; a message when it does not.
  std::string Misfit(const std::string& path, const std::string& shown) {
    Text& t = *texts.at(path);
    RectTransform* rt = t.gameObject().GetComponent<RectTransform>();
    Vec2 half = (rt ? rt->size : Vec2(100.f)) * 0.5f;
    FontChain fonts = UiAssets::Of(*w.world).ChainFor(t.font.font.get());
    TextLayoutDef def{shown, t.fontSize, t.alignment, {-half, half}};
    bool fits = false;
    float size = FitFontSize(fonts, t.fontSize * kCanvasToPixels, def, Text::kMinFitScale, fits, glyphs);
    if (fits) return {};
    TextExtent extent = LayoutText(fonts, size * kCanvasToPixels, {shown, size, t.alignment, def.rect}, glyphs);
    return "\"" + shown + "\" at " + path + " takes " + std::to_string(int(extent.width)) + " x " +
           std::to_string(int(extent.height)) + " of its " + std::to_string(int(2 * half.x)) + " x " +
           std::to_string(int(2 * half.y)) + " at " + std::to_string(int(size)) + " units";
  }

  MenuWorld w;
  std::map<std::string, Text*> texts;
  std::vector<PlacedGlyph> glyphs;
};

TEST_F(TextFit, EveryTextFitsItsBoxInEveryLanguage) {
  Catalog& catalog = Catalog::Of(*w.world);
  std::map<std::string, std::vector<std::pair<std::string, std::vector<std::string_view>>>> places;  // key: paths
  for (const auto& [path, t] : texts)
    if (catalog.english().count(t->text)) places[t->text].push_back({path, {}});
  for (const Place& p : kPlaces) places[p.key].push_back({p.path, p.args});
  for (const std::string& item : kItems)
    for (const char* path : kItemPlaces) places[item].push_back({path, {}});
  for (const auto& [key, english] : catalog.english())
    if (!places.count(key) && !kNotDrawn.count(key))
      ADD_FAILURE() << "\"" << key << "\" is shown nowhere this test knows: add its Text to kPlaces";
  for (const Language& l : Languages()) {
    UseLanguage(*w.world, l);
    for (const auto& [key, at] : places)
      for (const auto& [path, args] : at) {
        ASSERT_TRUE(texts.count(path)) << path << " is not in the scene";
        std::string shown = FillFormat(catalog.Lookup(key), args);
        std::string misfit = Misfit(path, shown);
        EXPECT_TRUE(misfit.empty()) << l.code << ": " << misfit;
      }
  }
}

// Whether `text` is the format entry `pattern` filled with numbers ("LEVEL 1" of "LEVEL {0}").
bool FillsWithNumbers(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return text.empty();
  if (pattern.size() >= 3 && pattern[0] == '{' && pattern[1] >= '0' && pattern[1] <= '9' && pattern[2] == '}') {
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    for (std::size_t n = digits; n > 0; --n)
      if (FillsWithNumbers(text.substr(n), pattern.substr(3))) return true;
    return false;
  }
  return !text.empty() && text[0] == pattern[0] && FillsWithNumbers(text.substr(1), pattern.substr(1));
}

// A text written in the scene is shown through the catalog: it is a catalog text, or one the code
// fills in before it is seen (a format entry with numbers in it, a number, a language's name).
TEST_F(TextFit, EverySceneTextIsInTheEnglishCatalog) {
  const auto& english = Catalog::Of(*w.world).english();
  for (const auto& [path, t] : texts) {
    const std::string& text = t->text;
    bool known =
        english.count(text) || kIcons.count(text) ||
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::any_of(english.begin(), english.end(), [&](const auto& e) { return FillsWithNumbers(text, e.first); }) ||
        std::any_of(Languages().begin(), Languages().end(), [&](const Language& l) { return text == l.name; });
    EXPECT_TRUE(known) << path << " shows \"" << text << "\", which en.json does not have";
  }
}

// Each language's name fits the language button, in the face it is drawn with.
TEST_F(TextFit, EveryLanguageNameFitsItsButton) {
  for (const Language& l : Languages()) {
    UseLanguage(*w.world, l);
    std::string misfit = Misfit("Canvas/Menu/SettingsPanel/LanguageRow/Switch/LanguageText", l.name);
    EXPECT_TRUE(misfit.empty()) << misfit;
  }
}

}  // namespace
}  // namespace sb::test
