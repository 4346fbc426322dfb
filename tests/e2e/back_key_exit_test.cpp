// The back key on the start screen ends the whole program the way the desktop ends it: exit
// status 0, the run stopped at once, the saves intact. The app runs headless on a scripted
// backend, as the real main loop. A script whose last step is that back key ends with 0 too;
// one with steps left names the quit as the cause, not --frames.
#include <gtest/gtest.h>

#include <fstream>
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

struct QuitCase {
  const char* name;
  const char* script;
  int status;
  const char* says;  ///< in the error output ("" for none)
};

TEST(BackKey, AScriptThatLeavesTheProgramEndsByItsLastStep) {
  const QuitCase cases[] = {
      {"the back key is the last step", "wait-until Canvas/Design/PlayBtn 8\nkey escape\n", 0, ""},
      {"steps after the back key", "wait-until Canvas/Design/PlayBtn 8\nkey escape\nwait 1\ntap Canvas/Design/PlayBtn\n", 3,
       "quit.txt: the program quit by itself at frame"},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::ScratchSaves saves("back_key_script");
    const std::string script = (saves.Dir() / "quit.txt").string();
    std::ofstream(script) << c.script;
    std::vector<std::string> args = {"hoopflick", "--headless", "--scene", "StartScene", "--frames", "600",
                                     "--data-dir", saves.Dir().string(), "--script", script};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStderr();
    const int status = engine::App::Main(static_cast<int>(argv.size()), argv.data());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, c.status) << err;
    EXPECT_EQ(err.find("--frames"), std::string::npos) << err;
    if (*c.says) {
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
      EXPECT_NE(err.find("line 2: key escape"), std::string::npos) << "the step the quit cut short: " << err;
      EXPECT_NE(err.find("next: line 3: wait 1"), std::string::npos) << err;
    } else {
      EXPECT_EQ(err.find("before the script was done"), std::string::npos) << err;
    }
    engine::SettingsStore::CloseDefault();
  }
}

}  // namespace
