#pragma once
// The preference store of the running world. Game code reads a key when it needs it and writes it
// back at once; nothing keeps a copy.
#include <string_view>

#include "platform/prefs/PrefStore.h"

namespace sb {

class World;

// The world's store; a world without one gets an in-memory store (tests, tools).
PrefStore& Prefs();
PrefStore& Prefs(World& world);

// Switch keys ("Music", "Vibrate", the unlock keys) mean on only when exactly 1.
inline bool IsOn(std::string_view key) { return Prefs().GetInt(key) == 1; }

}  // namespace sb
