#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "run/RunFixture.h"

namespace sb::test {
namespace {

// --- First frame --------------------------------------------------------------------------------

TEST(ControllerFirstFrame, InitialisesAnalyticsRecordsTheBarAndParksTheEffects) {
  RunWorld w;
  ControllerScript& c = w.controller();
  EXPECT_EQ(w.analytics->initializeCalls(), 1);
  EXPECT_EQ(w.prefs->GetFloat("ProgressWidth"), 600.f);
  EXPECT_TRUE(c.audio);
  EXPECT_TRUE(c.course.objectList.empty());
  for (const char* effect : {"Breake", "Breake2", "Finish", "Finish2", "Open", "Open2", "Clear1", "Clear2"})
    EXPECT_FALSE(w.Find("Effects")->Find(effect)->activeSelf()) << effect;
}

TEST(ControllerFirstFrame, KeepsABarWidthRecordedAtAnEarlierLaunch) {
  auto prefs = std::make_unique<MemoryPrefStore>();
  prefs->SetFloat("ProgressWidth", 450.f);
  // RunWorld would run the first frame on its own store, too late for this value, so the world is
  // built by hand and the store is handed over before the scene loads.
  GameWorld w(1, std::move(prefs));
  w.LoadScene(SB_TEST_DATA_DIR "/controller.json");
  w.Frame();
  EXPECT_EQ(w.prefs->GetFloat("ProgressWidth"), 450.f);
}

TEST(ControllerFirstFrame, ASecondControllerWarnsAndIsNotPublished) {
  RunWorld w;
  // Listening has to begin before the component is added: no frame runs afterwards, so the warning
  // must come out of AddComponent itself.
  log::Capture log;
  GameObject& second = w.world->CreateObject("Controller2");
  second.AddComponent<ControllerScript>();
  EXPECT_TRUE(log.Contains("Warning: multiple Controller2 (ControllerScript) in scene!"));
  EXPECT_EQ(ControllerScript::Instance(), &w.controller());
}

// Without a knife there is nothing to play, without the bag a level can never be finished: such a
// scene is refused at load, naming the field.
TEST(ControllerScene, ASceneWithoutTheKnifeOrTheBagIsRefused) {
  std::ifstream file(SB_TEST_DATA_DIR "/controller.json");
  const std::string scene{std::istreambuf_iterator<char>(file), {}};
  for (std::string field : {"knifeTemplate", "finishTemplate"}) {
    SCOPED_TRACE(field);
    std::string text = scene;
    std::size_t at = text.find("\"" + field + "\": ");
    ASSERT_NE(at, std::string::npos);
    text.erase(at, text.find(',', at) + 1 - at);
    GameWorld w;
    try {
      Scene::LoadText(*w.world, text, "controller.json", SB_TEST_DATA_DIR);
      ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
      EXPECT_EQ(std::string(e.what()),
                "controller.json: at /objects/0/components/0: object \"Controller\": "
                "ControllerScript." +
                    field + " is required but refers to nothing");
    }
  }
}

// --- Level settings -----------------------------------------------------------------------------

struct SettingsCase {
  // `shortest` and `longest` are inclusive bounds on a length that may vary: level 1 may give 96
  // to 103, while equal bounds, as for level 5, pin it to 105.
  int level, multiplier;
  float knifeSpeed, wallChance;
  int shortest, longest;
};

TEST(ControllerSettings, SetTheLevelAndChangeTheFlyingKnifeAtOnce) {
  const SettingsCase cases[] = {
      {1, 3, 4.2f, 0.234f, 96, 103},      {5, 0, 5.2033f, 0.4003f, 105, 105},   {10, 5, 5.9752f, 0.5995f, 120, 120},
      {2, 0, 4.6059f, 0.2949f, 102, 116}, {100, 0, 7.7526f, 1.0875f, 390, 390},
  };
  for (const auto& k : cases) {
    RunWorld w;
    w.prefs->SetInt("Multiplier", k.multiplier);
    w.PlaceKnife(7);
    ControllerScript& c = w.controller();
    c.currentLength = 40;
    c.progressRect->size.x = 250;
    c.sparksCount = -1;
    w.Find("DiscoverObject")->SetActive(true);

    c.SetSettingsOfLevel(k.level);
    EXPECT_NEAR(w.mover().speed, k.knifeSpeed, 5e-4f) << "level " << k.level;
    EXPECT_EQ(c.GetKnifeSpeed(), c.l.knifeSpeed);
    EXPECT_NEAR(c.course.wallBwChance, k.wallChance, 5e-4f);
    EXPECT_GE(c.lengthOfLevel, float(k.shortest));
    EXPECT_LE(c.lengthOfLevel, float(k.longest));
    EXPECT_EQ(c.lengthOfLevel, float(c.l.countToFinish));
    EXPECT_EQ(c.currentLength, 0.f);
    EXPECT_EQ(c.progressRect->size, Vec2(0.f, 40.f)) << "emptied, height kept";
    EXPECT_EQ(c.sparksCount, 1);
    EXPECT_FALSE(w.Find("DiscoverObject")->activeSelf());
  }
}

struct UnlockCase {
  const char* name;
  std::vector<std::pair<const char*, int>> prefs;
  // Shares of the course that add up to 1, such as 0.4 + 0.1 + 0.1 + 0.4 for Kinder alone. There
  // waffle gets 0.1 although `isWaffle` stays false: the flags follow the preferences, not the
  // shares.
  float choco, waffle, chupa, kinder;
  bool isWaffle, isKinder;
};

TEST(ControllerSettings, ShareTheCourseByTheUnlockPreferences) {
  const UnlockCase cases[] = {
      {"nothing unlocked", {}, 1.f, 0.f, 0.f, 0.f, false, false},
      {"waffle", {{"Waffle", 1}}, 0.6f, 0.4f, 0.f, 0.f, true, false},
      {"2 counts as locked", {{"Waffle", 2}}, 1.f, 0.f, 0.f, 0.f, false, false},
      {"kinder alone", {{"Kinder", 1}}, 0.4f, 0.1f, 0.1f, 0.4f, false, true},
  };
  for (const auto& k : cases) {
    RunWorld w;
    for (auto [key, value] : k.prefs) w.prefs->SetInt(key, value);
    w.controller().SetSettingsOfLevel(3);
    const Level& l = w.controller().l;
    EXPECT_EQ(l.chanceOfChoco, k.choco) << k.name;
    EXPECT_EQ(l.chanceOfWaffle, k.waffle) << k.name;
    EXPECT_EQ(l.chanceOfChupa, k.chupa) << k.name;
    EXPECT_EQ(l.chanceOfKinder, k.kinder) << k.name;
    EXPECT_EQ(l.isWaffle, k.isWaffle) << k.name;
    EXPECT_EQ(l.isKinder, k.isKinder) << k.name;
  }
}

// --- Menu knife ---------------------------------------------------------------------------------

TEST(ControllerMenuKnife, PlacesARaisedKnifeAtTheOriginShowingTheChosenModel) {
  RunWorld w;
  w.prefs->SetInt("KnifeModel", 2);
  w.PlaceKnife(10);
  ControllerScript& c = w.controller();
  EXPECT_EQ(w.knife().transform().position(), Vec3(0.f));
  EXPECT_EQ(w.mover().speed, c.l.knifeSpeed);
  EXPECT_LT(Distance(w.blade().transform().eulerAngles(), Vec3(0, 0, 180)), 1e-3f);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(w.blade().GetChild(i)->activeSelf(), i == 2) << "model " << i;
  EXPECT_TRUE(c.course.creator);
  EXPECT_TRUE(w.camera().inGame);
  EXPECT_EQ(w.camera().target, c.knife);
  EXPECT_FALSE(c.isGame);
  EXPECT_EQ(c.course.groundTopY, -100.f);
}

TEST(ControllerMenuKnife, FlightSoundFollowsTheMusicPreferenceOfTheMoment) {
  for (int music : {1, 0, 2}) {
    RunWorld w;
    w.prefs->SetInt("Music", music);
    w.PlaceKnife();
    // `back()` needs a non-empty list, hence the first test. Only the value 1 switches the sound
    // on; 2 counts as off, like 0.
    bool played = !w.audio->played().empty() && w.audio->played().back().clip == "generated/sounds/whoosh.wav";
    EXPECT_EQ(played, music == 1) << "Music = " << music;
  }
}

TEST(ControllerMenuKnife, AKnifeBeforeAnySettingsShowsAnEmptyBar) {
  RunWorld w;
  // No settings are applied here, unlike in PlaceKnife. The width has to be exactly 0; a NaN would
  // fail the comparison too.
  w.controller().StartGameForMenu();
  EXPECT_EQ(w.controller().progressRect->size.x, 0.f);
}

// --- Level start --------------------------------------------------------------------------------

TEST(ControllerStartLevel, SendsTheStartEventAndCopiesTheSwitches) {
  struct Case {
    int music, vibrate;
    bool isMusic, isVibrate;
  };
  for (Case k : {Case{1, 0, true, false}, Case{0, 1, false, true}, Case{2, 2, false, false}}) {
    RunWorld w;
    w.prefs->SetInt("Level", 17);
    w.prefs->SetInt("Music", k.music);
    w.prefs->SetInt("Vibrate", k.vibrate);
    w.PlaceKnife(17);
    w.controller().StartLevel();
    ControllerScript& c = w.controller();
    ASSERT_EQ(w.analytics->events().size(), 1u);
    EXPECT_EQ(w.analytics->events()[0].status, ProgressionStatus::Start);
    EXPECT_EQ(w.analytics->events()[0].text, "17");
    EXPECT_TRUE(c.isGame);
    EXPECT_TRUE(c.course.isWallSpawned);
    EXPECT_FALSE(c.isFinish);
    EXPECT_EQ(c.isMusic, k.isMusic);
    EXPECT_EQ(c.isVibrate, k.isVibrate);
  }
}

// --- Clearing -----------------------------------------------------------------------------------

TEST(ControllerClearLevel, DestroysTheCourseKnifeCreatorAndBag) {
  RunWorld w;
  w.PlaceKnife();
  ControllerScript& c = w.controller();
  for (const char* name : {"Choco", "Wall", "Choco"}) c.course.objectList.push_back(w.world->CreateObject(name).ref());
  c.finish = w.world->CreateObject("Finish").ref();
  c.course.objectList.push_back(c.finish);
  c.isFinish = true;
  c.course.groundTopY = 42;
  std::vector<Ref<GameObject>> gone(c.course.objectList);
  gone.insert(gone.end(), {c.knife, c.course.creator});

  log::Capture log;
  c.ClearLevel();
  w.Frame();
  EXPECT_TRUE(log.Contains("Clear level"));
  EXPECT_TRUE(c.course.objectList.empty());
  for (const auto& o : gone) EXPECT_FALSE(o);
  EXPECT_FALSE(c.isFinish);
  EXPECT_EQ(c.course.groundTopY, -100.f);
}

TEST(ControllerClearLevel, ToleratesAKnifeAlreadyGoneAndTheNextKnifeStartsAtTheOrigin) {
  RunWorld w;
  w.PlaceKnife();
  w.Run(1.f);
  ASSERT_GT(w.knife().transform().position().y, 1.f);
  w.world->Destroy(w.controller().knife);  // as the crash sequence does 1.5 s after a crash
  w.Frame();
  w.controller().ClearLevel();
  w.Frame();
  w.controller().StartGameForMenu();
  EXPECT_EQ(w.knife().transform().position(), Vec3(0.f));
  EXPECT_EQ(w.controller().course.groundTopY, -100.f);
}

}  // namespace
}  // namespace sb::test
