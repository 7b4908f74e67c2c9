/*
 * Ties one device and one clip library to a world. Install hands the service to the world and
 * gives a recorder the world's clock; Of finds that service or installs a silent one on demand.
 */
#include "platform/audio/AudioService.h"

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/World.h"

namespace sb {

AudioService::AudioService(std::unique_ptr<AudioDevice> device, std::vector<std::filesystem::path> assetRoots)
    : device_(std::move(device)), clips_(std::move(assetRoots)) {}

AudioService& AudioService::Install(World& world, std::unique_ptr<AudioDevice> device,
                                    std::vector<std::filesystem::path> assetRoots) {
  auto& service = world.Provide(std::make_unique<AudioService>(std::move(device), std::move(assetRoots)));
  // The service lives inside the world, so the clock never outlives it.
  if (auto* rec = service.recorder()) rec->SetClock([&world] { return world.timeAsDouble(); });
  return service;
}

AudioService& AudioService::Of(World& world, const std::vector<std::filesystem::path>& assetRoots) {
  // An existing service wins and assetRoots is then ignored, so the app's Install has to come
  // before the first Of.
  if (auto* service = world.Get<AudioService>()) return *service;
  return Install(world, std::make_unique<RecordingAudioDevice>(), assetRoots);
}

void AudioService::SetSuspended(bool suspended) {
  suspended_ = suspended;
  // Resuming only clears the flag; sounds stopped here do not restart.
  if (suspended) device_->StopAll();
}

RecordingAudioDevice* AudioService::recorder() { return dynamic_cast<RecordingAudioDevice*>(device_.get()); }

}  // namespace sb
