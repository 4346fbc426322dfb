// The back key on the start screen ends the whole program the way the desktop ends it: exit
// status 0, the run stopped at once, the saves intact. The app runs headless on a scripted
// backend, as the real main loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/store/settings_store.h"
#include "support/scratch_saves.h"

namespace {

TEST(BackKey, OnTheStartScreenEndsTheProgramWithStatus0AndTheSavesKept) {
  test_support::ScratchSaves saves("back_key");
  engine::SettingsStore::Default().SetInt("Coin_Count", 1234);
  engine::SettingsStore::CloseDefault();

  engine::ScriptedInput script;
  script.Idle(20);
  script.PressKey(engine::Key::Back);
  script.Idle(500);
  engine::Input::SetBackend(&script);
  const std::string dir = saves.Dir().string();
  std::vector<std::string> args = {"hoopflick", "--headless", "--scene", "StartScene", "--frames", "600",
                                   "--data-dir", dir};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  const int status = engine::App::Main(static_cast<int>(argv.size()), argv.data());
  engine::Input::SetBackend(nullptr);

  EXPECT_EQ(status, 0);
  EXPECT_GT(script.Pending(), 400u) << "the run stopped at the back key, not at --frames";
  engine::SettingsStore::CloseDefault();
  auto store = engine::SettingsStore::Open(saves.Dir() / "settings.db");
  EXPECT_EQ(store->GetInt("Coin_Count"), 1234);
}

}  // namespace
