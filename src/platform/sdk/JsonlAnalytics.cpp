#include "platform/sdk/JsonlAnalytics.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/Log.h"
#include "platform/sdk/AppInfo.h"

namespace sb {
namespace {

using Json = nlohmann::ordered_json;  // keeps time and session first on every line

// Two random draws are mixed with the steady clock, and the result is zero-padded to 16 hex
// digits: 0xab becomes 00000000000000ab.
std::string NewSessionId() {
  std::random_device device;
  uint64_t bits =
      (uint64_t(device()) << 32) ^ device() ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
  return fmt::format("{:016x}", bits);
}

// ISO 8601 in UTC with milliseconds: 2025-01-31T18:04:05.123Z.
std::string UtcNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm t{};
  gmtime_r(&seconds, &t);
  // tm_year counts from 1900 and tm_mon from 0, so 125 and 0 print as 2025-01.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                     t.tm_min, t.tm_sec, ms);
}

// A name that is not valid UTF-8 is mended rather than allowed to throw inside a frame.
std::string Dump(const Json& line) { return line.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

JsonlAnalytics::JsonlAnalytics(const std::string& dataDir)
    : sessionId_(NewSessionId()),
      writer_(dataDir + "/" + std::string(kFileName), "analytics", {kMaxFileBytes, kOlderFiles}) {}

void JsonlAnalytics::Initialize() {
  // A repeated call writes nothing, so one object records a single initialize line.
  if (initialized_) return;
  initialized_ = true;
  Json line{{"time", UtcNow()}, {"session", sessionId_}, {"type", "initialize"}, {"package", AppInfo::packageId()}};
  Send(Dump(line));
}

void JsonlAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view progression) {
  WarnIfUninitialized();
  Json line{{"time", UtcNow()},
            {"session", sessionId_},
            {"type", "progression"},
            {"status", ProgressionStatusName(status)},
            {"progression", progression}};
  Send(Dump(line));
}

void JsonlAnalytics::DesignEvent(std::string_view eventName, float value) {
  WarnIfUninitialized();
  Json line{{"time", UtcNow()}, {"session", sessionId_}, {"type", "design"}, {"name", eventName}, {"value", value}};
  Send(Dump(line));
}

void JsonlAnalytics::Send(std::string line) { writer_.Append(std::move(line)); }

void JsonlAnalytics::WarnIfUninitialized() {
  // Warns at most once per object; the callers go on to send their event either way.
  if (initialized_ || warnedUninitialized_) return;
  warnedUninitialized_ = true;
  log::Warn("analytics: event sent before Initialize; it is recorded anyway");
}

}  // namespace sb
