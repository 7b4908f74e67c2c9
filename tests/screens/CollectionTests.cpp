// The collection in the authored scene: what it lists as unlocked or locked (and at which level),
// choosing a knife, and how it sits over the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/SqlitePrefStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Catalog.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/CollectionScript.h"
#include "screens/MainMenuScript.h"
#include "screens/UIScript.h"
#include "support/PlayWorld.h"

namespace sb::test {
namespace {

const std::string kOpen = "Canvas/Menu/CollectionButton";
const std::string kClose = "Canvas/Collection/Panel/CloseButton";
const std::string kKnives = "Canvas/Collection/Panel/Knives/Cell";
const std::string kSweets = "Canvas/Collection/Panel/Sweets/Cell";

CollectionScript& Collection(PlayWorld& w) { return *w.Find("Canvas/Collection")->GetComponent<CollectionScript>(); }

void OpenCollection(PlayWorld& w) {
  w.Run(0.6f);  // the menu's buttons have slid in
  w.Click(kOpen);
  w.Run(0.6f);
  ASSERT_TRUE(Collection(w).isOpen());
}

std::string CellText(PlayWorld& w, const std::string& cells, int i) {
  return w.Find(cells + std::to_string(i) + "/Name")->GetComponent<Text>()->text;
}

// Whether the model shown for an item is drawn as a silhouette.
bool Dark(PlayWorld& w, const std::string& name) {
  GameObject* holder = w.Find("Main Camera/Showcase/" + name);
  EXPECT_NE(holder, nullptr) << name;
  if (!holder) return false;
  std::vector<MeshRenderer*> renderers;
  holder->GetComponentsInChildren<MeshRenderer>(renderers, true);
  EXPECT_FALSE(renderers.empty()) << name;
  for (MeshRenderer* r : renderers)
    if (r->sharedMaterial()->name() != "menu.silhouette") return false;
  return true;
}

TEST(Collection, ListsWhatIsUnlockedAndTheLevelOfWhatIsNot) {
  struct Case {
    const char* name;
    int level, lastOpen, currentOpen;
    std::vector<std::string> knives;  // the knife cells' lines
    std::vector<std::string> sweets;  // the first sweet cells' lines
  };
  const Case cases[] = {
      {"a first launch",
       1,
       0,
       1,
       {"CLASSIC KNIFE", "LEVEL 6", "LEVEL 24", "LEVEL 54"},
       {"CHOCOLATE", "LEVEL 3", "LEVEL 10", "LEVEL 14"}},
      {"the chocolate design earned next",
       9,
       6,
       3,
       {"CLASSIC KNIFE", "CHEF KNIFE", "LEVEL 24", "LEVEL 54"},
       {"CHOCOLATE", "WAFFLE", "LEVEL 10", "LEVEL 14"}},
      {"a claim put off past its level",
       12,
       6,
       3,
       {"CLASSIC KNIFE", "CHEF KNIFE", "LEVEL 26", "LEVEL 56"},
       {"CHOCOLATE", "WAFFLE", "LEVEL 12", "LEVEL 16"}},
      {"every detail unlocked",
       90,
       77,
       15,
       {"CLASSIC KNIFE", "CHEF KNIFE", "ROYAL KNIFE", "SAKURA KNIFE"},
       {"CHOCOLATE", "WAFFLE", "COIN CHOCOLATE", "KINDER"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PlayWorld w({{"Level", k.level}, {"LastOpenLevelNumber", k.lastOpen}, {"CurrentOpen", k.currentOpen}});
    OpenCollection(w);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(CellText(w, kKnives, i), k.knives[std::size_t(i)]);
      EXPECT_EQ(CellText(w, kSweets, i), k.sweets[std::size_t(i)]);
    }
    EXPECT_EQ(Collection(w).knives.size(), 4u);
    EXPECT_EQ(Collection(w).sweets.size(), 12u) << "the plain bar and every other detail";
    EXPECT_FALSE(Dark(w, "CLASSIC KNIFE"));
    EXPECT_EQ(Dark(w, "WAFFLE"), k.currentOpen == 1);
    EXPECT_EQ(Dark(w, "STAR CHOCOLATE"), k.currentOpen < 15);
  }
}

TEST(Collection, NamesAndUnlockLevelsAreInThePlayersLanguage) {
  PlayWorld w;
  std::string error;
  ASSERT_TRUE(Catalog::Of(*w.world).Load(SB_TEST_ASSET_DIR "/lang", error)) << error;
  Catalog::Of(*w.world).SetLanguage(*FindLanguage("ja"));
  OpenCollection(w);
  auto shown = [&](const std::string& cells, int i) {
    return w.Find(cells + std::to_string(i) + "/Name")->GetComponent<Text>()->shownText();
  };
  EXPECT_EQ(shown(kKnives, 0), "クラシックナイフ");
  EXPECT_EQ(shown(kKnives, 1), "レベル 6");
  EXPECT_EQ(shown(kSweets, 0), "チョコレート");
  EXPECT_EQ(shown(kSweets, 1), "レベル 3");
}

// A store that outlives its world, filled as a launch left it.
std::unique_ptr<PrefStore> StoreAt(const std::string& file, std::initializer_list<std::pair<const char*, int>> values) {
  auto store = SqlitePrefStore::Open(file);
  WriteFirstLaunchKeys(*store);
  WriteRateKeys(*store);
  for (const auto& [key, value] : values) store->SetInt(key, value);
  return store;
}

int ShownKnifeModel(PlayWorld& w) {
  GameObject& holder = *w.controller().knifeChild;
  int shown = -1;
  for (std::size_t i = 0; i < holder.childCount(); ++i)
    if (holder.GetChild(i)->activeSelf()) shown = shown == -1 ? int(i) : -2;
  return shown;
}

TEST(Collection, AChosenKnifeSurvivesARelaunchAndANewUnlock) {
  auto folder = std::filesystem::temp_directory_path() / ("sb_collection_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const std::string file = (folder / "prefs.db").string();
  {
    // The chef knife came with its unlock, as every knife did before the collection.
    PlayWorld w(StoreAt(file, {{"Level", 9}, {"LastOpenLevelNumber", 6}, {"CurrentOpen", 3}, {"KnifeModel", 1}}));
    EXPECT_EQ(ShownKnifeModel(w), 1);
    OpenCollection(w);
    w.Click(kKnives + "0");
    EXPECT_EQ(w.prefs->GetInt("KnifeModel"), 0);
    EXPECT_EQ(ShownKnifeModel(w), 0) << "the knife behind the menu is the chosen one at once";
    w.Click(kKnives + "2");  // the royal knife is still locked
    EXPECT_EQ(w.prefs->GetInt("KnifeModel"), 0);
    w.Click(kClose);
    w.Run(0.5f);
  }
  {
    PlayWorld w(SqlitePrefStore::Open(file));
    EXPECT_EQ(ShownKnifeModel(w), 0);
    // The royal knife's ring is full at this finish: claiming it keeps the chosen knife in hand.
    w.prefs->SetInt("Level", 24);
    w.prefs->SetInt("LastOpenLevelNumber", 19);
    w.prefs->SetInt("CurrentOpen", 6);
    w.Start();
    w.controller().GoToFinish();
    w.Run(2.6f);
    ASSERT_EQ(UIScript::Instance()->openingTag, "OpenKnife");
    w.Click("Canvas/ClaimButton");
    w.Run(3.f);
    EXPECT_EQ(w.prefs->GetInt("CurrentOpen"), 7) << "the royal knife is unlocked";
    EXPECT_EQ(w.prefs->GetInt("KnifeModel"), 0);
    EXPECT_EQ(ShownKnifeModel(w), 0);
    OpenCollection(w);
    EXPECT_EQ(CellText(w, kKnives, 2), "ROYAL KNIFE");
    EXPECT_TRUE(w.Find(kKnives + "0/Mark")->activeSelf()) << "marked as the knife in hand";
    EXPECT_FALSE(w.Find(kKnives + "2/Mark")->activeSelf());
  }
  std::filesystem::remove_all(folder);
}

TEST(Collection, HoldsTheMenuUntilClosedByItsButtonOrBack) {
  PlayWorld w;
  OpenCollection(w);
  w.Click(PlayWorld::kPlayArea);
  w.Run(0.5f);
  EXPECT_EQ(UIScript::Instance()->screen(), UIScript::Screen::Menu) << "no run starts under the collection";
  EXPECT_FALSE(UIScript::Instance()->BackQuits());
  EXPECT_TRUE(UIScript::Instance()->HandleBack());
  EXPECT_FALSE(Collection(w).isOpen());
  w.Run(0.5f);
  EXPECT_FALSE(w.Find("Canvas/Collection/Panel")->activeSelf());
  EXPECT_EQ(w.Find("Main Camera/Showcase"), nullptr) << "the copied models go with it";
  OpenCollection(w);
  w.Click(kClose);
  w.Run(0.5f);
  EXPECT_FALSE(Collection(w).isOpen());
  w.Start();
  EXPECT_EQ(UIScript::Instance()->screen(), UIScript::Screen::Running) << "the play area answers again";
}

// 48 dp on a phone 1080 pixels wide is about 126 canvas units.
TEST(Collection, ItsControlsAreAtLeast48Dp) {
  PlayWorld w;
  std::vector<std::string> controls = {kOpen, kClose};
  for (int i = 0; i < 4; ++i) controls.push_back(kKnives + std::to_string(i));
  for (const std::string& path : controls) {
    Vec2 size = w.Find(path)->GetComponent<RectTransform>()->size;
    EXPECT_GE(std::min(size.x, size.y), 126.f) << path;
  }
}

}  // namespace
}  // namespace sb::test
