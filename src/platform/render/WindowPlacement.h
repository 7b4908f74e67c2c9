#pragma once
// Where a window of a wanted size goes on a screen: as asked when it fits the usable area (the
// display without panels and docks), otherwise shrunk to fit with its shape kept; centred in that
// area with its frame, so that its title bar never lands off-screen.
#include "platform/render/PixelSize.h"

namespace sb {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// What the window manager adds around a window: title bar and borders.
struct WindowFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The window's inside (what SDL positions and sizes) for `wanted` screen points.
ScreenRect PlaceWindow(PixelSize wanted, ScreenRect usable, WindowFrame frame = {});

}  // namespace sb
