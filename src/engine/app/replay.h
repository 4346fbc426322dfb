#pragma once
// Replays: a recorded run played back frame for frame, so any bug comes back from one file.
//
// A recording (--record FILE) keeps what the game cannot make again by itself: the seed, the
// frame time, the screen size it played at (and each change of it), the first scene and the
// program's options, the wall-clock second it started, the settings store as it was at the start, every input the game saw (the
// frames where the pointer or a key changed), and every outside event a program notes (a host
// answer, a move of the wall clock), each with its frame number. Its last line holds the
// number of frames and the hash of the state at the end; a replay (--replay FILE) runs the same
// frames from the same start, prints its own hash and says whether the two agree.
//
//   hoopflick replay 0.1.0          the program and its version: any other version is refused
//   seed 7
//   frame-time 0.016666666666666666
//   size 540 960                   the size the game plays at (not the one asked for)
//   scene "S1"
//   option "--bot" "true"
//   clock-start 1700000000
//   store "Coin" int 120
//   begin
//   42 p 270 96 d h                 frame, pointer x y (pixels), went down, went up, held
//   57 key-down escape
//   60 typed "UMXG-CC3U"            text typed into a field; "backspace N", "typing-cancel" too
//   60 size 459 817                 the game plays at another size from this frame on
//   90 note clock "+3600"
//   end 3600 9f3c0a5e1d2b7c48       frames run, state hash
//
// Lines keep the order things happened in: a note written between two frames' input lines came
// between them and is delivered there. replay_file.h reads the file and gives each number's
// bounds.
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

#include "engine/app/replay_file.h"
#include "engine/input/input.h"

namespace engine {

class SettingsStore;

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

class Replay {
 public:
  /// Adds a channel of outside events: `apply` gets the noted text when a replay reaches its
  /// frame; `check`, when given, tells while the file is read whether a text reads ("" when
  /// it does, else what is wrong), so a bad one is refused before anything runs. Before main.
  static void AddChannel(std::string name, std::function<void(const std::string& text)> apply,
                         std::function<std::string(const std::string& text)> check = nullptr);
  /// Notes an outside event while recording (does nothing otherwise). An event noted between
  /// two frames (a script's command) takes effect, on replay, at that same place: before the
  /// coming frame's input. One noted during a frame (an answer the game's own update ran)
  /// takes effect at the start of the next frame, the first place a replay can deliver it.
  static void Note(std::string_view channel, std::string_view text);
  static bool Recording();
  /// While a replay plays, live outside events must be dropped: the recorded ones come back.
  static bool Playing();
  /// The wall-clock second the recording started, while recording or playing.
  static std::optional<std::int64_t> ClockStart();

  /// Settings keys starting with `prefix` are left out of every recording's store and of the
  /// state hash: values a run keeps for itself that another run must not see (a secret) and
  /// that its replay cannot make again. Before main.
  static void KeepOut(std::string prefix);
  static bool KeptOut(std::string_view key);

  /// While a recording runs in memory: asks for the recording as it stands at the end of the
  /// current frame, closed there with its end line (frames so far and the state hash then), as
  /// a replay file's text; `done` gets it on the main thread right after the frame. False (and
  /// `done` never runs) when no recording runs in memory.
  static bool Snapshot(std::function<void(std::string text)> done);
  static bool RecordingInMemory();
};

/// Writes a recording while it is the input backend (it polls `inner`, then writes what the
/// game sees).
class ReplayRecorder : public InputBackend {
 public:
  /// Opens the file and writes the header; false and `error` when it cannot.
  bool Open(const std::string& file, const ReplayStart& start, std::string& error);
  /// Records into memory instead of a file (Replay::Snapshot reads it); never fails.
  void OpenInMemory(const ReplayStart& start);
  ReplayRecorder();
  ~ReplayRecorder() override;

  InputBackend* inner = nullptr;
  void Poll(InputFrame& frame) override;
  void SetTextInput(bool on) override;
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
  /// Reads and checks the file (ReplayFile::Load): nullptr and `error` when it is refused.
  static std::unique_ptr<ReplayPlayer> Load(const std::string& file, std::string& error);
  ~ReplayPlayer() override;

  const ReplayStart& Start() const;
  long long Frames() const;
  const std::string& RecordedHash() const;

  /// The window's own backend (nullptr headless): polled for its events, so the window answers
  /// and can be closed; its pointer and keys are not the game's.
  InputBackend* window = nullptr;
  void Poll(InputFrame& frame) override;
  /// Before each frame: delivers the outside events of that frame. At the end of the run with
  /// the number of frames run: delivers what was noted after the last frame.
  void BeginFrame(long long frame);
  /// Writes the recorded store into `store` before the first frame (a replay starts from the
  /// saves its recording started from): the one place a replay writes saves.
  void RestoreStore(SettingsStore& store) const;

 private:
  ReplayPlayer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
