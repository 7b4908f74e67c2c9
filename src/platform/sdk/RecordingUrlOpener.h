#pragma once
// A URL opener for tests and headless runs: keeps and logs the addresses, opens nothing. It can be
// told to refuse, as a phone without a store app would.
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdk/UrlOpener.h"

namespace sb {

class RecordingUrlOpener : public UrlOpener {
 public:
  bool OpenUrl(std::string_view url) override {
    urls_.emplace_back(url);
    if (refusing_) {
      log::Warn("url: cannot open {}: refused", url);
      return false;
    }
    log::Info("url: {} (recorded, not opened)", url);
    return true;
  }
  void SetRefusing(bool refusing) { refusing_ = refusing; }
  const std::vector<std::string>& urls() const { return urls_; }

 private:
  std::vector<std::string> urls_;
  bool refusing_ = false;
};

}  // namespace sb
