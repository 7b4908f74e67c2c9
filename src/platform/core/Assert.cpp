#include "platform/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

#include "platform/core/Log.h"

namespace sb {
namespace {

std::atomic<AssertHandler> gHandler{nullptr};

#ifdef NDEBUG
// A place that fails every frame would otherwise fill the log. The message counts as part of the
// place: one check may name what it found (a dead reference names its field).
bool FirstTimeAt(const AssertFailure& f) {
  static std::mutex mutex;
  static std::set<std::tuple<std::string, int, std::string>> reported;
  std::lock_guard lock(mutex);
  return reported.emplace(f.file, f.line, f.message).second;
}
#endif

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) { return gHandler.exchange(handler); }

void DefaultAssertHandler(const AssertFailure& f) {
#ifdef NDEBUG
  if (FirstTimeAt(f)) log::Error("assert: {} ({} failed at {}:{})", f.message, f.condition, f.file, f.line);
#else
  log::Error("assert: {} ({} failed at {}:{})", f.message, f.condition, f.file, f.line);
  std::fprintf(stderr, "sugarblade: assertion failed: %s (%s at %s:%d)\n", f.message, f.condition, f.file, f.line);
  std::abort();
#endif
}

void AssertFailed(const AssertFailure& failure) {
  // Loaded once, so a handler swapped between the test and the call cannot leave a null pointer to
  // call.
  AssertHandler handler = gHandler.load();
  (handler ? handler : DefaultAssertHandler)(failure);
}

}  // namespace sb
