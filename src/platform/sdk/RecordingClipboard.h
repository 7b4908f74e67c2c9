#pragma once
// A clipboard for tests and headless runs: keeps and logs what was copied, touches no system
// clipboard.
#include <string>

#include "platform/core/Log.h"
#include "platform/sdk/Clipboard.h"

namespace sb {

class RecordingClipboard : public Clipboard {
 public:
  bool SetText(std::string_view text) override {
    text_.assign(text);
    log::Info("clipboard: \"{}\" (recorded, not copied)", text);
    return true;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace sb
