#pragma once
// Replays: a recorded run played back frame for frame, so any bug comes back from one file.
//
// A recording (--record FILE) keeps what the game cannot make again by itself: the seed, the
// frame time, the screen size, the first scene and the program's options, the wall-clock
// second it started, the settings store as it was at the start, every input the game saw (the
// frames where the pointer or a key changed), and every outside event a program notes (a host
// answer, a move of the wall clock), each with its frame number. Its last line holds the
// number of frames and the hash of the state at the end; a replay (--replay FILE) runs the same
// frames from the same start, prints its own hash and says whether the two agree.
//
//   hoopflick replay 0.1.0          the program and its version: any other version is refused
//   seed 7
//   frame-time 0.016666666666666666
//   size 540 960
//   scene "S1"
//   option "--bot" "true"
//   clock-start 1700000000
//   store "Coin" int 120
//   begin
//   42 p 270 96 d h                 frame, pointer x y (pixels), went down, went up, held
//   57 key-down escape
//   90 note clock "+3600"
//   end 3600 9f3c0a5e1d2b7c48       frames run, state hash
//
// While a recording or a replay runs, the program's wall clock should count from clock-start
// by the game's unscaled seconds (ClockStart()), so the two see the same times.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace engine {

/// Folds text into a 64-bit hash (FNV-1a), for comparing the state of two runs.
class StateHasher {
 public:
  void Add(std::string_view text);
  /// A named number, formatted to 5 decimals (bit-identical runs agree; so do close ones).
  void Add(std::string_view name, double value);
  std::uint64_t Value() const { return h_; }

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

class StateHash {
 public:
  /// Adds a part of the state by name (a program adds its own records and bodies); the engine adds
  /// the settings store's values itself. Parts are hashed in name order. Before main.
  static void Add(std::string name, std::function<void(StateHasher&)> part);
  /// 16 hex digits over the store and every part.
  static std::string Compute();
};

/// The header of a replay file: how the run started.
struct ReplayStart {
  std::string program, version;
  std::uint32_t seed = 1;
  double frameTime = 1.0 / 60.0;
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
  std::vector<StoredValue> store;
};

class Replay {
 public:
  /// Adds a channel of outside events: `apply` gets the noted text when a replay reaches its
  /// frame. Before main.
  static void AddChannel(std::string name, std::function<void(const std::string& text)> apply);
  /// Notes an outside event while recording (does nothing otherwise). An event noted during a
  /// frame takes effect, on replay, at the start of the next frame; one noted between frames
  /// (a script's command) at the start of the coming one.
  static void Note(std::string_view channel, std::string_view text);
  static bool Recording();
  /// While a replay plays, live outside events must be dropped: the recorded ones come back.
  static bool Playing();
  /// The wall-clock second the recording started, while recording or playing.
  static std::optional<std::int64_t> ClockStart();
};

/// Writes a recording while it is the input backend (it polls `inner`, then writes what the
/// game sees).
class ReplayRecorder : public InputBackend {
 public:
  /// Opens the file and writes the header; false and `error` when it cannot.
  bool Open(const std::string& file, const ReplayStart& start, std::string& error);
  ReplayRecorder();
  ~ReplayRecorder() override;

  InputBackend* inner = nullptr;
  void Poll(InputFrame& frame) override;
  /// The app's frame counter: before each frame, and after it.
  void BeginFrame(long long frame);
  void EndFrame();
  /// Writes the end line; false when the disk refused some write.
  bool Close(long long frames, const std::string& hash, std::string& error);
  /// Bytes written so far.
  std::uint64_t Bytes() const;

 private:
  friend class Replay;
  void WriteNote(std::string_view channel, std::string_view text);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// A replay file read whole, checked before anything runs.
class ReplayPlayer : public InputBackend {
 public:
  /// Reads and checks the file: nullptr and `error` for another program or version than
  /// AppIdentity's, a file cut short, or a line that does not read (its number named).
  static std::unique_ptr<ReplayPlayer> Load(const std::string& file, std::string& error);
  ~ReplayPlayer() override;

  const ReplayStart& Start() const;
  long long Frames() const;
  const std::string& RecordedHash() const;

  /// The window's own backend (nullptr headless): polled for its events, so the window answers
  /// and can be closed; its pointer and keys are not the game's.
  InputBackend* window = nullptr;
  void Poll(InputFrame& frame) override;
  /// Before each frame: delivers the outside events of that frame.
  void BeginFrame(long long frame);

 private:
  ReplayPlayer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
