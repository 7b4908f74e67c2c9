/*
 * Takes the frame off the usable area, scales the wanted size to the room left and centres the
 * result there.
 */
#include "platform/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace sb {

ScreenRect PlaceWindow(PixelSize wanted, ScreenRect usable, WindowFrame frame) {
  int roomX = std::max(usable.width - frame.left - frame.right, 1);
  int roomY = std::max(usable.height - frame.top - frame.bottom, 1);
  // The 1.0 stops enlargement; 540x960 in 1000x480 of room gives 0.5, so 270x480.
  double scale = std::min({1.0, double(roomX) / std::max(wanted.width, 1), double(roomY) / std::max(wanted.height, 1)});
  ScreenRect r;
  r.width = std::clamp(int(std::lround(wanted.width * scale)), 1, roomX);
  r.height = std::clamp(int(std::lround(wanted.height * scale)), 1, roomY);
  r.x = usable.x + frame.left + (roomX - r.width) / 2;
  r.y = usable.y + frame.top + (roomY - r.height) / 2;
  return r;
}

}  // namespace sb
