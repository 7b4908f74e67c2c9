/*
 * Turns a backend name into a device. An unknown name throws, while an OpenAL device that cannot
 * open falls back to the recorder, so callers get a non-null pointer.
 */
#include "platform/audio/AudioDevice.h"

#include <stdexcept>
#include <string>

#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"

namespace sb {

std::unique_ptr<AudioDevice> AudioDevice::Open(std::string_view backend) {
  if (backend == "null") return std::make_unique<RecordingAudioDevice>();
  if (backend != "openal")
    throw std::invalid_argument("unknown audio backend \"" + std::string(backend) + "\" (openal or null)");
  if (auto device = OpenAlAudioDevice::Open()) return device;
  return std::make_unique<RecordingAudioDevice>();
}

}  // namespace sb
