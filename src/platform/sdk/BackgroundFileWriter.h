#pragma once
// Appends lines to a file from its own thread, so a slow or failing disk never stalls a frame.
// A file that cannot be opened or written is reported once in the log, under the caller's subsystem
// prefix, and from then on lines are dropped: losing some records beats stopping the game.
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sb {

class BackgroundFileWriter {
 public:
  // The file and its folder are created at the first line; lines are appended to what is there.
  BackgroundFileWriter(std::string path, std::string subsystem);
  // Writes what is still queued, then stops the thread.
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  // Queues one line (the newline is added). Any thread; never waits for the disk.
  void Append(std::string line);
  // Waits until every line appended so far is written or dropped.
  void Flush();
  // True once the file has failed and lines are being dropped.
  bool failed() const;
  const std::string& path() const { return path_; }

 private:
  void Run();
  void Write(const std::vector<std::string>& lines);
  bool Open();
  void Fail(const char* what, int error);

  const std::string path_;
  const std::string subsystem_;
  std::FILE* file_ = nullptr;  // the writer thread's alone

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::vector<std::string> queued_;
  uint64_t appended_ = 0;
  uint64_t finished_ = 0;  // lines written or dropped
  bool failed_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace sb
