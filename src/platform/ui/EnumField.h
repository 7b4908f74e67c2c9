#pragma once
// Enum fields written by name in scene files ("MiddleCenter"), for the UI's FieldCodecs.
#include <span>
#include <string>

#include "platform/core/Scene.h"

namespace sb {

// The index of j's name in `names` (which lists the enum's values in order); Fail()s otherwise.
int ReadEnumIndex(const nlohmann::json& j, LoadContext& ctx, std::span<const char* const> names);
// The name of a value, for messages and tests.
const char* EnumName(int index, std::span<const char* const> names);

}  // namespace sb
