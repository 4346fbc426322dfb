#pragma once
// The replay file as text: its header (how the run started), its events frame by frame and its
// end line, read whole and checked before anything runs (replay.h has the format and plays it).
//
// Every number has its type and bounds, read exactly (no number passes through another type):
//   seed          0 to 4294967295 (the random generator's seed)
//   frame-time    above 0, at most 0.1 seconds
//   size          1 to kMaxSize pixels each way (the header's and a size event's)
//   clock-start   0 to 253402300799 (9999-12-31 23:59:59 UTC), whole seconds
//   store … int   a 32-bit int
//   frames        0 to kMaxFrames, on every event and on the end line; never fewer than before
//   pointer x y   -1e6 to 1e6 pixels
// A note's text is checked by its channel when the channel says how (AddChannel's check).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/input.h"

namespace engine {

/// The header of a replay file: how the run started.
struct ReplayStart {
  std::string program, version;
  std::uint32_t seed = 1;
  double frameTime = 1.0 / 60.0;
  /// The size the game played at when it started (the window's drawable, the page's canvas).
  int width = 540, height = 960;
  std::string scene;
  std::vector<std::pair<std::string, std::string>> options;
  std::int64_t clockStart = 0;
  struct StoredValue {
    std::string key;
    bool isInt = false;
    int intValue = 0;
    std::string text;
  };
  /// The settings store as it was at the start, each key once.
  std::vector<StoredValue> store;
};

/// What the game saw in one frame, and the outside events delivered before it, in file order.
struct ReplayFrameEvents {
  struct Pointer {
    Vector2 p{0};
    bool down = false, up = false, held = false;
  };
  std::optional<Pointer> pointer;
  std::vector<std::pair<Key, int>> keys;  ///< +1 down, -1 up, 0 held
  bool quit = false;
  std::string typed;          ///< text typed into a field (UTF-8)
  int backspaces = 0;         ///< 1 to 1000
  bool typingCancelled = false;
  /// The size the game played at from this frame on (the window or the page was resized).
  std::optional<std::pair<int, int>> size;
  std::vector<std::pair<std::string, std::string>> notes;  ///< channel, text
};

struct ReplayFile {
  /// The largest replay file read.
  static constexpr std::size_t kMaxBytes = 64u * 1024 * 1024;
  /// The longest run a replay holds: 24 hours at 60 frames a second.
  static constexpr long long kMaxFrames = 24LL * 60 * 60 * 60;
  /// The largest size the game plays at, each way: a window may be dragged smaller or larger
  /// than --size allows, and the game still plays and records at that size.
  static constexpr int kMaxSize = 16384;
  /// How far a wall-clock second may lie from 1970: up to the end of year 9999.
  static constexpr std::int64_t kMaxClockStart = 253402300799;

  ReplayStart start;
  long long frames = 0;
  std::string hash;
  std::map<long long, ReplayFrameEvents> events;

  /// Reads a replay's text; `name` names it in messages ("run.replay:12: …"). nullopt and
  /// `error` for another program or version than AppIdentity's, a text cut short, a line that
  /// does not read or a number out of its bounds.
  static std::optional<ReplayFile> Parse(std::string_view text, std::string_view name, std::string& error);
  /// Reads a file: also refused when it is no regular file (a directory, a pipe, a device) or
  /// is larger than kMaxBytes.
  static std::optional<ReplayFile> Load(const std::string& file, std::string& error);
};

/// A channel's delivery of a noted text (nullptr for a name never added).
const std::function<void(const std::string&)>* ReplayChannel(std::string_view name);

}  // namespace engine
