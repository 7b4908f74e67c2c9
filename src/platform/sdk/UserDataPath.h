#pragma once
// The folder the operating system gives this user for an app's data (SDL's preference path: the
// app's internal storage on a phone, ~/.local/share/<app> on Linux), without a trailing slash;
// empty when the system offers none.
#include <string>
#include <string_view>

namespace sb {

std::string UserDataPath(std::string_view app);

}  // namespace sb
