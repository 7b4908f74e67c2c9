#pragma once
// Reading a whole word as a finite number, exactly as printf's "%.9g" or "%.17g" wrote it.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace sb {

template <class T>
bool ParseFinite(std::string_view text, T& value) {
#ifdef __EMSCRIPTEN__
  // The browser toolchain's library has no floating-point from_chars; its C locale is fixed.
  std::string copy(text);
  char* end = nullptr;
  // strtof for floats: a double rounded again to float may miss the float "%.9g" was printed from.
  if constexpr (std::is_same_v<T, float>)
    value = std::strtof(copy.c_str(), &end);
  else
    value = T(std::strtod(copy.c_str(), &end));
  return !copy.empty() && !std::isspace(static_cast<unsigned char>(copy[0])) && end == copy.c_str() + copy.size() &&
         std::isfinite(value);
#else
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
#endif
}

}  // namespace sb
