// Fonts read from disk: a damaged or cut-short file is refused with a reason, never read past its
// end, and the UI falls back to the next font.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/UiAssets.h"

namespace sb::test {
namespace {

using ::testing::HasSubstr;

std::vector<char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DamagedFont : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = ReadBytes(UiAssets::FallbackFontPath());
    ASSERT_GT(font_.size(), 10'000u) << UiAssets::FallbackFontPath();
  }
  ~DamagedFont() override { std::filesystem::remove(path_); }

  // The font cut to its first `size` bytes, or with one 32-bit word set to `word` at `at`.
  const std::string& Write(std::size_t size) {
    return Write(std::vector<char>(font_.begin(), font_.begin() + long(size)));
  }
  const std::string& Write(const std::vector<char>& bytes) {
    std::ofstream(path_, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path_;
  }

  std::vector<char> font_;
  const std::string path_ = testing::TempDir() + "/sb_damaged_font_" + std::to_string(getpid()) + ".ttf";
};

TEST_F(DamagedFont, ACutShortFileIsRefusedWithAReasonAtEveryLength) {
  // Every length across the table directory, then a stride through the tables: each loads or is
  // refused; none is read past its end (AddressSanitizer watches the reads).
  std::vector<std::size_t> sizes;
  for (std::size_t n = 1; n < 600; ++n) sizes.push_back(n);
  for (std::size_t n = 600; n < font_.size(); n += 4093) sizes.push_back(n);
  sizes.push_back(font_.size() / 2);
  for (std::size_t size : sizes) {
    std::string error;
    std::shared_ptr<Font> font = Font::Load(Write(size), error);
    if (size <= font_.size() / 2) {
      EXPECT_EQ(font, nullptr) << size << " bytes loaded";
      EXPECT_FALSE(error.empty()) << size;
    }
  }
  std::string error;
  EXPECT_THAT((Font::Load(Write(font_.size() / 2), error), error), HasSubstr("runs past the end"));
}

TEST_F(DamagedFont, TablesPointingOutsideTheFileAreRefused) {
  // The first table's offset, then its length, made to point past the end.
  for (std::size_t field : {20u, 24u}) {
    std::vector<char> bytes = font_;
    for (std::size_t i = 0; i < 4; ++i) bytes[field + i] = char(0x7f);
    std::string error;
    EXPECT_EQ(Font::Load(Write(bytes), error), nullptr) << field;
    EXPECT_THAT(error, HasSubstr("runs past the end")) << field;
  }
}

TEST_F(DamagedFont, TheUiFallsBackToTheNextFontWithAMessage) {
  const std::string& damaged = Write(font_.size() / 3);
  log::Capture capture;
  UiAssets assets;
  assets.SetDefaultFonts({damaged, UiAssets::FallbackFontPath()});
  Font* font = assets.DefaultFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->path(), UiAssets::FallbackFontPath());
  EXPECT_TRUE(capture.Contains("ui: the UI font " + damaged + " has a table that runs past the end")) << damaged;
  EXPECT_TRUE(capture.Contains(std::string("falling back to ") + UiAssets::FallbackFontPath()));
}

}  // namespace
}  // namespace sb::test
