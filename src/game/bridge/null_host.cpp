/*
 * Ends the app on exitGame, whatever its arguments, and logs any other request; settings are
 * flushed before Quit, even when no engine is current.
 */
#include "game/bridge/null_host.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace game {

void NullHost::Call(std::string_view method, const std::vector<HostArg>& args) {
  if (method == "exitGame") {
    engine::Log::Line("host: exitGame: leaving");
    engine::SettingsStore::Default().Flush();
    if (engine::Engine* e = engine::Engine::Current()) e->Quit();
    return;
  }
  engine::Log::Line(engine::Str("host: dropped ", Describe(method, args)));
}

}  // namespace game
