// Particle simulation on the CPU, through the world's frame (no GL).
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace sb::test {
namespace {

constexpr float kFrame = 0.1f;

// A system set up on an inactive object, then woken as a scene file would do it.
struct ParticleTest : ::testing::Test {
  World world;
  GameObject& object = world.CreateObject("Effect");
  // Members are initialised in declaration order, so world and object must stay above this line:
  // Make uses the object.
  ParticleSystem& ps = Make();

  ParticleSystem& Make() {
    // Activation starts playback, so the object is switched off before the component is added.
    // Each test can then set its fields before anything is emitted.
    object.SetActive(false);
    auto& p = object.AddComponent<ParticleSystem>();
    p.startLifetime = 1.f;
    p.maxParticles = 100;
    return p;
  }
  void Run(float seconds) {
    // The small margin absorbs the rounding of the summed steps. Run(0.3f) must tick three times,
    // even if t lands a hair below 0.3 after the third.
    for (float t = 0.f; t < seconds - 1e-4f; t += kFrame) world.Tick(kFrame);
  }
};

TEST_F(ParticleTest, BurstLivesForItsLifetimeThenTheSystemStops) {
  ps.bursts = {{0.f, 30}};
  object.SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  // Activation alone emits nothing; the burst at time 0 appears in the first tick.
  EXPECT_EQ(ps.particleCount(), 0);
  Run(kFrame);
  EXPECT_EQ(ps.particleCount(), 30);
  // Nine ticks have now passed and the particles are 0.8 seconds old, still within their life of 1
  // second. The next three ticks take them to 1.1.
  Run(0.8f);
  EXPECT_EQ(ps.particleCount(), 30);
  EXPECT_TRUE(ps.isPlaying());
  Run(0.3f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
}

struct EmissionCase {
  const char* name;
  float rate;
  std::vector<ParticleBurst> bursts;
  bool looping;
  // Simulated time, run in ticks of kFrame.
  float seconds;
  int expected;
};

class Emission : public ParticleTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(Emission, EmitsTheExpectedCount) {
  const EmissionCase& c = GetParam();
  ps.startLifetime = 100.f;  // nothing dies: the count is everything emitted
  ps.duration = 1.f;
  ps.rateOverTime = c.rate;
  ps.bursts = c.bursts;
  ps.looping = c.looping;
  // Above the expected count of the other cases (20, 3 and 15), so the cap only matters in the
  // case that asks for 80.
  ps.maxParticles = 50;
  object.SetActive(true);
  Run(c.seconds);
  EXPECT_EQ(ps.particleCount(), c.expected);
}

// The rate of 20 per second stops after the one-second duration, although the run lasts two. The
// burst at 0.45 is not reached in 0.4 seconds. Looping for 2.5 seconds starts cycles at 0, 1 and
// 2, which makes 3 x 5 = 15 particles.
INSTANTIATE_TEST_SUITE_P(Cases, Emission,
                         ::testing::Values(EmissionCase{"RateOverOneDuration", 20.f, {}, false, 2.f, 20},
                                           EmissionCase{
                                               "BurstsAtTheirTimes", 0.f, {{0.f, 3}, {0.45f, 4}}, false, 0.4f, 3},
                                           EmissionCase{"LoopingRepeatsBursts", 0.f, {{0.f, 5}}, true, 2.5f, 15},
                                           EmissionCase{"CapacityCapsTheCount", 0.f, {{0.f, 80}}, false, 0.5f, 50}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ParticleTest, GravityPullsParticlesDown) {
  ps.bursts = {{0.f, 10}};
  // Without a start speed, the velocity measured below comes from gravity alone. The particles are
  // born in the first of five ticks and fall for 0.4 seconds, so passing -3 takes an acceleration
  // of more than 7.5.
  ps.startSpeed = 0.f;
  ps.gravityModifier = 1.f;
  object.SetActive(true);
  Run(0.5f);
  for (const auto& p : ps.particles()) EXPECT_LT(p.velocity.y, -3.f);
}

TEST_F(ParticleTest, StopKeepsParticlesClearRemovesThemPlayRestarts) {
  ps.bursts = {{0.f, 10}};
  // Looping keeps the system from finishing by itself, so the change of isPlaying below is the
  // work of Stop.
  ps.looping = true;
  object.SetActive(true);
  Run(0.2f);
  ps.Stop();
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 10);
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
  // Play starts the clock again from zero, which is why the burst at time 0 fires a second time
  // and time() equals one frame.
  ps.Play();
  Run(kFrame);
  EXPECT_EQ(ps.particleCount(), 10);
  EXPECT_FLOAT_EQ(ps.time(), kFrame);
}

TEST_F(ParticleTest, DeactivationClearsAndReactivationPlaysAgain) {
  ps.bursts = {{0.f, 10}};
  object.SetActive(true);
  Run(0.2f);
  // Unlike Stop, deactivation removes the live particles, and it does so at once, without waiting
  // for a tick.
  object.SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  object.SetActive(true);
  Run(kFrame);
  EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(ParticleTest, SpritesFollowTheObjectInLocalSpaceAndFadeOverLife) {
  ps.bursts = {{0.f, 1}};
  ps.startSpeed = 0.f;
  ps.colorOverLifetimeEnd = {1.f, 1.f, 1.f, 0.f};
  object.SetActive(true);
  Run(0.6f);  // born at the end of the first frame, half its life gone
  // No tick follows the move, so AppendSprites must apply the object's current transform when it
  // is called.
  object.transform().SetPosition({3.f, 0.f, 0.f});
  std::vector<ParticleInstance> sprites;
  ps.AppendSprites(sprites);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_FLOAT_EQ(sprites[0].position.x, 3.f);
  // At age 0.5 of a 1-second life, alpha is halfway between 1 and the end colour's 0.
  EXPECT_NEAR(sprites[0].color.a, 0.5f, 1e-4f);
}

TEST_F(ParticleTest, EachParticleTakesOneColourOfThePaletteWhenOneIsGiven) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  ps.bursts = {{0.f, 200}};
  // The fixture's limit of 100 would cut the burst in half.
  ps.maxParticles = 200;
  ps.startColor = {0, 1, 0, 1};
  ps.startColors = {red, blue};
  object.SetActive(true);
  Run(kFrame);
  int reds = 0, blues = 0;
  for (const auto& p : ps.particles()) reds += p.color == red, blues += p.color == blue;
  EXPECT_EQ(reds + blues, 200) << "never the single start colour";
  // An even choice gives about 100 of each colour with a standard deviation near 7, so 60 leaves a
  // wide margin for chance while still catching a lopsided pick.
  EXPECT_GT(reds, 60);
  EXPECT_GT(blues, 60);
}

// Same seed, same run; and the effect leaves the game's random stream where it was.
TEST(ParticleDeterminism, SameSeedGivesTheSameParticlesWithoutTouchingTheWorldStream) {
  auto run = [](uint64_t seed, uint32_t* worldNext) {
    World world(WorldSettings{.seed = seed});
    GameObject& o = world.CreateObject("Effect");
    o.SetActive(false);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.bursts = {{0.f, 20}};
    // The wide spread and the speed range make the outcome depend on random draws; with fixed
    // values, equal positions would say little about the seed.
    ps.spread = 90.f;
    ps.startSpeed = {1.f, 5.f};
    o.SetActive(true);
    world.Tick(0.1f);
    // The first tick gives birth to the particles and the second moves them, so their velocities
    // show up in the compared positions.
    world.Tick(0.1f);
    *worldNext = world.random().NextU32();
    // Copied out because the world, and the particles with it, ends when the lambda returns.
    return std::vector<ParticleSystem::Particle>(ps.particles().begin(), ps.particles().end());
  };
  uint32_t a = 0, b = 0;
  auto first = run(7, &a), second = run(7, &b);
  ASSERT_EQ(first.size(), 20u);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, second[i].position);
  // The world's next number must equal the very first draw of a fresh generator with the same
  // seed. A single draw taken by the effect from that stream would shift it.
  EXPECT_EQ(a, Random(7).NextU32());
}

}  // namespace
}  // namespace sb::test
