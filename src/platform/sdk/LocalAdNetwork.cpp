#include "platform/sdk/LocalAdNetwork.h"

namespace sb {

std::optional<AdFill> AdFillFromName(std::string_view name) {
  for (AdFill fill : {AdFill::Fill, AdFill::NoFill, AdFill::Offline})
    if (AdFillName(fill) == name) return fill;
  return std::nullopt;
}

std::string_view AdFillName(AdFill fill) {
  switch (fill) {
    case AdFill::Fill:
      return "fill";
    case AdFill::NoFill:
      return "nofill";
    case AdFill::Offline:
      return "offline";
  }
  return "fill";
}

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings) : settings_(std::move(settings)) {
#ifndef __EMSCRIPTEN__
  worker_ = std::thread([this] { Run(); });
#endif
}

LocalAdNetwork::~LocalAdNetwork() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void LocalAdNetwork::Initialize() { Schedule(std::nullopt); }

void LocalAdNetwork::Load(const LoadCall& call) { Schedule(call); }

double LocalAdNetwork::lockstepLatency() const { return settings_.lockstep ? settings_.latencySeconds : 0.0; }

void LocalAdNetwork::Schedule(std::optional<LoadCall> load) {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the answer is queued at once (the SDK's queue hands it to the
  // next frame, and in lockstep holds it until its game time as well).
  Raise(Answer({std::chrono::steady_clock::now(), std::move(load)}));
  return;
#endif
  // In lockstep the SDK holds each answer until its game time, so the worker need not wait as well:
  // a headless run that outpaces the clock is never stalled by it.
  auto latency = std::chrono::duration<float>(settings_.lockstep ? 0.f : settings_.latencySeconds);
  auto due = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(latency);
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({due, std::move(load)});
  }
  wake_.notify_all();
}

void LocalAdNetwork::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    if (wake_.wait_until(lock, jobs_.front().due, [&] { return stopping_; })) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    Raise(Answer(job));  // from this thread, as a real SDK would
    lock.lock();
  }
}

AdEvent LocalAdNetwork::Answer(const Job& job) const {
  if (job.load) return AnswerLoad(*job.load);
  AdEvent event;
  event.type = AdEventType::Initialized;
  event.online = settings_.fill != AdFill::Offline;
  return event;
}

AdEvent LocalAdNetwork::AnswerLoad(const LoadCall& call) const {
  AdEvent event;
  event.ad = call.ad;
  event.request = call.request;
  event.type = AdEventType::FailedToLoad;
  if (call.unitId.empty())
    event.message = "Invalid request: empty ad unit id";
  else if (settings_.fill == AdFill::Offline)
    event.message = "Network error: no connection";
  else if (settings_.fill == AdFill::NoFill)
    event.message = "No fill";
  else
    event.type = AdEventType::Loaded;
  if (call.format == AdFormat::Rewarded && event.type == AdEventType::Loaded) event.reward = settings_.reward;
  return event;
}

}  // namespace sb
