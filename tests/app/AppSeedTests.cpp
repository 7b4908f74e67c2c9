/*
 * Launches the whole app headless, with and without a seed, and compares the worlds the launches
 * end in. Each launch gets an empty data directory and is reduced to its seed and a text listing
 * of its objects, so two runs are compared by comparing strings. A seed drawn by one launch is
 * also handed to another, which must end in the same world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/core/Log.h"

namespace sb {
namespace {

struct Launch {
  uint64_t seed = 0;
  std::string world;  // every object's path, activity and position, rounded
};

void Describe(const GameObject& o, std::string& out) {
  Vec3 p = o.transform().position();
  out += o.Path() + (o.activeInHierarchy() ? " on " : " off ") + std::to_string(std::lround(p.x * 100)) + "," +
         std::to_string(std::lround(p.y * 100)) + "," + std::to_string(std::lround(p.z * 100)) + "\n";
  for (std::size_t i = 0; i < o.childCount(); ++i) Describe(*o.GetChild(i), out);
}

// Four seconds of a fresh player's headless launch: the menu knife flies up its course.
Launch LaunchGame(std::optional<uint64_t> seed) {
  static int launches = 0;
  // The process id separates test processes running side by side, and the counter separates
  // launches within one process.
  std::string dir = testing::TempDir() + "/sb_seed_" + std::to_string(::getpid()) + "_" + std::to_string(++launches);
  std::filesystem::remove_all(dir);
  std::vector<std::string> args = {"sugarblade", "--headless", "--frames", "140", "--audio", "null", "--data-dir", dir};
  if (seed) args.insert(args.end(), {"--seed", std::to_string(*seed)});
  std::vector<char*> argv;
  // The pointers lead into the strings of `args`, so nothing may be added to it from here on.
  for (auto& a : args) argv.push_back(a.data());
  ParseResult parsed = ParseOptions(int(argv.size()), argv.data());
  EXPECT_EQ(parsed.exitCode, -1);
  // Has to start before the app is built, or the seed line might not be the first one captured.
  log::Capture log;
  App app(parsed.options);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(log.lines().size() > 0 &&
              log.lines()[0].find("app: seed " + std::to_string(app.seed())) != std::string::npos)
      << "the log names the seed first";
  Launch launch{app.seed(), {}};
  // The listing is taken while `app` is still alive, since it owns the world being read.
  for (const GameObject* root : app.world().roots()) Describe(*root, launch.world);
  std::filesystem::remove_all(dir);
  return launch;
}

TEST(AppSeed, LaunchesWithoutSeedDrawAFreshOneAndPlayDifferentCourses) {
  Launch a = LaunchGame(std::nullopt), b = LaunchGame(std::nullopt);
  EXPECT_NE(a.seed, b.seed);
  EXPECT_NE(a.world, b.world);
}

TEST(AppSeed, LaunchesWithTheSameSeedAreTheSameRun) {
  Launch a = LaunchGame(7), b = LaunchGame(7);
  EXPECT_EQ(a.seed, 7u);
  EXPECT_EQ(b.seed, 7u);
  EXPECT_EQ(a.world, b.world);
}

TEST(AppSeed, DrawnSeedCanBePassedBackToRepeatTheRun) {
  Launch drawn = LaunchGame(std::nullopt);
  EXPECT_GE(drawn.seed, 1u);
  EXPECT_LE(drawn.seed, 0x7fffffffu);
  EXPECT_EQ(LaunchGame(drawn.seed).world, drawn.world);
}

}  // namespace
}  // namespace sb
