#pragma once
// The first tier of errors: misuse of the engine by code (a broken contract, never bad data).
//   SB_ASSERT(index < size, "Transform::GetChild: index out of range");
// The handler decides what happens. The default stops debug builds and tests with the message, and
// in release builds logs each failing place once and carries on, so a player's game keeps going.
// Bad data (scene files, saves, input scripts) is the second tier: a logged error naming the place.

namespace sb {

struct AssertFailure {
  const char* condition;
  const char* message;
  const char* file;
  int line;
};

using AssertHandler = void (*)(const AssertFailure& failure);

// Installs a handler (nullptr: the default) and returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);
// What the default does in this build: stop (debug) or log once and carry on (release).
void DefaultAssertHandler(const AssertFailure& failure);
[[gnu::cold]] void AssertFailed(const AssertFailure& failure);

}  // namespace sb

#define SB_ASSERT(condition, message) \
  ((condition) ? (void)0 : ::sb::AssertFailed({#condition, message, __FILE__, __LINE__}))
