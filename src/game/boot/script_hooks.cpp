/*
 * Connects the game to the engine's scripts, recordings and state comparison. A script command
 * goes through DeliverHostAnswer or MoveClock, which note the event for the recording and then
 * carry it out; in a replay the channel of the same name reads the noted text back and carries it
 * out without noting it. The hashers feed score ledgers and ball positions of the active scene
 * into the compared state. Registration happens during static initialization, and the clock is
 * pinned and set later, in a startup hook.
 */
#include "game/boot/script_hooks.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/app/app.h"
#include "engine/app/replay.h"
#include "engine/app/script.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/clock/wall_clock.h"
#include "game/common/options/game_options.h"
#include "game/common/saves/settings_text.h"
#include "game/modes/practice_scoring.h"
#include "game/modes/single_model_controller.h"
#include "game/scoring/game_player.h"
#include "game/shot/ball_core.h"
#include "game/shot/shoot_base.h"

namespace game {
namespace {

// Accepts a letter followed by letters, digits or underscores. As a space is refused, the first
// space in a recorded "METHOD TEXT" surely ends the method.
bool IsMethodName(std::string_view s) {
  // The cast matters: isalpha is undefined for a negative char, which a non-ASCII byte can be.
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s.front()))) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// The farthest one move takes the clock, either way: about 317 years.
constexpr long long kMaxClockMove = 10'000'000'000LL;

// "+S"/"-S" seconds, or a local time text: how far the clock moves. nullopt when it reads as
// neither, or moves it farther than kMaxClockMove.
std::optional<std::chrono::seconds> ClockMove(const engine::ScriptCommand& c) {
  const std::string text = c.Rest(0);
  // The sign alone decides the reading: with one the text is an offset, without one it must be a
  // time.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    double s = 0;
    // Only the plus is cut off, so "+90" is read as "90" while "-90" keeps its sign. The bound is
    // checked before rounding, which keeps the result well inside a long long.
    if (!engine::ParseScriptNumber(text.front() == '+' ? text.substr(1) : text, s) ||
        std::abs(s) > static_cast<double>(kMaxClockMove))
      return std::nullopt;
    // Rounds to whole seconds, halves away from zero: "+1.5" moves 2 seconds on and "-1.5" moves 2
    // back.
    return std::chrono::seconds(static_cast<long long>(std::llround(s)));
  }
  const auto to = SettingsText::ParseTime(text);
  if (!to) return std::nullopt;
  // A time becomes the distance from the current clock, so the same text gives another move once
  // the clock has moved: for 12:00:10 it is 10 seconds at 12:00:00 and 5 at 12:00:05.
  const std::chrono::seconds by = *to - WallClock::Now();
  if (by.count() < -kMaxClockMove || by.count() > kMaxClockMove) return std::nullopt;
  return by;
}

// A recorded clock move: whole seconds as MoveClock notes them, within the script's bound.
std::optional<std::chrono::seconds> NotedClockMove(std::string_view text) {
  long long s = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
  // The whole text must be the number: "12x" stops before the x and is refused, as is a value too
  // large for a long long. from_chars takes a minus but no plus, which fits the plain count
  // MoveClock writes.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || s < -kMaxClockMove || s > kMaxClockMove)
    return std::nullopt;
  return std::chrono::seconds(s);
}

// The step shared by live answers and replayed ones. It notes nothing itself, so a replayed answer
// is not noted a second time; without a host bridge the answer is dropped with a log line.
void ApplyHostAnswer(std::string_view method, std::string_view text) {
  if (GameSDKManager::share) {
    GameSDKManager::share->OnMessage(method, text);
  } else {
    engine::Log::Line(engine::Str("host ", method, ": no host bridge in this scene"));
  }
}

void HashLedger(engine::StateHasher& h) {
  engine::Scene* scene = engine::SceneManager::Get().ActiveScene();
  if (!scene) return;
  // Ledgers are gathered first, practice scorers before single-game controllers, so that both
  // kinds go through the same list of fields below. The pointers refer to players owned by those
  // components and are used only within this call.
  std::vector<const GamePlayer*> ledgers;
  for (PracticeScoring* s : scene->FindComponents<PracticeScoring>(true)) ledgers.push_back(&s->Player());
  for (SingleModelController* c : scene->FindComponents<SingleModelController>(true)) ledgers.push_back(&c->Player());
  for (const GamePlayer* ledger : ledgers) {
    const GamePlayer& p = *ledger;
    h.Add("score", p.Score());
    h.Add("factor", p.ScoreFactor());
    h.Add("energy", p.Energy());
    h.Add("fire", p.EnergyBonus() ? 1 : 0);
    h.Add("shots", p.Shots());
    h.Add("goals", p.Goals());
    h.Add("clear", p.ClearGoals());
    h.Add("hoop", p.HoopGoals());
    h.Add("combs", p.MaxCombs());
    // Every bonus goes in under the same name, so the entries differ only by their order in
    // hoopBonus.
    for (int b : p.hoopBonus) h.Add("bonus", b);
  }
}

// Adds three coordinates for each ball, in the order the scene lists them; without an active scene
// it adds nothing.
void HashBalls(engine::StateHasher& h) {
  engine::Scene* scene = engine::SceneManager::Get().ActiveScene();
  if (!scene) return;
  for (BallCore* ball : scene->FindComponents<BallCore>(true)) {
    const engine::Vector3 p = ball->GetObject()->Position();
    h.Add("x", p.x);
    h.Add("y", p.y);
    h.Add("z", p.z);
  }
}

[[maybe_unused]] const bool kRegistered = [] {
  engine::ScriptCommands::Register(
      "host", {"host METHOD TEXT",
               [](const engine::ScriptCommand& c) {
                 // Missing arguments count as an empty name and are refused, which is what lets
                 // the run step below read args[0] unchecked.
                 return IsMethodName(c.args.empty() ? "" : c.args[0])
                            ? std::string()
                            : engine::Str("'", c.args.empty() ? "" : c.args[0], "' is not a method name");
               },
               [](const engine::ScriptCommand& c) {
                 ScriptHooks::DeliverHostAnswer(c.args[0], c.Rest(1));
                 return engine::ScriptResult::Ok();
               }});
  engine::ScriptCommands::Register(
      "clock", {"clock +S | clock \"yyyy-MM-dd HH:mm:ss\"",
                [](const engine::ScriptCommand& c) {
                  return ClockMove(c) ? std::string()
                                      : engine::Str("'", c.Rest(0), "' is neither +seconds nor a \"yyyy-MM-dd HH:mm:ss\" time",
                                                    " within ", kMaxClockMove, " seconds of now");
                },
                [](const engine::ScriptCommand& c) {
                  // A time text is checked against the clock of the moment the script was read;
                  // by now an earlier line may have moved it.
                  const auto by = ClockMove(c);
                  // The check passed when the script was read, but the distance is worked out anew
                  // here and may now exceed the bound.
                  if (!by)
                    return engine::ScriptResult::StepFailed(
                        engine::Str("'", c.Rest(0), "' would move the clock more than ", kMaxClockMove, " seconds"));
                  ScriptHooks::MoveClock(*by);
                  engine::Log::Line(engine::Str("clock now ", SettingsText::FormatTime(WallClock::Now())));
                  return engine::ScriptResult::Ok();
                }});
  engine::Replay::AddChannel(
      "host",
      [](const std::string& text) {
        const std::size_t space = text.find(' ');
        // Splits at the first space only: "OnName a b" gives the method "OnName" and the text "a
        // b". Without a space the whole text is the method and the answer is empty.
        ApplyHostAnswer(std::string_view(text).substr(0, space),
                        space == std::string::npos ? std::string_view() : std::string_view(text).substr(space + 1));
      },
      [](const std::string& text) {
        const std::string_view method = std::string_view(text).substr(0, text.find(' '));
        return IsMethodName(method) ? std::string() : engine::Str("'", method, "' is not a method name");
      });
  engine::Replay::AddChannel(
      "clock",
      [](const std::string& text) {
        // Advances the clock directly instead of through MoveClock, which would note the move
        // again.
        if (const auto by = NotedClockMove(text)) WallClock::Advance(*by);
      },
      [](const std::string& text) {
        return NotedClockMove(text) ? std::string()
                                    : engine::Str("'", text, "' is not whole seconds from ", -kMaxClockMove, " to ",
                                                  kMaxClockMove);
      });
  engine::StateHash::Add("ledger", &HashLedger);
  engine::StateHash::Add("balls", &HashBalls);
  engine::App::AddStartupHook([] {
    // Without a recorded start the clock is left unpinned.
    if (const auto start = engine::Replay::ClockStart())
      WallClock::Pin(WallClock::TimePoint(std::chrono::seconds(*start)));
    // After the pin, so a recorded run and its replay move the same clock by the same offset.
    if (const auto now = GameOptions::StartTime()) WallClock::Set(*now);
  });
  return true;
}();

}  // namespace

void ScriptHooks::DeliverHostAnswer(std::string_view method, std::string_view text) {
  // Noted before it is applied, so anything noted while the answer is handled comes later in the
  // recording. The space is written even for an empty text, and the channel reads that back as
  // empty.
  engine::Replay::Note("host", engine::Str(method, " ", text));
  ApplyHostAnswer(method, text);
}

void ScriptHooks::MoveClock(std::chrono::seconds by) {
  // Kept as a bare count of seconds, the form NotedClockMove reads: an hour on is "3600", 90
  // seconds back is "-90".
  engine::Replay::Note("clock", engine::Str(by.count()));
  WallClock::Advance(by);
}

}  // namespace game
