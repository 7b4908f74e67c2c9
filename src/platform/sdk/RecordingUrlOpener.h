#pragma once
// A URL opener for tests and headless runs: keeps the addresses, opens nothing.
#include <string>
#include <vector>

#include "platform/sdk/UrlOpener.h"

namespace sb {

class RecordingUrlOpener : public UrlOpener {
 public:
  bool OpenUrl(std::string_view url) override {
    urls_.emplace_back(url);
    return true;
  }
  const std::vector<std::string>& urls() const { return urls_; }

 private:
  std::vector<std::string> urls_;
};

}  // namespace sb
