// The bot plays the authored scene through the play area, as a finger does.
#include <gtest/gtest.h>

#include <vector>

#include "app/BotPlayer.h"
#include "app/ReplayRecorder.h"
#include "support/PlayWorld.h"

namespace sb::test {
namespace {

// Plays until the first level end (or `seconds` of game time) and returns how it ended. The
// first-walls guide is off unless asked for (a player who has learned it).
ControllerScript::LevelEnd BotLevel(BotSkill skill, uint64_t seed, int tapToggle = 0, float seconds = 300,
                                    bool guide = false) {
  PlayWorld w({{"TapToggle", tapToggle}, {"GuideLearned", guide ? 0 : 1}}, seed);
  BotPlayer bot(*w.world, skill, seed);
  ControllerScript& c = w.controller();
  for (int frame = 0; frame < int(seconds / GameWorld::kFrame) && c.crashes + c.finishes == 0; ++frame) {
    bot.BeforeFrame();
    w.Frame();
  }
  return c.lastEnd;
}

TEST(Bot, AnExpertFinishesLevelOneAndANoviceCrashesOnTheSameCourse) {
  constexpr uint64_t kSeed = 5;
  ControllerScript::LevelEnd expert = BotLevel(BotSkill::Expert, kSeed);
  EXPECT_STREQ(expert.how, "finish");
  EXPECT_EQ(expert.level, 1);
  EXPECT_GT(expert.score, 0);
  ControllerScript::LevelEnd novice = BotLevel(BotSkill::Novice, kSeed);
  EXPECT_STREQ(novice.how, "crash");
  // The novice has to fail before the expert is done, not merely end differently.
  EXPECT_LT(novice.seconds, expert.seconds);
}

// The same novice lifts the blade at the guide's "LET GO!" cue, as a new player would, and gets
// through; the cue only draws, so the course it meets is the same.
TEST(Bot, ANoviceThatHeedsTheGuidesCueFinishesThatCourse) {
  ControllerScript::LevelEnd novice = BotLevel(BotSkill::Novice, 5, 0, 300, true);
  EXPECT_STREQ(novice.how, "finish");
  EXPECT_EQ(novice.level, 1);
}

TEST(Bot, PlaysWithTapsThatFlipTheBlade) {
  // The last argument sets the TapToggle preference to 1; the other levels here run with 0.
  ControllerScript::LevelEnd expert = BotLevel(BotSkill::Expert, 5, 1);
  EXPECT_STREQ(expert.how, "finish");
  EXPECT_GT(expert.score, 50) << "the blade went down over the sweets";
}

TEST(Bot, AnswersTheFinishScreenAndContinuesAfterACrash) {
  PlayWorld w({}, 3);
  ReplayRecorder recorder(*w.world);  // counts the taps as the Input routes them
  BotPlayer novice(*w.world, BotSkill::Novice, 3);
  ControllerScript& c = w.controller();
  // Runs on past the finish of level 1 until the second crash, which takes the bot through both
  // the claim and the continue screen. The cap is 250 seconds of game time.
  for (int frame = 0; frame < int(250 / GameWorld::kFrame) && c.crashes < 2; ++frame) {
    novice.BeforeFrame();
    w.Frame();
  }
  // Counts logged events whose path matches exactly. Down and up are separate events, so one tap
  // on a button adds 2.
  auto taps = [&](const char* path) {
    int n = 0;
    for (const ReplayEvent& e : recorder.log().events) n += e.input.path == path;
    return n;
  };
  // The claim checks below mean nothing without a finish, so the test stops here if the seed no
  // longer gives one.
  ASSERT_EQ(c.finishes, 1) << "this seed's novice finishes level 1, then crashes";
  EXPECT_GE(taps("Canvas/ClaimButton"), 2) << "a down and an up";
  EXPECT_EQ(w.prefs->GetInt("Level"), 2) << "the claim advanced the level";
  EXPECT_GE(c.crashes, 2) << "a second run starts after the crash screen";
  EXPECT_GE(taps("Canvas/DeathContinueButton"), 2);
}

// What a level throws off its sweets is gone before the next one: each time a level's course has
// been cleared (and the menu's is not yet built) the world holds as many objects as the first time.
TEST(Bot, LevelAfterLevelLeavesNoObjectsBehind) {
  constexpr uint64_t kSeed = 41;
  PlayWorld w({{"Level", 20}, {"Oreo", 1}, {"Chupa", 1}, {"Lollipop", 1}, {"Marmelad", 1}, {"Kinder", 1}}, kSeed);
  BotPlayer bot(*w.world, BotSkill::Expert, kSeed);
  ControllerScript& c = w.controller();
  std::vector<std::size_t> cleared;  // objects in the first frame of each empty course
  bool wasEmpty = false;
  for (int frame = 0; frame < int(600 / GameWorld::kFrame) && cleared.size() < 4; ++frame) {
    bot.BeforeFrame();
    w.Frame();
    bool empty = c.course.objectList.empty();
    if (empty && !wasEmpty) cleared.push_back(w.world->objectCount());
    wasEmpty = empty;
  }
  ASSERT_EQ(cleared.size(), 4u) << "four levels played";
  for (std::size_t i = 1; i < cleared.size(); ++i) EXPECT_EQ(cleared[i], cleared[0]) << "after " << i + 1 << " levels";
}

TEST(Bot, SkillNamesReadBack) {
  for (BotSkill s : {BotSkill::Novice, BotSkill::Casual, BotSkill::Expert})
    EXPECT_EQ(ParseBotSkill(BotSkillName(s)), s);
  // An unknown name gives an empty result instead of falling back to some skill.
  EXPECT_FALSE(ParseBotSkill("godlike"));
}

}  // namespace
}  // namespace sb::test
