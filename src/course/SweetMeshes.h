#pragma once
// The course's own shapes, added to the shared mesh library so the scene can name them. Each is
// centred on the origin with its front towards −z (the camera); one renderer draws one colour, so
// a sweet of several colours is several objects, each naming one of these parts:
//
//   "chocolate_piece_0" … "chocolate_piece_5"  the chocolate-piece designs, in unlock order
//   "waffle_piece"      a slab with a raised grid
//   "kinder_piece", "kinder_cream"     the chocolate coat of a bar segment and its milk filling
//   "chupa_piece", "chupa_swirl"       a round candy ball and the twisted band around it
//   "candy_stick"                      the white stick of Chupa and lollipop pieces
//   "oreo_piece", "oreo_cream"         two dark ridged biscuits and the cream between them
//   "lollipop_piece", "lollipop_spiral"  a flat candy disc and the spiral ridge on its face
//   "nut", "nut_cap"                   a hazelnut's body and its cap (raisins use both too)
//   "marmalade_piece"                  a rounded jelly
//   "chupa_rim", "lollipop_rim", "slab_rim"  dark outlines behind the ball, the disc and the
//                                      marmalade's slab, drawn by a second renderer on each
//   "wall_brick", "wall_mortar", "wall_rock", "wall_wood", "wall_trim"  the wall kinds
//   "ground_tile"                      a board of wooden planks, 8.8 tall (they stand 8.78 apart)
#include <string>

namespace sb {

// The number of chocolate-piece designs ("chocolate_piece_0" … ).
constexpr int kChocolateDesigns = 6;

std::string ChocolatePieceMesh(int design);

// Adds the shapes above to MeshLibrary::Shared(); shapes are made on first use. Safe to call again.
void RegisterSweetMeshes();

}  // namespace sb
