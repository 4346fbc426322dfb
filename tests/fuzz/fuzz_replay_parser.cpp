// The replay file reader, on any text: a refused text says why; an accepted one keeps every
// number within its bounds, its frames in order up to the end line, and each stored key once.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/app/replay.h"
#include "engine/core/app_identity.h"

namespace {

// The seed corpus is recorded by this program and version.
[[maybe_unused]] const bool kIdentity = [] {
  engine::AppIdentity::Set({"hoopflick", "Hoop Flick", "", "0.1.0"});
  // Channels as a program adds them: one that reads any text, one that checks it.
  engine::Replay::AddChannel("host", [](const std::string&) {});
  engine::Replay::AddChannel(
      "clock", [](const std::string&) {},
      [](const std::string& text) {
        long long s = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
        return ec == std::errc() && end == text.data() + text.size() ? "" : "whole seconds expected";
      });
  return true;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto file = engine::ReplayFile::Parse(text, "fuzz.replay", error);
  if (!file) {
    if (error.empty()) std::abort();
    return 0;
  }
  using engine::ReplayFile;
  const engine::ReplayStart& s = file->start;
  if (s.frameTime <= 0 || s.frameTime > 0.1 || s.width < 1 || s.width > ReplayFile::kMaxSize ||
      s.height < 1 || s.height > ReplayFile::kMaxSize ||
      s.clockStart < 0 || s.clockStart > ReplayFile::kMaxClockStart)
    std::abort();
  if (file->frames < 0 || file->frames > ReplayFile::kMaxFrames || file->hash.size() != 16) std::abort();
  if (!file->events.empty() && file->events.rbegin()->first > file->frames) std::abort();
  std::set<std::string> keys;
  for (const auto& v : s.store)
    if (!keys.insert(v.key).second) std::abort();
  for (const auto& [frame, e] : file->events) {
    if (frame < 0) std::abort();
    if (e.pointer && (std::abs(e.pointer->p.x) > 1e6f || std::abs(e.pointer->p.y) > 1e6f)) std::abort();
    if (e.size && (e.size->first < 1 || e.size->first > ReplayFile::kMaxSize || e.size->second < 1 ||
                   e.size->second > ReplayFile::kMaxSize))
      std::abort();
    for (const auto& [channel, note] : e.notes)
      if (channel != "host" && channel != "clock") std::abort();
  }
  return 0;
}
