#pragma once
// Appends lines to a file from its own thread, so a slow or failing disk never stalls a frame.
// A file that cannot be opened or written is reported once in the log, under the caller's subsystem
// prefix, and from then on lines are dropped: losing some records beats stopping the game.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sb {

// Past maxBytes the file becomes <name>.1.<ext> (older ones move up to <name>.<olderFiles>.<ext>,
// the oldest goes) and a fresh file starts, as the log's files do. 0: no limit.
struct FileRotation {
  std::size_t maxBytes = 0;
  std::size_t olderFiles = 3;
};

class BackgroundFileWriter {
 public:
  // The file and its folder are created at the first line; lines are appended to what is there.
  BackgroundFileWriter(std::string path, std::string subsystem, FileRotation rotation = {});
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
  // Makes room for `bytes` more under the limit; false when the file failed.
  bool RotateFor(std::size_t bytes);
  void Fail(const char* what, int error);

  const std::string path_;
  const std::string subsystem_;
  const FileRotation rotation_;
  std::FILE* file_ = nullptr;  // the writer thread's alone, as is its size
  std::size_t size_ = 0;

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
