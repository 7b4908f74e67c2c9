#include "platform/audio/AudioDevice.h"

#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Assert.h"

namespace sb {

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string_view backend) {
  if (backend == "null") return std::make_unique<RecordingAudioDevice>();
  // The command line offers only these two names.
  SB_ASSERT(backend == "openal", "AudioDevice::Open: the backends are openal and null; null stands in");
  if (backend != "openal") return std::make_unique<RecordingAudioDevice>();
  if (auto device = OpenAlAudioDevice::Open()) return device;
  return std::make_unique<RecordingAudioDevice>();
}

}  // namespace sb
