/*
 * Names the board of a finished game and, when HOOPFLICK_NET_HOST is on, passes finished games to
 * the running net host. The finish handlers work out board and score, then Send asks the replay
 * for a snapshot, whose text is queued with them once it arrives. The handlers are subscribed from
 * a startup hook, while the script commands are registered during static initialization. Without
 * the switch only the two board-name functions remain.
 */
#include "game/boot/online_games.h"

#include "engine/app/app.h"
#include "engine/app/replay.h"
#include "engine/app/script.h"
#include "engine/core/log.h"
#include <thread>
#include "game/bridge/game_sdk_manager.h"
#include "game/modes/single_model_controller.h"
#include "game/versus/classic_model_controller.h"
#if HOOPFLICK_NET_HOST
#include "game/bridge/net_host.h"
#endif

namespace game {

std::string OnlineGames::SingleBoard(const std::string& mode, int level) {
  // A level above 0 replaces the mode's name: ("ARCADE", 3) gives "LEVEL-3", ("ARCADE", 0) gives
  // "ARCADE".
  return level > 0 ? "LEVEL-" + std::to_string(level) : mode;
}

std::string OnlineGames::ClassicBoard(int venue) { return "CLASSIC-" + std::to_string(venue); }

#if HOOPFLICK_NET_HOST
namespace {
void Send(std::string board, int score) {
  if (!NetHost::Current()) return;
  // The recording must end where the game's state is whole: after this frame.
  engine::Replay::Snapshot([board = std::move(board), score](std::string text) {
    // Looked up again because the text comes after the frame, when the host seen above may be
    // gone.
    if (NetHost* net = NetHost::Current()) net->Queue(board, score, text);
  });
}

void OnSingleFinished(SingleType type, int score, int /*coins*/, int /*record*/) {
  int level = 0;
  // Outside level mode the level stays 0, so the board falls back to the mode's name even if a
  // level is still set.
  if (const SingleModelController* c = SingleModelController::Current(); c && c->_isLevelMode && c->_currentLevel)
    level = c->_currentLevel->id;
  Send(OnlineGames::SingleBoard(SingleTypeName(type), level), score);
}

void OnClassicOver(bool /*won*/, int /*coins*/) {
  // The cast gives null when the shared controller is missing or of another kind, and then nothing
  // is sent.
  if (const auto* c = dynamic_cast<const ClassicModelController*>(GameController::share))
    Send(OnlineGames::ClassicBoard(c->Venue()), c->Player().Score());
}

// The script's pause for the server: up to `seconds` of real time between two frames, until the
// net host has sent what waits and heard every verdict. For tests of the whole path; play never
// waits for the server.
engine::ScriptResult WaitOnline(double seconds) {
  NetHost* net = NetHost::Current();
  if (!net) return engine::ScriptResult::StepFailed("online-wait: the game has no server (--host net --server URL)");
  // A steady clock, so the script's own "clock" moves cannot stretch or cut the wait.
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  net->Update();
  while (!net->Idle() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    net->Update();
    // No frame passes during the wait, so answers posted meanwhile are run here by hand.
    if (GameSDKManager::share) GameSDKManager::share->RunPostedAnswers();
  }
  // Covers the case where the first update already left the host idle and the loop body did not
  // run.
  if (GameSDKManager::share) GameSDKManager::share->RunPostedAnswers();
  engine::Log::Line(engine::Str("online-wait: ", net->Online() ? "online" : "offline", ", ", net->Pending(),
                                " games waiting, last verdict \"", net->VerdictLine(), "\""));
  if (!net->Idle()) return engine::ScriptResult::StepFailed(engine::Str("online-wait: the server was not done in ", seconds, " s"));
  return engine::ScriptResult::Ok();
}

[[maybe_unused]] const bool kRegistered = [] {
  engine::ScriptCommands::Register(
      "online-wait", {"online-wait SECONDS",
                      [](const engine::ScriptCommand& c) {
                        // atof gives 0 for text that is no number, so "abc" is refused along with
                        // 0 and negatives.
                        return c.args.size() == 1 && std::atof(c.args[0].c_str()) > 0 ? std::string()
                                                                                       : std::string("online-wait takes seconds above 0");
                      },
                      [](const engine::ScriptCommand& c) { return WaitOnline(std::atof(c.args[0].c_str())); }});
  engine::ScriptCommands::Register(
      "friend", {"friend CODE",
                 [](const engine::ScriptCommand& c) { return c.args.empty() ? std::string("friend takes a friend code") : std::string(); },
                 [](const engine::ScriptCommand& c) {
                   // As the player enters the code in the settings panel.
                   if (GameSDKManager::share) GameSDKManager::share->LinkFriend(c.Rest(0));
                   return engine::ScriptResult::Ok();
                 }});
  // Subscribing waits for startup because the events are statics of other source files, whose
  // construction order against this initializer is not fixed.
  engine::App::AddStartupHook([] {
    SingleModelController::EventGameFinished.Subscribe(&OnSingleFinished);
    ClassicModelController::EventClassicOver.Subscribe(&OnClassicOver);
  });
  return true;
}();
}  // namespace
#endif

}  // namespace game
