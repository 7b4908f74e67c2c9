#include "platform/ui/UiModule.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerArea.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sb {

void RegisterUiModule() {
  ClassRegistry::Add<Canvas>();
  ClassRegistry::Add<RectTransform>();
  ClassRegistry::Add<Text>();
  ClassRegistry::Add<UiImage>();
  ClassRegistry::Add<RawImage>();
  ClassRegistry::Add<Button>();
  ClassRegistry::Add<PointerArea>();
  ClassRegistry::Add<CanvasGroup>();
}

}  // namespace sb
