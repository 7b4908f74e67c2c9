#pragma once
// Haptics for tests and headless runs: remembers every request, in order, and feels like nothing.
#include <vector>

#include "platform/sdk/Haptics.h"

namespace sb {

enum class HapticKind { LightTap, MediumTap, Vibration };

struct HapticRecord {
  HapticKind kind;
  int milliseconds = 0;  // vibrations only
  bool operator==(const HapticRecord&) const = default;
};

class RecordingHaptics : public Haptics {
 public:
  void LightTap() override { records_.push_back({HapticKind::LightTap}); }
  void MediumTap() override { records_.push_back({HapticKind::MediumTap}); }
  void Vibrate(int milliseconds) override { records_.push_back({HapticKind::Vibration, milliseconds}); }

  const std::vector<HapticRecord>& records() const { return records_; }
  void Clear() { records_.clear(); }

 private:
  std::vector<HapticRecord> records_;
};

}  // namespace sb
