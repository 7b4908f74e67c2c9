/*
 * Names the folder after the running test and the process id, so tests running in parallel
 * processes don't share one; clears leftovers before creating it.
 */
#pragma once
// A fresh folder per test under the system temp folder, removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace sb::test {

class SdkTempFolder {
 public:
  SdkTempFolder() {
    // The info is null outside a running test, so construct this within a test or its fixture.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string("sb_sdk_") + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(getpid());
    // Parameterized tests have slashes in their names, which would otherwise create nested
    // folders.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~SdkTempFolder() { std::filesystem::remove_all(path_); }
  SdkTempFolder(const SdkTempFolder&) = delete;
  SdkTempFolder& operator=(const SdkTempFolder&) = delete;

  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace sb::test
