#pragma once
// The knife models, one set of parts per "KnifeModel" value, added to the shared mesh library. A
// model hangs from the blade holder with its blade along −y (the tip at about y = −2.3 … −2.7) and
// its handle along +y; its flat faces look along ∓z. Parts, each drawn in one colour:
//
//   "knife_<model>_blade"     the blade's flats and spine
//   "knife_<model>_edge"      the bevel ground along the cutting edge
//   "knife_<model>_fittings"  guard or bolster, rivets, bands, pommel
//   "knife_<model>_handle"    the grip
//   "knife_royal_gem", "knife_sakura_wrap"  the royal guard's stone, the sakura grip's binding
//
// with <model> one of KnifeModelName(0 … kKnifeModels − 1).
#include <string>

namespace sb {

constexpr int kKnifeModels = 4;

// "classic", "chef", "royal", "sakura".
std::string KnifeModelName(int model);

// Registers the parts above; safe to call again.
void RegisterKnifeMeshes();

}  // namespace sb
