#pragma once
// The languages the player asked their system (or browser) for, most preferred first, as
// "language" or "language-REGION" ("pt-BR", "de"); empty when the system says nothing.
#include <string>
#include <vector>

namespace sb {

std::vector<std::string> SystemLocales();

}  // namespace sb
