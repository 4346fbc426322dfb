/*
 * Registers the game's identity, its two options and its first scene with the engine during static
 * initialisation, and answers later questions from the engine's parsed options.
 */
#include "game/common/game_options.h"

#include "engine/app/app.h"
#include "engine/core/app_identity.h"
#include "engine/core/paths.h"

namespace game {
namespace {
constexpr const char* kBot = "--bot";
constexpr const char* kHost = "--host";

// The variable exists only for its initialiser's side effects, which run before main.
[[maybe_unused]] const bool kRegistered = [] {
  engine::AppIdentity::Set({"hoopflick", "Hoop Flick", "Hoop Flick: flick the ball into the hoop.", HOOPFLICK_VERSION});
  // The ball catalogue tells the game's data/ folder from any other.
  engine::Paths::SetContentMarker("balls.json");
  engine::App::AddFlag(kBot, "Let the game play by itself: with --scene the court shoots, without it a bot plays through the screens");
  engine::App::AddOption(kHost, "Host activity: null (default) or dev", "null", {"null", "dev"});
  engine::App::SetFirstScene("LogoScene");
  return true;
}();
}  // namespace

// The scene test splits one flag in two: Bot() and PlayerBot() are never both true.
bool GameOptions::Bot() { return engine::App::Options().Flag(kBot) && !engine::App::Options().scene.empty(); }
bool GameOptions::PlayerBot() { return engine::App::Options().Flag(kBot) && engine::App::Options().scene.empty(); }
std::string GameOptions::Host() { return engine::App::Options().Value(kHost); }

}  // namespace game
