#include "platform/core/FileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sb {
namespace {

std::string SizeText(std::size_t bytes) {
  if (bytes % (std::size_t(1) << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> ReadFileText(const std::string& path, std::size_t maxBytes, std::string& why) {
  // Opened without blocking and checked on the descriptor itself, so a FIFO never stalls the open
  // and nothing can swap the file between the check and the read.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return why = "cannot be read (missing or no permission)", std::nullopt;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return why = "cannot be read (missing or no permission)", std::nullopt;
  if (!S_ISREG(info.st_mode)) return why = "is not a regular file (a folder, device or pipe)", std::nullopt;
  if (std::size_t(info.st_size) > maxBytes) return why = "holds more than " + SizeText(maxBytes), std::nullopt;
  std::string text(std::size_t(info.st_size), '\0');
  std::size_t have = 0;
  for (;;) {
    if (have == text.size()) {
      if (text.size() > maxBytes) return why = "holds more than " + SizeText(maxBytes), std::nullopt;
      text.resize(text.size() + 4096);  // the file grew since fstat
    }
    ssize_t n = ::read(fd.get(), text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return why = "cannot be read (missing or no permission)", std::nullopt;
    if (n == 0) break;
    have += std::size_t(n);
  }
  if (have > maxBytes) return why = "holds more than " + SizeText(maxBytes), std::nullopt;
  text.resize(have);
  return text;
}

}  // namespace sb
