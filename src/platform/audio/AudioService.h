#pragma once
// The audio of one world: the device its sources play through and the clips its scene uses.
// The app installs it before loading the scene; a world without one gets a silent one.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioDevice.h"

namespace sb {

class World;
class RecordingAudioDevice;

class AudioService {
 public:
  AudioService(std::unique_ptr<AudioDevice> device, std::vector<std::filesystem::path> assetRoots);

  // Provides the service to `world`. A recording device gets the world's clock.
  static AudioService& Install(World& world, std::unique_ptr<AudioDevice> device,
                               std::vector<std::filesystem::path> assetRoots);
  // The world's service, installing a silent one that finds clips under `assetRoots` if it has none.
  static AudioService& Of(World& world, const std::vector<std::filesystem::path>& assetRoots = {});

  AudioDevice& device() { return *device_; }
  AudioClipLibrary& clips() { return clips_; }
  // The device as a recorder, or nullptr when sounds really play.
  RecordingAudioDevice* recorder();
  // While suspended (the app in the background) every sound is stopped and new ones stay silent.
  void SetSuspended(bool suspended);
  bool suspended() const { return suspended_; }

 private:
  std::unique_ptr<AudioDevice> device_;
  AudioClipLibrary clips_;
  bool suspended_ = false;
};

}  // namespace sb
