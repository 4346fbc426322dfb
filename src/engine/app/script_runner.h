#pragma once
// ScriptRunner: runs script commands one at a time between frames, the way a player would act
// on what is on the screen. The app calls BeforeFrame() before every frame; a command that takes
// time (a wait, a tap's press and release, a swipe) lets frames run until it is done, then the
// next one starts at the next frame boundary.
//
// Input goes through a ScriptedInput queue the app merges with the window's own (see
// ScriptInput): while the queue has steps the pointer is the script's, keys come from both.
//
// Drivers (the tour, a game's bot) feed the runner instead of a file: when its queue is empty the
// runner asks the driver for more, so a driver decides its next step on what the screen shows
// after the last one. A driver's step may also be a call of its own at the boundary (Call).
//
// The run ends when the script is done (status 0), at `quit`, when a step cannot be done (3) or
// a check fails (4); Finished() then says so and the app stops. A program that leaves on its own
// (its quit, the window closed) ends the run through Left: status 0 when the step under way was
// the script's last, else 3 with the cause and the step it cut short.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"

namespace engine {

class ScriptRunner;

/// A source of commands decided as the run goes.
class ScriptDriver {
 public:
  virtual ~ScriptDriver() = default;
  /// Called at a frame boundary when the runner's queue is empty: push the next commands (or
  /// none, to let a frame pass). false ends the run with status 0.
  virtual bool Next(ScriptRunner& runner) = 0;
};

/// The window's input with a script's on top: the pointer is the script's while its queue has
/// steps (or holds the pointer down); keys and quit come from both.
class ScriptInput : public InputBackend {
 public:
  InputBackend* base = nullptr;
  ScriptedInput script;
  void Poll(InputFrame& frame) override;
  void SetTextInput(bool on) override;

 private:
  bool scriptHolds_ = false;
  std::array<bool, static_cast<std::size_t>(Key::Count)> scriptKeys_{};
};

class ScriptRunner {
 public:
  /// `frameSeconds`: the fixed frame time the app runs at (waits and swipes count frames).
  ScriptRunner(ScriptedInput& input, double frameSeconds);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  /// Runs a script; `file` names it in messages.
  void Load(const Script& script, std::string file);
  void SetDriver(std::unique_ptr<ScriptDriver> driver);
  /// Whether there is anything to run (a script or a driver).
  bool Active() const { return active_; }

  /// Appends a command (drivers).
  void Push(ScriptCommand command);
  /// Appends a call made at the frame boundary (drivers' own steps).
  void Call(std::function<void()> fn);

  /// Runs commands up to the next one that needs frames. Called before every frame.
  void BeforeFrame();
  /// Ends the run: status 0 with no message, else a failure with its message (printed by the app).
  void Finish(ScriptStatus status = ScriptStatus::Ok, std::string message = {});
  /// The program is leaving at this frame boundary for `cause` ("the game quit"): the run ends
  /// with status 0 when the command under way is the script's last (a final `key escape` that
  /// leaves the program, say), else with status 3 and a message naming the cause, the frame and
  /// the step cut short. A driver's run is never on its last step. Nothing once finished.
  void Left(const std::string& cause);
  bool Finished() const { return finished_; }
  ScriptStatus Status() const { return status_; }
  const std::string& Message() const { return message_; }

  double FrameSeconds() const { return dt_; }
  /// Whether the coming frames need drawing (default yes): a driver that only lets time pass
  /// (the tour waiting on a screen) turns it off and on again before it takes a picture.
  bool Drawing() const { return drawing_; }
  void SetDrawing(bool on) { drawing_ = on; }
  ScriptedInput& Input() { return input_; }

  /// Draws the last frame into a PNG; set by the app when it has a renderer that can.
  std::function<bool(const std::string& file, std::string& error)> screenshot;

 private:
  /// Starts one command: the result it has in a script. A command that takes time only starts
  /// here (its input is queued, its wait set).
  ScriptResult RunNow(const ScriptCommand& c);
  struct Pending {
    ScriptCommand command;
    std::function<void()> call;  // Call
  };
  bool Waiting();
  void Start(Pending& p);
  void Fail(const ScriptCommand& c, const ScriptResult& r);

  ScriptedInput& input_;
  double dt_;
  std::string file_;
  std::unique_ptr<ScriptDriver> driver_;
  std::deque<Pending> queue_;
  bool active_ = false;
  bool finished_ = false;
  bool drawing_ = true;
  ScriptStatus status_ = ScriptStatus::Ok;
  std::string message_;
  long long frame_ = 0;

  // What the command under way waits for.
  ScriptCommand current_;
  bool drainInput_ = false;
  long long framesLeft_ = 0;
  std::function<bool()> until_;
  std::function<std::string()> untilFailure_;
  long long untilDeadline_ = 0;
};

}  // namespace engine
