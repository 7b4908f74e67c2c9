#include <gtest/gtest.h>

#include "platform/render/WindowPlacement.h"

namespace sb::test {
namespace {

struct PlacementCase {
  const char* name;
  PixelSize wanted;
  ScreenRect usable;
  WindowFrame frame;
  ScreenRect expected;
};

class WindowPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, FitsTheUsableArea) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(PlaceWindow(c.wanted, c.usable, c.frame), c.expected);
}

// A 1280 x 1024 display with a 24-point panel at the top.
constexpr ScreenRect kDesk{0, 24, 1280, 1000};

INSTANTIATE_TEST_SUITE_P(
    Table, WindowPlacement,
    ::testing::Values(PlacementCase{"FitsAsAsked", {540, 960}, kDesk, {}, {370, 44, 540, 960}},
                      // 1080 x 1920 on 1000 points of height: half the size, shape kept, top on screen.
                      PlacementCase{"TooTallIsShrunk", {1080, 1920}, kDesk, {}, {358, 24, 563, 1000}},
                      PlacementCase{"TheTitleBarCounts", {540, 960}, kDesk, {2, 30, 2, 2}, {370, 58, 540, 960}},
                      PlacementCase{"TooWideIsShrunk", {2560, 500}, kDesk, {}, {0, 399, 1280, 250}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace sb::test
