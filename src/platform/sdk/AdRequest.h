#pragma once
// What an ad is loaded with. The game always sends an empty one: no keywords, no targeting, no
// extras; the type exists so a load reads like the SDK call it stands for.
namespace sb {

struct AdRequest {};

}  // namespace sb
