#pragma once
// The run's other shapes, added to the shared mesh library: the pieces a cut throws, the finish
// bag and the reward models. Each is centred on the origin (the bag stands on it) with its front
// towards −z, the camera:
//
//   "choco_crumb_0" … "choco_crumb_5"  a broken corner of each chocolate design, its emboss on it
//   "waffle_crumb"                     a broken bit of waffle with its grid
//   "candy_shard", "candy_chip"        a crystal splinter and a flat chip of hard candy
//   "candy_spiral_piece"               a curved bit of a lollipop disc with its spiral ridge
//   "oreo_quarter"                     a quarter of a biscuit, crimped rim and embossed ring
//   "kinder_chunk", "kinder_chunk_cream"  a broken bit of the bar and its milk filling
//   "nut_half", "nut_half_face"        half a hazelnut and its pale cut face
//   "gift_bag", "gift_bag_trim", "gift_bag_tissue", "gift_bag_ribbon"
//                                      the finish bag: body; top cuff and rope handles; the paper
//                                      puffing out of it; the ribbon and bow on its front
//   "chocolate_bar_0" … "chocolate_bar_5"  a bar of 2 × 3 pieces of each design (2 × 3 units)
//   "marmalade_slab"                   a tray of 3 × 2 jellies; "shine_rays"  a flat burst of rays
#include <string>

namespace sb {

std::string ChocoCrumbMesh(int design);
std::string ChocolateBarMesh(int design);

// Registers the shapes above; safe to call again.
void RegisterPieceMeshes();

}  // namespace sb
