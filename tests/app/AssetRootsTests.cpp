#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/AssetRoots.h"

namespace sb {
namespace {

namespace fs = std::filesystem;

class AssetRootsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("sb_asset_roots_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "prefix/bin");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
  }

  fs::path root_;
  const AssetRoots buildTree_{"/src/assets", "/build/assets", false};
};

TEST_F(AssetRootsTest, AnInstalledGameReadsTheFolderBesideItsExecutable) {
  Touch(root_ / "prefix/share/sugarblade/scene.json");
  AssetRoots found = FindAssetRoots(root_ / "prefix/bin/sugarblade", "../share/sugarblade", buildTree_);
  EXPECT_TRUE(found.installed);
  EXPECT_EQ(found.authored, root_ / "prefix/share/sugarblade");
  EXPECT_EQ(found.generated, root_ / "prefix/share/sugarblade");
}

// The build tree's executable has no share/ beside it; a folder without the scene is not the
// game's either (an unrelated share/sugarblade, a half-removed install).
TEST_F(AssetRootsTest, ElseTheBuildTreesFolders) {
  struct Case {
    const char* name;
    fs::path executable;
  };
  fs::create_directories(root_ / "prefix/share/sugarblade/generated");
  for (const Case& c : {Case{"no scene.json", root_ / "prefix/bin/sugarblade"}, Case{"elsewhere", root_ / "x/y"},
                        Case{"no executable", fs::path()}}) {
    AssetRoots found = FindAssetRoots(c.executable, "../share/sugarblade", buildTree_);
    EXPECT_FALSE(found.installed) << c.name;
    EXPECT_EQ(found.authored, buildTree_.authored) << c.name;
    EXPECT_EQ(found.generated, buildTree_.generated) << c.name;
  }
}

}  // namespace
}  // namespace sb
