/*
 * Turns a crash into one folder of evidence. Install keeps the sources and hooks three ways a
 * process can die: engine asserts, std::terminate and the fatal signals. Each hook builds a
 * reason, calls WriteOnce and then lets the failure run its course. The hooks share gSources and
 * the gWritten flag, so an assert that ends in an abort signal finds the flag already set and adds
 * nothing.
 */
#include "app/CrashBundle.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"

namespace sb {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kTailLines = 200;

CrashBundleSources* gSources = nullptr;
std::atomic<bool> gWritten{false};
AssertHandler gPreviousAssert = nullptr;
std::terminate_handler gPreviousTerminate = nullptr;
// Parallel to kFatalSignals: entry i holds what handled kFatalSignals[i] before Install.
struct sigaction gPreviousSignals[std::size(kFatalSignals)];

// Returns the array's size for a signal that is not in the list, so callers must check the result
// before they index with it.
std::size_t SignalIndex(int signal) {
  std::size_t i = 0;
  while (i < std::size(kFatalSignals) && kFatalSignals[i] != signal) ++i;
  return i;
}

// Puts back what handled `signal` before (the default, or a sanitizer's report).
void RestoreSignal(int signal) {
  std::size_t i = SignalIndex(signal);
  if (i < std::size(kFatalSignals)) sigaction(signal, &gPreviousSignals[i], nullptr);
}

// UTC to the second plus the process id, so two processes that crash in the same second get
// separate folders.
std::string FolderName() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  gmtime_r(&now, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
  return std::string(stamp) + "-" + std::to_string(getpid());
}

// A file that will not open leaves the stream failed; the write then does nothing and the result
// is false.
bool WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

void OnAssert(const AssertFailure& f) {
  char reason[512];
  std::snprintf(reason, sizeof reason, "engine assert: %s (%s failed at %s:%d)", f.message, f.condition, f.file,
                f.line);
  // The bundle comes first because the handler called next may abort and never return.
  CrashBundle::WriteOnce(reason);
  (gPreviousAssert ? gPreviousAssert : DefaultAssertHandler)(f);
}

void OnTerminate() {
  std::string reason = "uncaught error";
  // The pointer is null when terminate was called with no exception in flight; the plain reason
  // then stands. Otherwise the exception is rethrown here because catching it is how its type and
  // text are reached.
  if (std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& error) {
      reason += ": " + std::string(error.what());
    } catch (...) {
      reason += " of an unknown type";
    }
  }
  CrashBundle::WriteOnce(reason);
  RestoreSignal(SIGABRT);
  std::abort();
}

// Writing files from a signal handler is not async-signal-safe; the process is going down anyway
// and the bundle is worth the risk. The signal is raised again for the handler that was there before.
void OnSignal(int signal) {
  // A handled signal is blocked while its handler runs, so the raise below stays pending until
  // this function returns. By then the earlier handler is back in place and receives it.
  RestoreSignal(signal);
  CrashBundle::WriteOnce("fatal signal " + std::to_string(signal) + " (" + strsignal(signal) + ")");
  std::raise(signal);
}

}  // namespace

// Reads the whole file but holds no more than `lines` + 1 lines at once. With `lines` = 2, a file
// of a, b, c gives "b\nc\n"; the last line gains a newline even if the file had none.
std::string FileTail(const std::string& path, std::size_t lines) {
  std::ifstream in(path, std::ios::binary);
  std::deque<std::string> tail;
  std::string line;
  while (std::getline(in, line)) {
    tail.push_back(line);
    if (tail.size() > lines) tail.pop_front();
  }
  std::string out;
  for (const std::string& l : tail) out += l + "\n";
  return out;
}

std::string WriteCrashBundle(const CrashBundleSources& sources, const std::string& reason) {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(sources.dataDir) / "crashes" / FolderName();
  std::filesystem::create_directories(folder, ec);
  if (ec) return {};
  bool ok = WriteText(folder / "reason.txt", reason + "\n");
  ok &= WriteText(folder / "log-tail.txt", FileTail(sources.logFile, kTailLines));
  if (sources.replay) ok &= WriteText(folder / "replay.txt", sources.replay());
  // The screenshot's result does not count towards `ok`: a run without a drawn frame still has a
  // valid bundle.
  if (sources.screenshot) sources.screenshot((folder / "screenshot.png").string());
  if (!ok) return {};
  return folder.string();
}

void CrashBundle::Install(CrashBundleSources sources) {
  delete gSources;
  // The sources are in place before the first handler is set, since WriteOnce gives up without
  // them.
  gSources = new CrashBundleSources(std::move(sources));
  gWritten = false;
  gPreviousAssert = SetAssertHandler(OnAssert);
  gPreviousTerminate = std::set_terminate(OnTerminate);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) sigaction(kFatalSignals[i], &action, &gPreviousSignals[i]);
}

void CrashBundle::Uninstall() {
  // Without an Install the saved handlers mean nothing, so a stray or repeated call must not put
  // them back.
  if (!gSources) return;
  SetAssertHandler(gPreviousAssert);
  std::set_terminate(gPreviousTerminate);
  for (int s : kFatalSignals) RestoreSignal(s);
  delete gSources;
  gSources = nullptr;
}

std::string CrashBundle::WriteOnce(const std::string& reason) {
  // The sources are tested first so that a call before Install does not use up the flag. The
  // exchange lets one caller through even if two threads fail together, and a failed attempt is
  // not repeated.
  if (!gSources || gWritten.exchange(true)) return {};
  // An error line flushes the log file, so the tail holds everything said so far.
  log::Error("crash: {}", reason);
  std::string folder = WriteCrashBundle(*gSources, reason);
  if (folder.empty()) {
    std::fprintf(stderr, "sugarblade: %s; the crash bundle could not be written under %s/crashes\n", reason.c_str(),
                 gSources->dataDir.c_str());
    return {};
  }
  log::Error("crash: bundle written to {}", folder);
  std::fprintf(stderr, "sugarblade: %s; crash bundle written to %s\n", reason.c_str(), folder.c_str());
  return folder;
}

}  // namespace sb
