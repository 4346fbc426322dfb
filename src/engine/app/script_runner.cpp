/*
 * Plays queued commands against the running UI at frame boundaries. BeforeFrame lets the step
 * under way finish, then takes commands from the queue, or asks the driver when it is empty, until
 * one needs frames. Such a command only leaves a mark (a frame count, a condition with a deadline,
 * or input to drain), which Waiting tests before the next one starts. Taps, swipes, keys and
 * typing go into the shared ScriptedInput, which ScriptInput lays over the window's input. The
 * first call of Finish fixes the outcome.
 */
#include "engine/app/script_runner.h"

#include <cmath>
#include <iostream>

#include "engine/app/ui_dump.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/screen.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui_driver.h"

namespace engine {
namespace {
using ui::UiDriver;

// Rounds to the nearest frame: 1.5 s at 0.02 s a frame is 75 frames, and less than half a frame is
// none.
long long FramesFor(double seconds, double dt) { return std::llround(seconds / dt); }

double Number(const std::string& word) {
  double v = 0;
  ParseScriptNumber(word, v);
  return v;
}

// "missing", "hidden (Canvas/Dialog is inactive)" or "shown".
std::string ShownState(const std::string& path) {
  Object* o = UiDriver::Find(path);
  if (!o) return "missing";
  // One inactive ancestor hides everything below it. The walk goes upward, so the nearest inactive
  // object is the one named.
  for (const Object* a = o; a; a = a->Parent())
    if (!a->ActiveSelf()) return a == o ? "hidden (inactive)" : Str("hidden (", a->Path(), " is inactive)");
  return "shown";
}

}  // namespace

// ---- ScriptInput ----

void ScriptInput::Poll(InputFrame& frame) {
  // Kept because the base poll may overwrite the pointer, and the script has to go on from where
  // it stood last frame.
  const InputFrame before = frame;
  // Keys the script held last frame are its own, not the window's: they are let go unless the
  // script holds them again.
  for (std::size_t k = 0; k < frame.keysHeld.size(); ++k)
    if (scriptKeys_[k]) frame.keysHeld[k] = false;
  if (base) base->Poll(frame);
  scriptKeys_.fill(false);
  // A pointer the script still holds down keeps it in charge after its queue has run out;
  // otherwise the window's input stands as polled.
  if (script.Empty() && !scriptHolds_) return;
  InputFrame s;
  s.pointer = before.pointer;
  s.pointerHeld = before.pointerHeld;
  script.Poll(s);
  frame.pointer = s.pointer;
  frame.pointerHeld = s.pointerHeld;
  frame.pointerWentDown = s.pointerWentDown;
  frame.pointerWentUp = s.pointerWentUp;
  for (std::size_t k = 0; k < frame.keysHeld.size(); ++k) {
    // Must come before the merge below. A key the window also holds is not marked as the script's,
    // or the next poll would let go of a key the player is still pressing.
    scriptKeys_[k] = s.keysHeld[k] && !frame.keysHeld[k];
    frame.keysHeld[k] = frame.keysHeld[k] || s.keysHeld[k];
    frame.keysWentDown[k] = frame.keysWentDown[k] || s.keysWentDown[k];
  }
  frame.quit = frame.quit || s.quit;
  frame.typed += s.typed;
  frame.backspaces += s.backspaces;
  frame.typingCancelled = frame.typingCancelled || s.typingCancelled;
  scriptHolds_ = s.pointerHeld;
}

void ScriptInput::SetTextInput(bool on) {
  if (base) base->SetTextInput(on);
}

// ---- ScriptRunner ----

ScriptRunner::ScriptRunner(ScriptedInput& input, double frameSeconds) : input_(input), dt_(frameSeconds) {}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::Load(const Script& script, std::string file) {
  file_ = std::move(file);
  for (const ScriptCommand& c : script.Commands()) queue_.push_back(Pending{c});
  // Set even for a script without commands, so that the first BeforeFrame ends the run with status
  // 0.
  active_ = true;
}

void ScriptRunner::SetDriver(std::unique_ptr<ScriptDriver> driver) {
  driver_ = std::move(driver);
  active_ = active_ || driver_ != nullptr;
}

void ScriptRunner::Push(ScriptCommand command) { queue_.push_back(Pending{std::move(command)}); }

void ScriptRunner::Call(std::function<void()> fn) {
  Pending p;
  p.command = ScriptCommand::Of("call", {});
  p.call = std::move(fn);
  queue_.push_back(std::move(p));
}

void ScriptRunner::Finish(ScriptStatus status, std::string message) {
  // The first outcome stands: a failure or a quit is not overwritten by a later Left or Finish.
  if (finished_) return;
  finished_ = true;
  status_ = status;
  message_ = std::move(message);
}

void ScriptRunner::Fail(const ScriptCommand& c, const ScriptResult& r) {
  Finish(r.status, Str(c.Where(file_), ": ", r.message));
}

void ScriptRunner::Left(const std::string& cause) {
  if (!active_ || finished_) return;
  if (queue_.empty() && !driver_) {
    Finish();
    return;
  }
  const std::string step = current_.name.empty() ? std::string("before its first step") : "during " + current_.Where();
  std::string next;
  // A queued call has no words worth showing, so it is left out of the message.
  if (!queue_.empty() && !queue_.front().call) next = Str("; next: ", queue_.front().command.Where());
  Finish(ScriptStatus::StepFailed,
         Str(file_.empty() ? std::string("the run") : file_, ": ", cause, " at frame ", frame_, " ", step,
             ", before the script was done", next));
}

bool ScriptRunner::Waiting() {
  if (drainInput_) {
    if (!input_.Empty()) return true;
    drainInput_ = false;
  }
  // Waiting runs again at the boundary that started the wait, so 3 frames count down to 2, 1 and 0
  // over three boundaries, and the fourth goes on to the next command.
  if (framesLeft_ > 0) {
    --framesLeft_;
    return true;
  }
  if (until_) {
    // Tested before the deadline, so a condition that comes true at the last boundary still
    // passes. One that holds from the start costs no frame.
    if (until_()) {
      until_ = nullptr;
      return false;
    }
    if (frame_ >= untilDeadline_) {
      const std::string why = untilFailure_ ? untilFailure_() : "the condition never held";
      until_ = nullptr;
      Fail(current_, ScriptResult::StepFailed(why));
    }
    return true;
  }
  return false;
}

void ScriptRunner::BeforeFrame() {
  // A driver that only logs or checks could keep the loop going for ever without a frame.
  for (int guard = 0; active_ && !finished_ && guard < 100000; ++guard) {
    if (Waiting()) break;
    if (queue_.empty()) {
      if (!driver_) {
        Finish();
        break;
      }
      if (!driver_->Next(*this)) {
        Finish();
        break;
      }
      // Without this break a driver that pushed nothing would be asked again at the same boundary,
      // and no frame would pass.
      if (queue_.empty()) break;  // the driver lets a frame pass
      continue;
    }
    // Taken off before it starts, so queue_ holds just the steps still to come; Left relies on
    // this to tell whether the last one is under way.
    Pending p = std::move(queue_.front());
    queue_.pop_front();
    Start(p);
  }
  // Deadlines are set before this count goes up, so they are measured from the boundary at which
  // the command started.
  ++frame_;
}

void ScriptRunner::Start(Pending& p) {
  // Copied before the command runs, so that a timeout in Waiting and the message of Left can name
  // it later.
  current_ = p.command;
  // A call returns no result; to end the run it has to call Finish itself.
  if (p.call) {
    p.call();
    return;
  }
  const ScriptResult r = RunNow(p.command);
  if (r.status != ScriptStatus::Ok) Fail(p.command, r);
}

ScriptResult ScriptRunner::RunNow(const ScriptCommand& c) {
  const std::string& n = c.name;
  const auto arg = [&](std::size_t i) -> const std::string& {
    // Static because the lambda returns a reference, which must outlive the call.
    static const std::string kNone;
    return i < c.args.size() ? c.args[i] : kNone;
  };
  if (n == "wait") {
    framesLeft_ = FramesFor(Number(arg(0)), dt_);
    return ScriptResult::Ok();
  }
  if (n == "wait-until") {
    const std::string path = arg(0);
    const double seconds = c.args.size() > 1 ? Number(arg(1)) : 10.0;
    // The path is captured by value, since the command is gone when later frames test this. The
    // widget is looked up anew each time, so it may be created after the wait began.
    until_ = [path] { return ShownState(path) == "shown"; };
    untilFailure_ = [path, seconds] { return Str(path, " was not shown within ", seconds, " s (", ShownState(path), ")"); };
    untilDeadline_ = frame_ + FramesFor(seconds, dt_);
    current_ = c;
    return ScriptResult::Ok();
  }
  if (n == "wait-text") {
    // For an answer that comes in its own time (a server's), read frame after frame. TEXT may
    // be several texts "A | B", each ending in * for any text that starts with it.
    const std::string path = arg(0), want = c.Rest(2);
    const double seconds = Number(arg(1));
    const auto read = [path] {
      std::string found;
      Object* o = UiDriver::Find(path);
      return o && UiDump::ReadText(o, found) ? Script::Quote(found) : std::string("no text");
    };
    const auto matches = [path, want] {
      std::string found;
      Object* o = UiDriver::Find(path);
      if (!o || !UiDump::ReadText(o, found)) return false;
      // With "OK | Err*" the first part is compared whole; the search goes on 3 characters after
      // the bar's position, and "Err*" accepts "Error 5" because rfind with position 0 matches
      // only at the start. A lone * accepts any text, even an empty one.
      for (std::size_t at = 0; at <= want.size();) {
        const std::size_t bar = std::min(want.find(" | ", at), want.size());
        const std::string one = want.substr(at, bar - at);
        if (!one.empty() && one.back() == '*' ? found.rfind(one.substr(0, one.size() - 1), 0) == 0 : found == one) return true;
        at = bar + 3;
      }
      return false;
    };
    until_ = [path, matches] { return ShownState(path) == "shown" && matches(); };
    untilFailure_ = [path, seconds, want, read] {
      return Str(path, " did not read ", Script::Quote(want), " within ", seconds, " s (", ShownState(path), ", ", read(), ")");
    };
    untilDeadline_ = frame_ + FramesFor(seconds, dt_);
    current_ = c;
    return ScriptResult::Ok();
  }
  if (n == "tap") {
    Object* o = UiDriver::Find(arg(0));
    if (!o) return ScriptResult::StepFailed(Str("no widget at ", arg(0)));
    Vector2 at;
    std::string why;
    if (!UiDriver::CanTap(o, at, why)) return ScriptResult::StepFailed(why);
    input_.Tap(at);
    // Holds the next command back until the queued input has been polled, so it sees the screen
    // after the tap.
    drainInput_ = true;
    return ScriptResult::Ok();
  }
  if (n == "swipe") {
    // The fractions are scaled by the screen size at the moment the step starts: 0.5 on a width of
    // 800 is 400.
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const Vector2 from(static_cast<float>(Number(arg(0))) * w, static_cast<float>(Number(arg(1))) * h);
    const Vector2 to(static_cast<float>(Number(arg(2))) * w, static_cast<float>(Number(arg(3))) * h);
    // At least one frame, so a swipe of 0 s still has a step to play.
    input_.Swipe(from, to, static_cast<int>(std::max<long long>(1, FramesFor(Number(arg(4)), dt_))));
    drainInput_ = true;
    return ScriptResult::Ok();
  }
  if (n == "key") {
    input_.PressKey(*ScriptKey(arg(0)));
    drainInput_ = true;
    return ScriptResult::Ok();
  }
  if (n == "type") {
    // Into the text field that has focus (tap it first), as a keyboard would type it.
    input_.Type(c.Rest(0));
    drainInput_ = true;
    return ScriptResult::Ok();
  }
  if (n == "expect-setting") {
    const std::string want = c.Rest(1);
    SettingsStore& store = SettingsStore::Default();
    std::string found = "(absent)";
    if (store.HasKey(arg(0))) {
      // "\x01" stands in as a default that marks a value not readable as text. Getting it back for
      // a key that exists leads to GetInt, so a stored 3 compares as "3".
      const std::string text = store.GetString(arg(0), "\x01");
      found = text == "\x01" ? Str(store.GetInt(arg(0))) : text;
    }
    if (found == want) return ScriptResult::Ok();
    return ScriptResult::CheckFailed(Str("the setting ", arg(0), " is ", found == "(absent)" ? found : Script::Quote(found),
                                         ", expected ", Script::Quote(want)));
  }
  if (n == "expect-shown" || n == "expect-hidden") {
    const std::string state = ShownState(arg(0));
    const bool shown = state == "shown";
    // One comparison serves both commands: they agree when the widget is shown and expect-shown
    // asked, or neither is so. A missing widget therefore satisfies expect-hidden.
    if (shown == (n == "expect-shown")) return ScriptResult::Ok();
    return ScriptResult::CheckFailed(Str(arg(0), " is ", state));
  }
  if (n == "expect-text") {
    const std::string want = c.Rest(1);
    Object* o = UiDriver::Find(arg(0));
    // A missing widget is a failed check here (status 4), whereas for tap it is a step that could
    // not be done (status 3).
    if (!o) return ScriptResult::CheckFailed(Str("no widget at ", arg(0)));
    std::string found;
    if (!UiDump::ReadText(o, found)) return ScriptResult::CheckFailed(Str(arg(0), " has no text"));
    if (found == want) return ScriptResult::Ok();
    return ScriptResult::CheckFailed(Str(arg(0), " reads ", Script::Quote(found), ", expected ", Script::Quote(want)));
  }
  if (n == "screenshot") {
    if (!screenshot) return ScriptResult::StepFailed("this run draws no pictures");
    std::string error;
    if (!screenshot(arg(0), error)) return ScriptResult::StepFailed(error);
    Log::Line(Str("screenshot written to ", arg(0)));
    return ScriptResult::Ok();
  }
  if (n == "dump-ui") {
    std::cout << UiDump::Text() << std::flush;
    return ScriptResult::Ok();
  }
  if (n == "log") {
    Log::Line(c.Rest(0));
    return ScriptResult::Ok();
  }
  if (n == "quit") {
    // Commands still queued are not started, as the loop in BeforeFrame stops once the run is
    // finished.
    Finish();
    return ScriptResult::Ok();
  }
  // Reached after all the built-in names, in the same order of preference as in Parse. A spec
  // without a run function ends in the error below.
  if (const ScriptCommandSpec* spec = ScriptCommands::Find(n); spec && spec->run) return spec->run(c);
  return ScriptResult::StepFailed(Str("no command named '", n, "'"));
}

}  // namespace engine
