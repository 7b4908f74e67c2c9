#pragma once
// Makes the UI components known to scene files (Canvas, RectTransform, Text, UiImage, RawImage,
// Button, PointerArea). Call once at start-up, before loading a scene.

namespace sb {

void RegisterUiModule();

}  // namespace sb
