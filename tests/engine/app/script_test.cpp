// The script language: what reads, what does not (with its line), and what each command does
// to a real UI between real frames, down to the status a run ends with.
#include "engine/app/script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/script_runner.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "support/scratch_saves.h"

namespace {

using engine::Script;
using engine::ScriptError;
using engine::ScriptStatus;

// A command of the program's own, checked when the script is read.
[[maybe_unused]] const bool kRegistered = [] {
  // This runs during static initialization, so `say` is registered before a test parses anything.
  // The first lambda is the check made at parse time: an empty string accepts the line, and other
  // text becomes the error. The second lambda carries the step out. For `say to you`, args[0] is
  // "to" and Rest(1) is "you".
  engine::ScriptCommands::Register(
      "say", {"say WORD TEXT",
              [](const engine::ScriptCommand& c) { return c.args.empty() || c.args[0] != "to" ? "say starts with 'to'" : ""; },
              [](const engine::ScriptCommand& c) {
                // Gives the status tests a registered command that fails on request, so its own
                // message can be followed through to the runner.
                if (c.Rest(1) == "fail") return engine::ScriptResult::StepFailed("asked to fail");
                engine::Log::Line("said " + c.Rest(1));
                return engine::ScriptResult::Ok();
              }});
  return true;
}();

// Good and bad lines alternate in one script, which shows that parsing goes on after an error and
// collects them all, each with its own line number, while still returning no script.
TEST(ScriptParse, EveryBadLineIsReportedWithItsLineBeforeAnythingRuns) {
  struct Case {
    const char* line;
    const char* says;
  };
  // The order of the rows matters, since the expected line number is worked out from a row's
  // index. A new row needs no other change unless it is one that reads without error.
  const Case cases[] = {
      {"bogus 1", "unknown command 'bogus'"},
      {"wait", "wait takes 1 argument, not 0"},
      {"wait soon", "'soon' is not a number"},
      {"wait -1", "seconds must be from 0"},
      {"wait-until Canvas/A 1 2", "wait-until takes 1 or 2 arguments, not 3"},
      {"wait-until Canvas/A later", "'later' is not a number"},
      {"wait-text Canvas/A later Done", "'later' is not a number"},
      {"wait-text Canvas/A 1", "wait-text takes 3 or more arguments, not 2"},
      {"tap", "tap takes 1 argument, not 0"},
      {"tap /Canvas/A", "is not a widget path"},
      {"tap Canvas//A", "is not a widget path"},
      {"swipe 0.5 0.1 0.5", "swipe takes 5 arguments, not 3"},
      {"swipe 0.5 0.1 1.5 0.3 0.2", "X1 must be from 0 to 1"},
      {"swipe 0.5 0.1 0.5 0.3 0", "seconds must be from"},  // zero is allowed: one frame
      {"key f13", "no key named 'f13'"},
      {"expect-setting Coin", "expect-setting takes 2 or more arguments, not 1"},
      {"expect-text Canvas/A", "expect-text takes 2 or more arguments, not 1"},
      {"expect-shown", "expect-shown takes 1 argument"},
      {"screenshot shot.jpg", "does not end in .png"},
      {"log \"open", "the quote at column 5 is not closed"},
      {"log \"a\"b", "runs into 'b'"},
      {"quit now", "quit takes 0 arguments, not 1"},
      {"say hello", "say starts with 'to'"},
  };
  std::string text = "# a script with one bad line after each good one\n";
  for (const Case& c : cases) text += std::string("wait 1\n") + c.line + "\n";
  std::vector<ScriptError> errors;
  EXPECT_FALSE(Script::Parse(text, errors));
  const std::size_t expected = std::size(cases) - 1;  // the zero-second swipe reads
  ASSERT_EQ(errors.size(), expected);
  std::size_t e = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The zero-second swipe gives no error but still takes up two lines of the script, so `i`
    // moves on while `e` stays at the next error to compare.
    if (std::string(cases[i].line) == "swipe 0.5 0.1 0.5 0.3 0") continue;
    const int line = static_cast<int>(2 + 2 * i + 1);
    EXPECT_EQ(errors[e].line, line) << cases[i].line;
    EXPECT_NE(errors[e].message.find(cases[i].says), std::string::npos)
        << cases[i].line << " gave: " << errors[e].message;
    ++e;
  }
}

TEST(ScriptParse, WordsQuotesCommentsAndTheRestOfALine) {
  std::vector<ScriptError> errors;
  const auto script = Script::Parse(
      "  # nothing here\n"
      "\n"
      "log   two  spaces kept  # but not the comment\n"
      "expect-text Canvas/A \"say \\\"hi\\\"  twice\"\n"
      "expect-setting Name Ann#1\n"
      "swipe 0.5 0.1 0.5 0.3 0.25\n"
      "say to the   world\n",
      errors);
  ASSERT_TRUE(script) << errors.front().message;
  const auto& c = script->Commands();
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].line, 3);
  // Rest(0) is the text from the first argument on, not the words joined again: the double space
  // inside survives, while the spaces before the first word and before the comment are dropped.
  EXPECT_EQ(c[0].Rest(0), "two  spaces kept");
  EXPECT_EQ(c[1].args[0], "Canvas/A");
  // The quotes are taken off and \" becomes a plain quote, with the double space inside the quotes
  // kept.
  EXPECT_EQ(c[1].Rest(1), "say \"hi\"  twice");
  EXPECT_EQ(c[2].Rest(1), "Ann#1") << "a # inside a word is text";
  EXPECT_EQ(c[3].args.size(), 5u);
  EXPECT_EQ(c[4].Rest(1), "the   world");
  EXPECT_FALSE(script->NeedsPictures());
  EXPECT_TRUE(Script::Parse("screenshot a.png", errors)->NeedsPictures());

  std::vector<std::string> words;
  std::vector<std::size_t> starts;
  std::size_t end = 0;
  std::string why;
  // The sample holds spaces, quotes and a backslash, the characters that would split or end a word
  // if Quote left them bare. Reading it back must give one word equal to the original.
  ASSERT_TRUE(Script::SplitWords(Script::Quote("a \"b\" \\ c"), words, starts, end, why));
  EXPECT_EQ(words, std::vector<std::string>{"a \"b\" \\ c"}) << "Quote gives back what SplitWords reads";
}

TEST(ScriptParse, AFileThatIsNoScriptIsOneErrorSayingWhy) {
  // The process id in the name keeps test processes running at the same time from writing to or
  // removing each other's folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("script_files_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The newline and `wait 1` are 7 bytes, so this file is exactly kMaxBytes long and must still
  // load. The next one is a single byte longer and must be refused.
  std::ofstream(dir / "full.txt") << std::string(Script::kMaxBytes - 7, '#') << "\nwait 1";
  std::ofstream(dir / "over.txt") << std::string(Script::kMaxBytes, '#') << "\n";
  struct Case {
    std::string file;
    const char* says;  // "" reads
  };
  const Case cases[] = {
      {(dir / "full.txt").string(), ""},
      {(dir / "over.txt").string(), "it is larger than 1 MiB"},
      {dir.string(), "it is a directory"},  // read as an empty script, it ran nothing with status 0
      {"/dev/zero", "it is a device"},
      {"/no/such/script.txt", "No such file"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptError> errors;
    const auto script = Script::Load(c.file, errors);
    // An empty `says` marks the file that must load. Its long run of # is a comment, which leaves
    // `wait 1` as the one command.
    if (!*c.says) {
      ASSERT_TRUE(script) << c.file << ": " << errors.front().message;
      EXPECT_EQ(script->Commands().size(), 1u);
      continue;
    }
    EXPECT_FALSE(script) << c.file;
    ASSERT_EQ(errors.size(), 1u) << c.file;
    EXPECT_EQ(errors[0].line, 0);
    EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << c.file << " gave: " << errors[0].message;
  }
  std::filesystem::remove_all(dir);
}

// ---- running ----

// Counts what reaches the game: back presses, and where the pointer went down and up.
class InputWatch : public engine::Component {
 public:
  int backs = 0;
  engine::Vector2 down{-1}, up{-1};
  // -1 means that no press or release has been seen yet.
  long long downFrame = -1, upFrame = -1;
  // A later press overwrites an earlier one. After a script that taps and then swipes, the
  // positions and frames are those of the swipe, while `backs` keeps adding up.
  void Update() override {
    if (engine::Input::BackPressed()) ++backs;
    if (engine::Input::PointerDown()) {
      down = engine::Input::PointerPosition();
      downFrame = engine::Time::FrameCount();
    }
    if (engine::Input::PointerUp()) {
      up = engine::Input::PointerPosition();
      upFrame = engine::Time::FrameCount();
    }
  }
};

// A screen of 640 x 960 pixels: "Go" opens a panel; "Hidden", "Off" (not interactable) and
// "Under" (under a picture that takes taps) cannot be tapped.
struct ScriptRun : ::testing::Test {
  // Members are built in this order and destroyed in reverse. The scratch saves are there before
  // the engine and outlast it, and `input` has to come before `runner`, which is built from its
  // script.
  test_support::ScratchSaves saves{"script_run"};
  engine::Engine engine;
  engine::ScriptInput input;
  engine::ScriptRunner runner{input.script, 1.0 / 60.0};
  InputWatch* watch = nullptr;
  int clicks = 0;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Screen::SetSize(641, 961);
    engine::Screen::SetSize(640, 960);
    // The backend is a pointer to a member of this fixture, so TearDown takes it out again before
    // the member is destroyed.
    engine::Input::SetBackend(&input);
    // The scene's builder is empty because SetUp fills the scene itself and needs to keep pointers
    // to what it makes.
    engine::SceneManager::Register("script-test", [](engine::Scene&) {});
    engine.Scenes().LoadSceneNow("script-test");
    engine::Scene& scene = *engine.Scenes().ActiveScene();
    namespace ui = engine::ui;
    engine::Object* root = ui::CreateCanvas(scene)->GetObject();
    ui::CreateEventSystem(scene);
    watch = root->AddComponent<InputWatch>();
    // The buttons are 80 high and placed 150 apart, at 300, 150, 0 and -150, so they do not
    // overlap and only the picture placed over "Under" gets in the way of a tap.
    auto place = [](engine::Component* c, float y) {
      ui::RectTransform::Of(c->GetObject())->SetAnchoredPosition({0, y});
    };
    ui::Button* go = ui::CreateButton(root, "Go", "Go", {200, 80}, engine::Color::White(), 30);
    place(go, 300);
    engine::Object* panel = ui::CreateUIObject(root, "Panel");
    ui::CreateText(panel, "Label", "Opened", 30, {300, 60}, engine::Color::White());
    // Only the panel is switched off; its label stays active itself. That is why a wait on the
    // label reports Canvas/Panel as the inactive one.
    panel->SetActive(false);
    go->onClick.Subscribe([this, panel] {
      ++clicks;
      panel->SetActive(true);
    });
    ui::Button* hidden = ui::CreateButton(root, "Hidden", "H", {200, 80}, engine::Color::White(), 30);
    place(hidden, 150);
    hidden->GetObject()->SetActive(false);
    ui::Button* off = ui::CreateButton(root, "Off", "Off", {200, 80}, engine::Color::White(), 30);
    place(off, 0);
    off->SetInteractable(false);
    ui::Button* under = ui::CreateButton(root, "Under", "U", {200, 80}, engine::Color::White(), 30);
    place(under, -150);
    // The picture is made after "Under", at the same position and larger (300 x 120 against 200 x
    // 80), so it lies over the button and takes the tap.
    place(ui::CreateImage(root, "Cover", {300, 120}, {}, engine::Color::White()), -150);
    // One setting is a number and one is text with a space in it. expect-setting compares both as
    // text, so the number 4 matches the word "4".
    engine::SettingsStore::Default().SetInt("Coins", 4);
    engine::SettingsStore::Default().SetString("Name", "Ann Lee");
  }
  void TearDown() override { engine::Input::SetBackend(nullptr); }

  // Runs a script to its end (at most `maxFrames`); the frames it took.
  int Run(const std::string& text, int maxFrames = 2000) {
    std::vector<ScriptError> errors;
    const auto script = Script::Parse(text, errors);
    EXPECT_TRUE(script) << (errors.empty() ? "" : errors[0].message);
    // -1 cannot be mistaken for a frame count, and the runner is not given a script that did not
    // parse.
    if (!script) return -1;
    runner.Load(*script, "test.txt");
    int frames = 0;
    for (; frames < maxFrames; ++frames) {
      runner.BeforeFrame();
      // The runner acts before the frame, and the end is checked in between, so only frames that
      // really ran are counted. A script whose steps need no frame returns 0.
      if (runner.Finished()) break;
      engine.Frame(1.0 / 60.0);
    }
    return frames;
  }
};

TEST_F(ScriptRun, EveryCommandDoesWhatItSays) {
  // Capturing starts before the run because dump-ui writes to standard output; the other results
  // are read from the log and the fixture.
  testing::internal::CaptureStdout();
  const int frames = Run(
      "expect-hidden Canvas/Panel\n"
      "expect-hidden Canvas/NoSuchThing\n"
      "tap Canvas/Go\n"
      "wait-until Canvas/Panel 1\n"
      "expect-shown Canvas/Panel\n"
      "expect-text Canvas/Panel/Label Opened\n"
      "expect-text Canvas/Go Go\n"
      "expect-setting Coins 4\n"
      "expect-setting Name Ann Lee\n"
      "key escape\n"
      "swipe 0.1 0.1 0.9 0.9 0.25\n"
      "wait 0.5\n"
      "log all   done\n"
      "say to you\n"
      "dump-ui\n");
  const std::string dump = testing::internal::GetCapturedStdout();
  EXPECT_EQ(runner.Status(), ScriptStatus::Ok) << runner.Message();
  EXPECT_EQ(clicks, 1);
  // `key escape` reaches the game as a back press.
  EXPECT_EQ(watch->backs, 1);
  // Swipe coordinates are fractions of the 640 x 960 screen: 0.1 gives 64 and 96, and 0.9 gives
  // 576 and 864.
  EXPECT_EQ(watch->down, engine::Vector2(64, 96));
  EXPECT_EQ(watch->up, engine::Vector2(576, 864));
  EXPECT_EQ(watch->upFrame - watch->downFrame, 16) << "15 frames of drag (0.25 s), then the release";
  // tap 2 frames, key 1, swipe 17, wait 30
  EXPECT_EQ(frames, 2 + 1 + 17 + 30);
  EXPECT_TRUE(engine::Log::TailContains("all   done"));
  EXPECT_TRUE(engine::Log::TailContains("said you"));
  // A dump line is indented by two spaces for each level, then has the path, the kind, the text in
  // quotes, and "tap" only where a tap would get through. The label inside the panel is a level
  // deeper and so starts with four.
  EXPECT_NE(dump.find("  Canvas/Go  Button \"Go\"  tap\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("  Canvas/Off  Button \"Off\"\n"), std::string::npos) << "not interactable: no tap";
  EXPECT_NE(dump.find("  Canvas/Under  Button \"U\"\n"), std::string::npos) << "covered: no tap";
  EXPECT_EQ(dump.find("Canvas/Hidden"), std::string::npos) << "hidden widgets are left out";
  EXPECT_NE(dump.find("    Canvas/Panel/Label  Text \"Opened\"\n"), std::string::npos) << dump;
}

TEST_F(ScriptRun, AStepThatCannotBeDoneEndsWithStatus3AndAChecKThatFailsWith4) {
  struct Case {
    const char* script;
    ScriptStatus status;
    const char* says;
  };
  // The rows run in order on one UI, so those that need the panel hidden must come before the tap
  // on "Go". The last two rows show the patterns of wait-text: the button reads "Go", so `Stop |
  // G` fails because G has to match the whole text, while `Stop | G*` passes on its second choice.
  const Case cases[] = {
      {"tap Canvas/Hidden", ScriptStatus::StepFailed, "test.txt:1: tap Canvas/Hidden: Canvas/Hidden is not shown"},
      {"tap Canvas/Off", ScriptStatus::StepFailed, "Canvas/Off is not interactable"},
      {"tap Canvas/Under", ScriptStatus::StepFailed, "Canvas/Under is covered by Canvas/Cover"},
      {"wait 0\ntap Canvas/Nope", ScriptStatus::StepFailed, "test.txt:2: tap Canvas/Nope: no widget at Canvas/Nope"},
      {"wait-until Canvas/Panel 0.5", ScriptStatus::StepFailed,
       "Canvas/Panel was not shown within 0.5 s (hidden (inactive))"},
      {"wait-until Canvas/Hidden/Text 0.1", ScriptStatus::StepFailed, "(hidden (Canvas/Hidden is inactive))"},
      {"wait-text Canvas/Go 0.2 Stop", ScriptStatus::StepFailed, "Canvas/Go did not read \"Stop\" within 0.2 s (shown, \"Go\")"},
      {"wait-text Canvas/Panel/Label 0.2 Opened", ScriptStatus::StepFailed, "(hidden (Canvas/Panel is inactive), \"Opened\")"},
      {"screenshot a.png", ScriptStatus::StepFailed, "this run draws no pictures"},
      {"say to fail", ScriptStatus::StepFailed, "asked to fail"},
      {"expect-shown Canvas/Panel", ScriptStatus::CheckFailed, "Canvas/Panel is hidden (inactive)"},
      {"expect-shown Canvas/Nope", ScriptStatus::CheckFailed, "Canvas/Nope is missing"},
      {"expect-hidden Canvas/Go", ScriptStatus::CheckFailed, "Canvas/Go is shown"},
      {"expect-text Canvas/Go Stop", ScriptStatus::CheckFailed, "Canvas/Go reads \"Go\", expected \"Stop\""},
      {"expect-text Canvas/Cover x", ScriptStatus::CheckFailed, "Canvas/Cover has no text"},
      {"expect-setting Coins 5", ScriptStatus::CheckFailed, "the setting Coins is \"4\", expected \"5\""},
      {"expect-setting Gems 0", ScriptStatus::CheckFailed, "the setting Gems is (absent), expected \"0\""},
      {"quit\ntap Canvas/Nope", ScriptStatus::Ok, ""},
      // Last, as it opens the panel: a text shown later is waited for.
      {"tap Canvas/Go\nwait-text Canvas/Panel/Label 1 Opened", ScriptStatus::Ok, ""},
      {"wait-text Canvas/Go 0.2 Stop | G", ScriptStatus::StepFailed, "did not read \"Stop | G\""},
      {"wait-text Canvas/Go 0.2 Stop | G*", ScriptStatus::Ok, ""},
  };
  for (const Case& c : cases) {
    // A new runner for each row starts with no status or message from the row before. The scene
    // and the input are shared, so what a row does to the UI stays.
    engine::ScriptRunner fresh(input.script, 1.0 / 60.0);
    std::vector<ScriptError> errors;
    const auto script = Script::Parse(c.script, errors);
    ASSERT_TRUE(script) << c.script;
    fresh.Load(*script, "test.txt");
    // 600 frames are 10 seconds of game time, well over the longest wait of 1 second, so a script
    // that never ends fails the test instead of hanging it.
    for (int f = 0; f < 600 && !fresh.Finished(); ++f) {
      fresh.BeforeFrame();
      if (!fresh.Finished()) engine.Frame(1.0 / 60.0);
    }
    ASSERT_TRUE(fresh.Finished()) << c.script;
    EXPECT_EQ(fresh.Status(), c.status) << c.script << ": " << fresh.Message();
    // An empty `says` is found in any message, so for the rows that end with Ok the status alone
    // decides.
    EXPECT_NE(fresh.Message().find(c.says), std::string::npos) << c.script << " gave: " << fresh.Message();
  }
}

}  // namespace
