/*
 * Routes failed assertions to a replaceable handler held in one atomic pointer, where null stands
 * for the default.
 */
#include "platform/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <utility>

#include "platform/core/Log.h"

namespace sb {
namespace {

std::atomic<AssertHandler> gHandler{nullptr};

#ifdef NDEBUG
// A place that fails every frame would otherwise fill the log.
bool FirstTimeAt(const char* file, int line) {
  static std::mutex mutex;
  static std::set<std::pair<const char*, int>> reported;
  std::lock_guard lock(mutex);
  // emplace reports true only on the first insertion. The key holds the file pointer, not its
  // text, so the string must outlive the set, as __FILE__ literals do.
  return reported.emplace(file, line).second;
}
#endif

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) { return gHandler.exchange(handler); }

void DefaultAssertHandler(const AssertFailure& f) {
#ifdef NDEBUG
  if (FirstTimeAt(f.file, f.line))
    log::Error("assert: {} ({} failed at {}:{})", f.message, f.condition, f.file, f.line);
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
