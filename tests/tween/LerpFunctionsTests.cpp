// Rules every starter shares: the first write, targets already reached, targets that go away,
// durations that make no sense.
#include <functional>

#include "TweenFixture.h"
#include "platform/core/Log.h"

namespace sb::test {
namespace {

using Starter = std::function<std::unique_ptr<Task>(TweenTest&)>;
using Reader = std::function<float(TweenTest&)>;

// start builds what the task needs on the fixture's object and returns the task unstarted; read
// fetches the value the task drives. expected is that value after the starting call alone, before
// any tick.
struct FirstStepCase {
  const char* name;
  Starter start;
  Reader read;
  float expected;
  float tolerance = 0.f;  // only angles, read back from a rotation, are not exact
};
// Lets GoogleTest name the case in its messages; the callables in the struct have no readable form
// of their own.
void PrintTo(const FirstStepCase& c, std::ostream* os) { *os << c.name; }

// Joins the tween fixture with the case parameter, so each case gets a fresh world and object.
struct FirstStep : TweenTest, ::testing::WithParamInterface<FirstStepCase> {};

// Every per-frame task writes in the frame that starts it, already one frame time along (time 1 s).
TEST_P(FirstStep, WritesInTheStartingFrameOneFrameAlong) {
  const FirstStepCase& c = GetParam();
  // No tick follows, so whatever read returns was written by the starting call itself. The task
  // must also still be running: one step of a one-second task cannot finish it.
  TaskHandle h = Start(c.start(*this));
  EXPECT_TRUE(world.IsRunning(h));
  EXPECT_NEAR(c.read(*this), c.expected, c.tolerance);
}

// It serves as the ratio only because the timed cases last 1 s; a case with another duration needs
// its own expected value.
const float r = kFrame;  // the ratio after one step of a one-second task

// The fade cases read the starting alpha from the component, not from an argument:
// fromAlphaToAlpha is given 0.3 as its start, yet the expected value runs from the image's own
// alpha of 1 towards 0.5. The other fades follow the same pattern, with the helper's argument as
// the first end of the Lerp.
INSTANTIATE_TEST_SUITE_P(
    AllLaws, FirstStep,
    ::testing::Values(
        FirstStepCase{"lerpByTime",
                      [](TweenTest& f) {
                        // The last argument is the distance at which the task counts as arrived; 0
                        // keeps it from ending early.
                        return LerpFunctions::lerpByTime(&f.object, {7, 0, 0}, 1, 0);
                      },
                      [](TweenTest& f) { return f.t().localPosition().x; }, Lerp(0.f, 7.f, r)},
        FirstStepCase{"lerpByTimeNotLocal",
                      [](TweenTest& f) {
                        // The object stands at local x 0 but world x 10, so a target of 17 is the
                        // same 7 units away. A task that mixed up the two spaces would start from
                        // the wrong end and miss the expected value.
                        return LerpFunctions::lerpByTimeNotLocal(&f.object, {17, 0, 0}, 1, 0);
                      },
                      [](TweenTest& f) { return f.t().position().x; }, Lerp(10.f, 17.f, r)},
        FirstStepCase{"moveXByTime", [](TweenTest& f) { return LerpFunctions::moveXByTime(&f.object, 7, 1, 0); },
                      [](TweenTest& f) { return f.t().localPosition().x; }, Lerp(0.f, 7.f, r)},
        FirstStepCase{"scaleByTime",
                      [](TweenTest& f) {
                        // Scale starts at 1, so the first step gives 1 + 2r on each axis; y stands
                        // for all three.
                        return LerpFunctions::scaleByTime(&f.object, {3, 3, 3}, 1, 0);
                      },
                      [](TweenTest& f) { return f.t().localScale().y; }, Lerp(1.f, 3.f, r)},
        FirstStepCase{"rotateByTime",
                      [](TweenTest& f) {
                        // The angle goes through a rotation and back to Euler angles, which is why
                        // this case alone sets a tolerance, 0.001 degrees.
                        return LerpFunctions::rotateByTime(&f.object, {0, 90, 0}, 1, 0.05f);
                      },
                      [](TweenTest& f) { return f.t().eulerAngles().y; }, Lerp(0.f, 90.f, r), 1e-3f},
        FirstStepCase{"Move_Routine",
                      [](TweenTest& f) {
                        // This law bends the ratio before it interpolates, so the expected value
                        // uses Eased(r) where the cases above use r itself. It also takes no
                        // arrival distance.
                        return LerpFunctions::Move_Routine(&f.object, {7, 0, 0}, 1);
                      },
                      [](TweenTest& f) { return f.t().localPosition().x; }, Lerp(0.f, 7.f, Eased(r))},
        FirstStepCase{"Move_RoutineNotLocal",
                      [](TweenTest& f) {
                        // The eased law in world space, again from 10 to 17 because of the
                        // object's offset.
                        return LerpFunctions::Move_RoutineNotLocal(&f.object, {17, 0, 0}, 1);
                      },
                      [](TweenTest& f) { return f.t().position().x; }, Lerp(10.f, 17.f, Eased(r))},
        FirstStepCase{"smoothMove",
                      [](TweenTest& f) {
                        // Takes a fraction per step in place of a duration: 0.5 of the way from 0
                        // to 7 is 3.5, whatever the frame time.
                        return LerpFunctions::smoothMove(&f.object, {7, 0, 0}, 0.5f, 0.01f);
                      },
                      [](TweenTest& f) { return f.t().localPosition().x; }, 3.5f},
        FirstStepCase{"alphaToZero", [](TweenTest& f) { return LerpFunctions::alphaToZero(&f.Image(1), 1); },
                      [](TweenTest& f) { return f.imageAlpha(); }, Lerp(1.f, 0.f, r)},
        FirstStepCase{"alphaToOne", [](TweenTest& f) { return LerpFunctions::alphaToOne(&f.Image(0), 1); },
                      [](TweenTest& f) { return f.imageAlpha(); }, Lerp(0.f, 1.f, r)},
        FirstStepCase{"fromAlphaToAlphaIgnoresFrom",
                      [](TweenTest& f) { return LerpFunctions::fromAlphaToAlpha(&f.Image(1), 0.3f, 0.5f, 1); },
                      [](TweenTest& f) { return f.imageAlpha(); }, Lerp(1.f, 0.5f, r)},
        FirstStepCase{"alphaToZeroRaw", [](TweenTest& f) { return LerpFunctions::alphaToZeroRaw(&f.Raw(1), 1, 0.1f); },
                      [](TweenTest& f) { return f.rawAlpha(); }, Lerp(1.f, 0.1f, r)},
        FirstStepCase{"alphaToOneRaw", [](TweenTest& f) { return LerpFunctions::alphaToOneRaw(&f.Raw(0), 1); },
                      [](TweenTest& f) { return f.rawAlpha(); }, Lerp(0.f, 1.f, r)},
        FirstStepCase{"alphaToZeroSprite",
                      [](TweenTest& f) { return LerpFunctions::alphaToZeroSprite(Ref(&f.Sprite(1)), 1); },
                      [](TweenTest& f) { return f.spriteAlpha(); }, Lerp(1.f, 0.f, r)},
        FirstStepCase{"alphaToZeroText", [](TweenTest& f) { return LerpFunctions::alphaToZeroText(&f.Label(1), 1); },
                      [](TweenTest& f) { return f.textAlpha(); }, Lerp(1.f, 0.f, r)},
        FirstStepCase{"alphaToOneText", [](TweenTest& f) { return LerpFunctions::alphaToOneText(&f.Label(0), 1); },
                      [](TweenTest& f) { return f.textAlpha(); }, Lerp(0.f, 1.f, r)},
        FirstStepCase{"smoothFillAmount",
                      [](TweenTest& f) { return LerpFunctions::smoothFillAmount(&f.Image(1, 0), 1, 1); },
                      [](TweenTest& f) { return f.object.GetComponent<UiImage>()->fillAmount; }, Lerp(0.f, 1.f, r)},
        FirstStepCase{"smoothAudioFloat",
                      [](TweenTest& f) { return LerpFunctions::smoothAudioFloat(&f.Source(1), 0, 1); },
                      [](TweenTest& f) { return f.object.GetComponent<AudioSource>()->volume; }, Lerp(1.f, 0.f, r)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// place runs before start, so the value already satisfies the end rule when the task is made. For
// components, place creates them and start only looks them up; creating them again in start could
// undo what place has set.
struct AlreadyThereCase {
  const char* name;
  std::function<void(TweenTest&)> place;  // puts the target within the end rule of `start`
  Starter start;
  Reader read;
};
void PrintTo(const AlreadyThereCase& c, std::ostream* os) { *os << c.name; }

// Uses the same fixture as FirstStep under its own name, so the two tables stay separate suites.
struct AlreadyThere : TweenTest, ::testing::WithParamInterface<AlreadyThereCase> {};

// A task whose end rule already holds finishes inside the starting call and writes nothing.
TEST_P(AlreadyThere, EndsAtTheFirstStepWithoutWriting) {
  const AlreadyThereCase& c = GetParam();
  c.place(*this);
  // Read after place and before Start, so it holds the value as placed. The comparison below can
  // be exact even for angles, since reading an untouched rotation twice gives the same number.
  float before = c.read(*this);
  TaskHandle h = Start(c.start(*this));
  EXPECT_FALSE(world.IsRunning(h));
  EXPECT_EQ(c.read(*this), before);
}

// Offsets are chosen at about half the end distance, so a task that wrongly wrote would move the
// value visibly onto the target. Alpha and volume cases with a tolerance use 0.505 against 0.5,
// the fill case 0.5005 against 0.5 because its end distance is smaller, and the fades to 0, 0.1 or
// 1 are placed exactly on their limit.
INSTANTIATE_TEST_SUITE_P(
    AllLaws, AlreadyThere,
    ::testing::Values(
        AlreadyThereCase{"lerpByTime",
                         [](TweenTest& f) {
                           // 0.005 from the target, inside the arrival distance of 0.01 passed
                           // below.
                           f.t().SetLocalPosition({0.005f, 0, 0});
                         },
                         [](TweenTest& f) {
                           return LerpFunctions::lerpByTime(&f.object, {0, 0, 0}, 1, 0.01f);
                         },
                         [](TweenTest& f) { return f.t().localPosition().x; }},
        AlreadyThereCase{"lerpByTimeNotLocal",
                         [](TweenTest& f) {
                           // Set in local space, this puts the object at world x 10.005.
                           f.t().SetLocalPosition({0.005f, 0, 0});
                         },
                         [](TweenTest& f) {
                           // The target is given in world space: 10 is 0.005 from where the object
                           // stands, while its local x is nowhere near it.
                           return LerpFunctions::lerpByTimeNotLocal(&f.object, {10, 0, 0}, 1, 0.01f);
                         },
                         [](TweenTest& f) { return f.t().position().x; }},
        AlreadyThereCase{"moveXByTime",
                         [](TweenTest& f) {
                           // Only x matters to this law; it starts 0.005 from its target of 0.
                           f.t().SetLocalPosition({0.005f, 0, 0});
                         },
                         [](TweenTest& f) { return LerpFunctions::moveXByTime(&f.object, 0, 1, 0.01f); },
                         [](TweenTest& f) { return f.t().localPosition().x; }},
        AlreadyThereCase{"scaleByTime",
                         [](TweenTest& f) {
                           // One axis is off by 0.005 and the others match, so the distance stays
                           // inside 0.01.
                           f.t().SetLocalScale({1.005f, 1, 1});
                         },
                         [](TweenTest& f) {
                           return LerpFunctions::scaleByTime(&f.object, {1, 1, 1}, 1, 0.01f);
                         },
                         [](TweenTest& f) { return f.t().localScale().x; }},
        AlreadyThereCase{"rotateByTime",
                         [](TweenTest& f) {
                           // 0.02 degrees from the target of 30, inside the 0.05 allowed below.
                           f.t().SetEulerAngles({0, 30.02f, 0});
                         },
                         [](TweenTest& f) {
                           return LerpFunctions::rotateByTime(&f.object, {0, 30, 0}, 1, 0.05f);
                         },
                         [](TweenTest& f) { return f.t().eulerAngles().y; }},
        AlreadyThereCase{"smoothMove",
                         [](TweenTest& f) {
                           f.t().SetLocalPosition({0.005f, 0, 0});
                         },
                         [](TweenTest& f) {
                           // The third argument is the step fraction and the last the arrival
                           // distance. Half a step would bring x to 0.0025, so a write would be
                           // noticed.
                           return LerpFunctions::smoothMove(&f.object, {0, 0, 0}, 0.5f, 0.01f);
                         },
                         [](TweenTest& f) { return f.t().localPosition().x; }},
        AlreadyThereCase{"smoothMoveByTime",
                         [](TweenTest& f) {
                           // This law takes no arrival distance, so the object is placed exactly
                           // on the target.
                           f.t().SetLocalPosition({1, 2, 3});
                         },
                         [](TweenTest& f) {
                           return LerpFunctions::smoothMoveByTime(&f.object, {1, 2, 3}, 1);
                         },
                         [](TweenTest& f) { return f.t().localPosition().x; }},
        AlreadyThereCase{"alphaToZero", [](TweenTest& f) { f.Image(0); },
                         [](TweenTest& f) { return LerpFunctions::alphaToZero(f.object.GetComponent<UiImage>(), 1); },
                         [](TweenTest& f) { return f.imageAlpha(); }},
        AlreadyThereCase{"alphaToOne", [](TweenTest& f) { f.Image(1); },
                         [](TweenTest& f) { return LerpFunctions::alphaToOne(f.object.GetComponent<UiImage>(), 1); },
                         [](TweenTest& f) { return f.imageAlpha(); }},
        AlreadyThereCase{
            "fromAlphaToAlpha", [](TweenTest& f) { f.Image(0.505f); },
            [](TweenTest& f) { return LerpFunctions::fromAlphaToAlpha(f.object.GetComponent<UiImage>(), 0, 0.5f, 1); },
            [](TweenTest& f) { return f.imageAlpha(); }},
        AlreadyThereCase{
            "alphaToZeroRaw", [](TweenTest& f) { f.Raw(0.1f); },
            [](TweenTest& f) { return LerpFunctions::alphaToZeroRaw(f.object.GetComponent<RawImage>(), 1, 0.1f); },
            [](TweenTest& f) { return f.rawAlpha(); }},
        AlreadyThereCase{
            "alphaToOneRaw", [](TweenTest& f) { f.Raw(1); },
            [](TweenTest& f) { return LerpFunctions::alphaToOneRaw(f.object.GetComponent<RawImage>(), 1); },
            [](TweenTest& f) { return f.rawAlpha(); }},
        AlreadyThereCase{
            "alphaToZeroSprite", [](TweenTest& f) { f.Sprite(0); },
            [](TweenTest& f) { return LerpFunctions::alphaToZeroSprite(Ref(f.object.GetComponent<FakeSprite>()), 1); },
            [](TweenTest& f) { return f.spriteAlpha(); }},
        AlreadyThereCase{"alphaToZeroText", [](TweenTest& f) { f.Label(0); },
                         [](TweenTest& f) { return LerpFunctions::alphaToZeroText(f.object.GetComponent<Text>(), 1); },
                         [](TweenTest& f) { return f.textAlpha(); }},
        AlreadyThereCase{"alphaToOneText", [](TweenTest& f) { f.Label(1); },
                         [](TweenTest& f) { return LerpFunctions::alphaToOneText(f.object.GetComponent<Text>(), 1); },
                         [](TweenTest& f) { return f.textAlpha(); }},
        AlreadyThereCase{
            "smoothFillAmount", [](TweenTest& f) { f.Image(1, 0.5005f); },
            [](TweenTest& f) { return LerpFunctions::smoothFillAmount(f.object.GetComponent<UiImage>(), 0.5f, 1); },
            [](TweenTest& f) { return f.object.GetComponent<UiImage>()->fillAmount; }},
        AlreadyThereCase{
            "smoothAudioFloat", [](TweenTest& f) { f.Source(0.505f); },
            [](TweenTest& f) { return LerpFunctions::smoothAudioFloat(f.object.GetComponent<AudioSource>(), 0.5f, 1); },
            [](TweenTest& f) { return f.object.GetComponent<AudioSource>()->volume; }},
        AlreadyThereCase{"smoothNumberChange", [](TweenTest& f) { f.Label().text = "5"; },
                         [](TweenTest& f) { return LerpFunctions::smoothNumberChange(&f.object, 5, 5, 1); },
                         [](TweenTest& f) { return float(f.object.GetComponent<Text>()->text.size()); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Each start has to give a task that is still under way after its first step, or there would be
// nothing for the destruction to interrupt.
struct TargetGoneCase {
  const char* name;
  Starter start;  // on `object` or a component of it
};
void PrintTo(const TargetGoneCase& c, std::ostream* os) { *os << c.name; }

// The fixture's object is the one destroyed, so a test body must not touch it or its components
// after the ticks.
struct TargetGone : TweenTest, ::testing::WithParamInterface<TargetGoneCase> {};

// A target destroyed while its task runs ends the task at its next step, without a word.
TEST_P(TargetGone, EndsTheTaskQuietly) {
  TaskHandle h = Start(GetParam().start(*this));
  // Has to stop the test on failure: a task already finished would satisfy the later check without
  // its target ever going away.
  ASSERT_TRUE(world.IsRunning(h));
  // Begins after the start, so only what is logged from the destruction onwards counts against the
  // task.
  log::Capture capture;
  world.Destroy(object);
  // The object is still there for the first tick's steps; the second tick is the first in which
  // the task finds its target gone.
  Frames(2);  // the destruction lands at the end of the first frame
  EXPECT_FALSE(world.IsRunning(h));
  EXPECT_TRUE(capture.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    AllTargets, TargetGone,
    ::testing::Values(TargetGoneCase{"lerpByTime",
                                     [](TweenTest& f) {
                                       // With an arrival distance of 0 and 7 units to go, the task
                                       // is far from done when the object disappears.
                                       return LerpFunctions::lerpByTime(&f.object, {7, 0, 0}, 1, 0);
                                     }},
                      TargetGoneCase{"rotateByTime",
                                     [](TweenTest& f) {
                                       // The same idea for rotation: 90 degrees to turn in a
                                       // second and no early arrival.
                                       return LerpFunctions::rotateByTime(&f.object, {0, 90, 0}, 1, 0);
                                     }},
                      TargetGoneCase{"Move_Routine",
                                     [](TweenTest& f) {
                                       return LerpFunctions::Move_Routine(&f.object, {7, 0, 0}, 1);
                                     }},
                      TargetGoneCase{"smoothMoveByTime",
                                     [](TweenTest& f) {
                                       // Stands for the law that ends without an arrival distance;
                                       // its target is well away from the start, unlike in the
                                       // AlreadyThere case.
                                       return LerpFunctions::smoothMoveByTime(&f.object, {7, 0, 0}, 1);
                                     }},
                      TargetGoneCase{"smoothMove",
                                     [](TweenTest& f) {
                                       // A fraction of 0.01 moves only 0.07 of the 7 units in the
                                       // first step, so the task is sure to be running when the
                                       // target goes.
                                       return LerpFunctions::smoothMove(&f.object, {7, 0, 0}, 0.01f, 0);
                                     }},
                      TargetGoneCase{"alphaToZero",
                                     [](TweenTest& f) { return LerpFunctions::alphaToZero(&f.Image(1), 1); }},
                      TargetGoneCase{"smoothAudioFloat",
                                     [](TweenTest& f) { return LerpFunctions::smoothAudioFloat(&f.Source(1), 0, 1); }},
                      TargetGoneCase{"smoothNumberChange",
                                     [](TweenTest& f) {
                                       // The text has to be on the object before the task starts;
                                       // without it the task reports the lack and ends in the
                                       // starting call, and the case would fail its first
                                       // assertion.
                                       f.Label();
                                       // The large range leaves the count far from its end after a
                                       // step or two.
                                       return LerpFunctions::smoothNumberChange(&f.object, 0, 1000000, 1);
                                     }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The exceptions are expected from the calls that make the tasks, with nothing started. A check
// placed in the task's first step would come too late for this test.
TEST_F(TweenTest, DurationsThatAreNotPositiveAreRefused) {
  EXPECT_THROW(LerpFunctions::lerpByTime(&object, {}, 0, 0), std::invalid_argument);
  EXPECT_THROW(LerpFunctions::Move_Routine(&object, {}, -1), std::invalid_argument);
  // The image is a real one, so the duration is the only argument left to refuse.
  EXPECT_THROW(LerpFunctions::alphaToZero(&Image(1), 0), std::invalid_argument);
  // 0.5 is a fraction per step and 0 an arrival distance, so the rule about durations does not
  // apply.
  EXPECT_NO_THROW(LerpFunctions::smoothMove(&object, {}, 0.5f, 0));  // no duration at all
}

// smoothFloat drives nothing outside itself; it only runs for about its time.
TEST_F(TweenTest, SmoothFloatRunsItsTimeAndTouchesNothing) {
  // The start and end are passed by value and no object is given, so the handle is the only way to
  // observe this task.
  TaskHandle h = Start(LerpFunctions::smoothFloat(0, 1, 1));
  EXPECT_EQ(FramesUntilDone(h), 35);  // 35 writes bring the copy within 0.01 of 1
  // Checks the fixture's object only as a bystander: its position must still be the origin it
  // started from.
  EXPECT_EQ(t().localPosition(), Vec3(0.f));
}

}  // namespace
}  // namespace sb::test
