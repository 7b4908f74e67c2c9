/*
 * Gives audio tests a folder on disk to write input files into, emptied on construction and
 * deleted on destruction.
 */
#pragma once
// A fresh folder for one test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace sb::test {

class TempDir {
 public:
  TempDir() {
    // GoogleTest returns null here when no test is running, so build this in a test body or as a
    // fixture member, not as a global.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps the same test apart when two processes run it at once.
    path_ = std::filesystem::temp_directory_path() / ("sb_audio_" + std::string(info->test_suite_name()) + "_" +
                                                      std::string(info->name()) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

  std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path file = path_ / relative;
    // Creates subfolders on the way, so "sounds/a.wav" works directly.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when its path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace sb::test
