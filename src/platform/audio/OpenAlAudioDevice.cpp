#include "platform/audio/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace sb {
namespace {

// The header stores source and buffer names as plain unsigned to stay free of OpenAL includes;
// this keeps the two types interchangeable.
static_assert(std::is_same_v<ALuint, unsigned>);

ALCdevice* AsDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* AsContext(void* p) { return static_cast<ALCcontext*>(p); }

std::vector<ALuint> MakeSources(int wanted) {
  std::vector<ALuint> sources;
  for (int i = 0; i < wanted; ++i) {
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) break;  // the device has fewer voices; keep what we got
    // A position relative to the listener, fixed at the origin and without rolloff, keeps distance
    // from changing the gain.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.f, 0.f, 0.f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.f);
    sources.push_back(s);
  }
  return sources;
}

// Takes a half-opened device too: either pointer may be null. The context is released before it is
// destroyed, and the device closes last because OpenAL refuses to close one that still has
// contexts.
void CloseDevice(ALCdevice* device, ALCcontext* context) {
  if (context) {
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  if (device) alcCloseDevice(device);
}

// Probing the sound servers makes the system's ALSA library print a page of errors to stderr when
// there is no sound card; the game says it once, in its own log line, instead.
ALCdevice* OpenQuietly() {
  // Flushed first so that text already buffered reaches the real stderr. The redirection covers
  // the whole process, so anything other threads write there meanwhile is lost as well.
  std::fflush(stderr);
  int saved = dup(STDERR_FILENO);
  int null = open("/dev/null", O_WRONLY);
  // Redirect only when the old descriptor was saved, since otherwise stderr could not be restored.
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (null >= 0) close(null);
  return device;
}

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const OpenAlAudioDeviceDef& def) {
  ALCdevice* device = OpenQuietly();
  if (!device) {
    log::Warn("audio: no audio device could be opened; the game runs silent");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    log::Warn("audio: the audio device gave no playback context (error {:#x}); the game runs silent",
              alcGetError(device));
    CloseDevice(device, context);
    return nullptr;
  }
  std::vector<Voice> voices;
  // Generation starts at 0 and rises before a handle is given out, so the first sound on a slot
  // has generation 1.
  for (ALuint s : MakeSources(def.sources)) voices.push_back({s, 0, 0});
  if (voices.empty()) {
    log::Warn("audio: the audio device has no free sources; the game runs silent");
    CloseDevice(device, context);
    return nullptr;
  }
  // The constructor is private, so make_unique cannot call it.
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, std::move(voices)));
}

OpenAlAudioDevice::OpenAlAudioDevice(void* device, void* context, std::vector<Voice> voices)
    : device_(device), context_(context), voices_(std::move(voices)) {
  const ALCchar* name = alcGetString(AsDevice(device_), ALC_DEVICE_SPECIFIER);
  deviceName_ = name ? name : "";
  log::Info("audio: OpenAL device \"{}\", {} sources", deviceName_, voices_.size());
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  MakeCurrent();
  // Sources first: a buffer still attached to a source cannot be deleted.
  for (const Voice& v : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (const auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  CloseDevice(AsDevice(device_), AsContext(context_));
}

void OpenAlAudioDevice::MakeCurrent() const {
  // Only matters when a process holds more than one device (tests that build several worlds).
  if (alcGetCurrentContext() != AsContext(context_)) alcMakeContextCurrent(AsContext(context_));
}

unsigned OpenAlAudioDevice::BufferFor(const AudioClip& clip) {
  // Keyed by clip id rather than name. A buffer stays uploaded until the device is destroyed, even
  // if its clip goes away earlier.
  if (auto it = buffers_.find(clip.id()); it != buffers_.end()) return it->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const PcmData& pcm = clip.pcm();
  ALenum format = pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
  // A failed upload is not cached, so the next play of the clip tries again; 0 tells Play that
  // there is no buffer.
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_.emplace(clip.id(), buffer);
  return buffer;
}

std::size_t OpenAlAudioDevice::PickVoice() const {
  std::size_t oldest = voices_.size();
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(voices_[i].source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && state != AL_PAUSED) return i;
    if (voices_[i].loop) continue;
    if (oldest == voices_.size() || voices_[i].startedAt < voices_[oldest].startedAt) oldest = i;
  }
  return oldest == voices_.size() ? 0 : oldest;  // only loops: the first gives way
}

std::size_t OpenAlAudioDevice::JustStarted(unsigned buffer, float pitch) const {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    const Voice& v = voices_[i];
    if (v.buffer != buffer || v.pitch != pitch || v.loop) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    ALfloat offset = 0.f;
    alGetSourcef(v.source, AL_SEC_OFFSET, &offset);
    if (state == AL_PLAYING && offset < kMergeSeconds) return i;
  }
  return voices_.size();
}

AudioVoice OpenAlAudioDevice::Play(const AudioClip& clip, const PlayDef& def) {
  MakeCurrent();
  alGetError();  // start from a clean error state
  ALuint buffer = BufferFor(clip);
  if (!buffer) {
    ReportFailure("uploading a sound");
    return {};
  }
  // OpenAL rejects a pitch of zero or below; the smallest positive one is the nearest we can do.
  float pitch = std::max(def.pitch, 0.01f), gain = std::max(def.volume, 0.f);
  std::size_t twin = def.loop ? voices_.size() : JustStarted(buffer, pitch);
  if (twin < voices_.size()) {
    Voice& v = voices_[twin];
    if (gain > v.gain) alSourcef(v.source, AL_GAIN, v.gain = gain);
    return {uint32_t(twin + 1), v.generation};
  }
  std::size_t i = PickVoice();
  Voice& v = voices_[i];
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, ALint(buffer));
  alSourcef(v.source, AL_GAIN, gain);
  alSourcef(v.source, AL_PITCH, pitch);
  alSourcei(v.source, AL_LOOPING, def.loop ? AL_TRUE : AL_FALSE);
  v.buffer = buffer, v.pitch = pitch, v.gain = gain, v.loop = def.loop;
  alSourcePlay(v.source);
  if (alGetError() != AL_NO_ERROR) {
    ReportFailure("starting a sound");
    return {};
  }
  v.startedAt = ++playCount_;
  return {uint32_t(i + 1), ++v.generation};
}

const OpenAlAudioDevice::Voice* OpenAlAudioDevice::Find(AudioVoice voice) const {
  if (!voice || voice.index > voices_.size()) return nullptr;
  const Voice& v = voices_[voice.index - 1];
  return v.generation == voice.generation ? &v : nullptr;
}

bool OpenAlAudioDevice::IsPlaying(AudioVoice voice) const {
  const Voice* v = Find(voice);
  if (!v) return false;
  MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlAudioDevice::Stop(AudioVoice voice) {
  if (const Voice* v = Find(voice)) {
    MakeCurrent();
    alSourceStop(v->source);
  }
}

void OpenAlAudioDevice::SetVolume(AudioVoice voice, float volume) {
  const Voice* found = Find(voice);
  if (!found) return;
  MakeCurrent();
  Voice& v = voices_[voice.index - 1];
  v.gain = std::max(volume, 0.f);
  alSourcef(v.source, AL_GAIN, v.gain);
}

void OpenAlAudioDevice::SetPaused(AudioVoice voice, bool paused) {
  const Voice* v = Find(voice);
  if (!v) return;
  MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(v->source);
  if (!paused && state == AL_PAUSED) alSourcePlay(v->source);
}

void OpenAlAudioDevice::StopAll() {
  MakeCurrent();
  for (const Voice& v : voices_) alSourceStop(v.source);
}

void OpenAlAudioDevice::ReportFailure(const char* what) {
  // Once per device: a broken device would otherwise log on every cut.
  if (failureReported_) return;
  failureReported_ = true;
  log::Warn("audio: OpenAL failed {}; sounds may be missing", what);
}

}  // namespace sb
