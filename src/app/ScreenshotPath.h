#pragma once
// Where the F12 screenshot goes: "screenshot-20250101-120000-123.png" in the data directory, the
// time to the millisecond; a name already taken (two presses within one millisecond, a clock set
// back) gets "-2", "-3", ... so no press overwrites an earlier picture.
#include <chrono>
#include <string>

namespace sb {

std::string ScreenshotPath(const std::string& dir, std::chrono::system_clock::time_point now);

}  // namespace sb
