#include "platform/sdk/BackgroundFileWriter.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace sb {

namespace {

// "analytics.jsonl", 2 -> "analytics.2.jsonl", as spdlog names the log's older files.
std::filesystem::path OlderFile(const std::string& path, std::size_t index) {
  std::filesystem::path p(path);
  return p.parent_path() / (p.stem().string() + "." + std::to_string(index) + p.extension().string());
}

}  // namespace

BackgroundFileWriter::BackgroundFileWriter(std::string path, std::string subsystem, FileRotation rotation)
    : path_(std::move(path)), subsystem_(std::move(subsystem)), rotation_(rotation) {
#ifndef __EMSCRIPTEN__
  thread_ = std::thread([this] { Run(); });
#endif
}

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (file_) std::fclose(file_);
}

void BackgroundFileWriter::Append(std::string line) {
#ifdef __EMSCRIPTEN__
  // No threads in the browser build: the line is written at once (to the in-memory file system).
  ++appended_;
  ++finished_;
  if (!failed_) Write({std::move(line)});
  return;
#endif
  {
    std::lock_guard lock(mutex_);
    queued_.push_back(std::move(line));
    ++appended_;
  }
  wake_.notify_one();
}

void BackgroundFileWriter::Flush() {
  std::unique_lock lock(mutex_);
  // Lines added during the wait do not extend it: with a target of 5, it ends at finished_ 5 even
  // if appended_ is 8 by then.
  uint64_t target = appended_;
  done_.wait(lock, [&] { return finished_ >= target; });
}

bool BackgroundFileWriter::failed() const {
  std::lock_guard lock(mutex_);
  return failed_;
}

void BackgroundFileWriter::Run() {
  std::vector<std::string> batch;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) return;  // stopping, and everything is out
    batch.swap(queued_);
    bool drop = failed_;
    // Write has to run unlocked: Fail locks the same non-recursive mutex, and Append must not wait
    // for the disk.
    lock.unlock();
    if (!drop) Write(batch);
    lock.lock();
    // Dropped lines count too, or Flush would wait forever after a failure.
    finished_ += batch.size();
    batch.clear();
    done_.notify_all();
  }
}

void BackgroundFileWriter::Write(const std::vector<std::string>& lines) {
  if (!file_ && !Open()) return;
  for (const std::string& line : lines) {
    if (!RotateFor(line.size() + 1)) return;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF)
      return Fail("cannot write", errno);
    size_ += line.size() + 1;
  }
  // One write to the system per batch; the data then survives the process, whatever happens to it.
  if (std::fflush(file_) != 0) Fail("cannot write", errno);
}

bool BackgroundFileWriter::Open() {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
  file_ = std::fopen(path_.c_str(), "a");
  if (!file_) {
    Fail("cannot open", errno);
    return false;
  }
  std::uintmax_t size = std::filesystem::file_size(path_, ec);
  size_ = ec ? 0 : std::size_t(size);
  return true;
}

bool BackgroundFileWriter::RotateFor(std::size_t bytes) {
  if (rotation_.maxBytes == 0 || size_ == 0 || size_ + bytes <= rotation_.maxBytes) return true;
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::remove(OlderFile(path_, rotation_.olderFiles), ec);
  for (std::size_t i = rotation_.olderFiles; i > 1; --i)
    std::filesystem::rename(OlderFile(path_, i - 1), OlderFile(path_, i), ec);
  if (rotation_.olderFiles > 0) std::filesystem::rename(path_, OlderFile(path_, 1), ec);
  // A file that could not be moved aside is started afresh all the same: the limit holds.
  file_ = std::fopen(path_.c_str(), "w");
  size_ = 0;
  if (!file_) Fail("cannot open", errno);
  return file_ != nullptr;
}

void BackgroundFileWriter::Fail(const char* what, int error) {
  {
    std::lock_guard lock(mutex_);
    failed_ = true;
  }
  log::Warn("{}: {} {}: {}; its records are dropped from now on", subsystem_, what, path_,
            std::error_code(error, std::generic_category()).message());
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace sb
