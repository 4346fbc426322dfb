// Replay files: what a recording writes comes back frame for frame, outside events at their
// frames; a file from another version, cut short or damaged is refused with its line.
#include "engine/app/replay.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/app_identity.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/store/settings_store.h"
#include "support/scratch_saves.h"

namespace {

// Collects what the "test" channel delivers during playback. It lives at file scope because the
// channel is registered before main and outlasts the single tests, so a test that counts entries
// clears it first.
std::vector<std::string> g_noted;

[[maybe_unused]] const bool kChannel = [] {
  // The optional third argument of AddChannel judges a note's text when a file is loaded: empty
  // means it reads, other text is the reason for refusal. "checked" takes only "ok", which the
  // damaged-file test relies on.
  engine::Replay::AddChannel("test", [](const std::string& text) { g_noted.push_back(text); });
  engine::Replay::AddChannel(
      "checked", [](const std::string&) {}, [](const std::string& text) { return text == "ok" ? "" : "only ok reads"; });
  return true;
}();

// What Input::BeginFrame does: the pointer and held state carry over, then the backend polls.
engine::InputFrame NextFrame(const engine::InputFrame& last, engine::InputBackend& backend) {
  // Everything not copied below starts at its default, so presses, releases and typed text last
  // one frame while held keys and the pointer persist.
  engine::InputFrame next;
  next.pointer = last.pointer;
  next.keysHeld = last.keysHeld;
  next.pointerHeld = last.pointerHeld;
  backend.Poll(next);
  return next;
}

// Positions are compared exactly, without a tolerance, so a recording has to write floats in a
// form that reads back to the same value.
bool SameFrame(const engine::InputFrame& a, const engine::InputFrame& b) {
  return a.pointer == b.pointer && a.pointerHeld == b.pointerHeld && a.pointerWentDown == b.pointerWentDown &&
         a.pointerWentUp == b.pointerWentUp && a.keysHeld == b.keysHeld && a.keysWentDown == b.keysWentDown &&
         a.quit == b.quit && a.typed == b.typed && a.backspaces == b.backspaces && a.typingCancelled == b.typingCancelled;
}

// Gives the tests a scratch folder, a replay file in it and helpers to record, read and overwrite
// that file. Record leaves the screen at 300 by 400, so the constructor puts the size back for the
// next test.
struct ReplayFile : ::testing::Test {
  // The game plays at the size the header gives, as a run's renderer sets it.
  ReplayFile() { engine::Screen::SetSize(320, 480); }
  // Declared before the file path, which is built from its folder; members are initialized in this
  // order.
  test_support::ScratchSaves saves{"replay_file"};
  std::string file = (saves.Dir() / "run.replay").string();

  // Builds a full header. Program and version come from the running identity, since a file naming
  // others is refused on loading. The quotes inside the scene and the stored name make the writer
  // escape them and the reader undo it.
  engine::ReplayStart Start() {
    engine::ReplayStart s;
    s.program = engine::AppIdentity::Get().program;
    s.version = engine::AppIdentity::Get().version;
    s.seed = 42;
    s.width = 320;
    s.height = 480;
    s.scene = "Court \"A\"";
    s.options = {{"--fast", "true"}};
    s.clockStart = 1700000000;
    s.store = {{"Coin", true, 120, ""}, {"Name", false, 0, "Ann \"the\" Lee"}};
    return s;
  }

  // Records 40 frames of a swipe, a key, two notes and a resize (the window made smaller
  // during frame 11); returns the frames the game saw.
  std::vector<engine::InputFrame> Record() {
    engine::ScriptedInput inner;
    inner.Idle(3);
    inner.Swipe({10.25f, 20.5f}, {100.125f, 300.75f}, 7);
    inner.Idle(2);
    inner.PressKey(engine::Key::Back);
    inner.Idle(4);
    inner.Tap({5, 6});
    engine::ReplayRecorder recorder;
    std::string error;
    EXPECT_TRUE(recorder.Open(file, Start(), error)) << error;
    // The recorder polls the script through this pointer, so it must be set before the first
    // frame. The script is declared first and therefore outlives the recorder.
    recorder.inner = &inner;
    EXPECT_TRUE(engine::Replay::Recording());
    std::vector<engine::InputFrame> seen;
    engine::InputFrame last;
    for (int f = 0; f < 40; ++f) {
      // A note made before BeginFrame(5) belongs to frame 5. The one made inside frame 9 belongs
      // to frame 10, because frame 9 had already begun; the resize inside frame 11 likewise shows
      // from frame 12.
      if (f == 5) engine::Replay::Note("test", "between frames");
      recorder.BeginFrame(f);
      last = NextFrame(last, recorder);
      if (f == 9) engine::Replay::Note("test", "in a frame");
      if (f == 11) engine::Screen::SetSize(300, 400);
      recorder.EndFrame();
      seen.push_back(last);
    }
    // Frames run from 0 to 39, so this note is filed under frame 40 and must be made before Close
    // writes the end line.
    engine::Replay::Note("test", "after the last frame");
    // The hash is just a recognisable text here; the recorder stores what it is given, and
    // playback is asked for the same 16 characters.
    EXPECT_TRUE(recorder.Close(40, "00000000deadbeef", error)) << error;
    EXPECT_FALSE(engine::Replay::Recording());
    return seen;
  }

  std::string Text() {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a test
  // loads the file.
  void Write(const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }
};

// Plays the recording back in the order a run would: load, set the screen to the header's size,
// then BeginFrame and a poll for frame after frame, comparing with what the game saw live.
TEST_F(ReplayFile, WhatWasRecordedComesBackFrameForFrame) {
  const std::vector<engine::InputFrame> seen = Record();
  std::string error;
  auto player = engine::ReplayPlayer::Load(file, error);
  ASSERT_TRUE(player) << error;
  EXPECT_TRUE(engine::Replay::Playing());
  EXPECT_EQ(engine::Replay::ClockStart(), 1700000000);
  const engine::ReplayStart& s = player->Start();
  EXPECT_EQ(s.seed, 42u);
  EXPECT_EQ(s.width, 320);
  EXPECT_EQ(s.scene, "Court \"A\"");
  ASSERT_EQ(s.options.size(), 1u);
  EXPECT_EQ(s.options[0].second, "true");
  ASSERT_EQ(s.store.size(), 2u);
  EXPECT_EQ(s.store[0].intValue, 120);
  EXPECT_EQ(s.store[1].text, "Ann \"the\" Lee");
  EXPECT_EQ(player->Frames(), 40);
  EXPECT_EQ(player->RecordedHash(), "00000000deadbeef");

  g_noted.clear();
  engine::Screen::SetSize(s.width, s.height);  // as a run's renderer opens at the header's size
  engine::InputFrame last;
  for (int f = 0; f < 40; ++f) {
    // BeginFrame delivers the notes and the resize due at this frame before its input is polled,
    // which is why the checks on g_noted stand between the two calls.
    player->BeginFrame(f);
    if (f == 4) {
      EXPECT_TRUE(g_noted.empty()) << "noted after frame 4: not before frame 4's input";
    }
    if (f == 5) {
      EXPECT_EQ(g_noted, std::vector<std::string>{"between frames"}) << "noted between frames: that frame";
    }
    if (f == 9) {
      EXPECT_EQ(g_noted.size(), 1u);
    }
    if (f == 10) {
      EXPECT_EQ(g_noted.size(), 2u) << "noted during frame 9: from frame 10";
    }
    last = NextFrame(last, *player);
    EXPECT_TRUE(SameFrame(last, seen[static_cast<std::size_t>(f)])) << "frame " << f;
    // The game sees the new size from the frame after the resize on, as it did live.
    EXPECT_EQ(engine::Screen::Width(), f < 12 ? 320 : 300) << "frame " << f;
    EXPECT_EQ(engine::Screen::Height(), f < 12 ? 480 : 400) << "frame " << f;
  }
  // One call past the last frame, 39, is needed to deliver the note filed under 40.
  player->BeginFrame(40);
  EXPECT_EQ(g_noted.back(), "after the last frame") << "the run's end delivers what came after its last frame";
  // Frames where nothing changed write nothing.
  const std::string text = Text();
  // The terms add up to 28 lines for 40 recorded frames. A frame that wrote a line without any
  // change would raise the count and fail here.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10 + 9 + 2 + 2 + 3 + 1 + 1) << text;
  EXPECT_NE(text.find("\n12 size 300 400\n"), std::string::npos) << text;

  engine::SettingsStore& store = engine::SettingsStore::Default();
  // Record put these values only in the header and never in the store, so finding them afterwards
  // proves they came from the file.
  player->RestoreStore(store);
  EXPECT_EQ(store.GetInt("Coin"), 120);
  EXPECT_EQ(store.GetString("Name"), "Ann \"the\" Lee");
}

TEST_F(ReplayFile, TextTypedIntoAFieldIsTypedAgain) {
  // Has to be on while recording, or the scripted typing would not count as text. It is switched
  // off before playback, so there the text comes from the file.
  engine::Input::StartTextInput();  // a field has focus: the keyboard's text counts
  engine::ScriptedInput inner;
  inner.Idle(2);
  // The script turns the two \b characters into a backspace count of 2, apart from the typed text.
  // Quotes and a two-byte letter test the escaping. After two idle frames this lands in frame 2,
  // and the escape character, after one more, in frame 4.
  inner.Type("Ab \"é\"\b\b");
  inner.Idle(1);
  inner.Type("\x1b");
  engine::ReplayRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.Open(file, Start(), error)) << error;
  recorder.inner = &inner;
  std::vector<engine::InputFrame> seen;
  engine::InputFrame last;
  for (int f = 0; f < 6; ++f) {
    recorder.BeginFrame(f);
    last = NextFrame(last, recorder);
    recorder.EndFrame();
    seen.push_back(last);
  }
  ASSERT_TRUE(recorder.Close(6, "00000000deadbeef", error)) << error;
  engine::Input::StopTextInput();
  EXPECT_EQ(seen[2].typed, "Ab \"é\"");
  EXPECT_EQ(seen[2].backspaces, 2);
  EXPECT_TRUE(seen[4].typingCancelled);

  auto player = engine::ReplayPlayer::Load(file, error);
  ASSERT_TRUE(player) << error;
  // Playback must start from the same empty frame as the recording did, or held keys and the
  // pointer would carry over from the last recorded frame.
  last = {};
  for (int f = 0; f < 6; ++f) {
    player->BeginFrame(f);
    last = NextFrame(last, *player);
    EXPECT_TRUE(SameFrame(last, seen[static_cast<std::size_t>(f)])) << "frame " << f << ": " << Text();
  }
}

// Makes one good recording and damages a copy of its text in one way per case. Loading must fail,
// and the error must contain the case's fragment.
TEST_F(ReplayFile, ADamagedFileIsRefusedWithWhatIsWrong) {
  Record();
  const std::string good = Text();
  const std::string id = engine::AppIdentity::Get().program + " replay " + engine::AppIdentity::Get().version;
  // The start of the last line. Text inserted here becomes the final event, after the note at
  // frame 40, so an inserted line must use frame 40 or later unless its frame number is what the
  // case tests.
  const std::size_t endLine = good.rfind("end ");
  struct Case {
    std::string text;
    std::string says;
  };
  // The replaced lengths fit the exact text of the header and the end line: "seed 42" is 7
  // characters, "end 40" is 6 and "clock-start 1700000000" is 22. Changing the values in Start or
  // the frame count in Record means changing these too. Several numbers sit one past a limit, such
  // as 4294967296 for the seed and 2147483648 for a stored int.
  const Case cases[] = {
      {good.substr(0, endLine), "is cut short after line"},
      {good.substr(0, good.size() - 1), "the end line is cut short"},
      {good.substr(0, good.size() - 10), "the end line is cut short"},
      {"", "is empty"},
      {"hello world\n", ":1: not a replay file"},
      {std::string(good).replace(0, id.size(), engine::AppIdentity::Get().program + " replay 0.0.1"),
       ":1: recorded by " + engine::AppIdentity::Get().program + " 0.0.1; this is"},
      {std::string(good).replace(0, id.size(), "othergame replay " + engine::AppIdentity::Get().version),
       "recorded by othergame"},
      {std::string(good).insert(endLine, "2 p 1 2 h\n"), "frame numbers only grow"},
      {std::string(good).insert(endLine, "40 note radio \"hi\"\n"), "of kind 'radio', which this program does not know"},
      {std::string(good).insert(endLine, "40 p 1 2 z\n"), "'z' is no pointer flag"},
      {std::string(good).insert(endLine, "40 key-down f13\n"), "no key named 'f13'"},
      {std::string(good).insert(endLine, "40 backspace 0\n"), "backspaces are a whole number from 1 to 1000"},
      {std::string(good).insert(endLine, "40 typed \"\"\n"), "typed text is 1 to 4096 bytes"},
      {good + "39 p 1 2\n", "text after the end line"},
      {std::string(good).replace(good.find("seed 42"), 7, "seed -4"), ":2: 'seed -4' does not read"},
      // Every number read exactly, in its type and within its bounds.
      {std::string(good).replace(good.find("seed 42"), 7, "seed 99999999999999999999"), "a seed from 0 to 4294967295"},
      {std::string(good).replace(good.find("seed 42"), 7, "seed 4294967296"), "a seed from 0 to 4294967295"},
      {std::string(good).replace(good.find("seed 42"), 7, "seed 4e3"), "a seed from 0 to 4294967295"},
      {std::string(good).replace(good.find("size 320"), 8, "size 1e9"), "a size from 1 to 16384"},
      {std::string(good).replace(good.find("clock-start"), 22, "clock-start 9000000000000000000"),
       "whole seconds from 0 to 253402300799"},
      {std::string(good).replace(good.find("int 120"), 7, "int 2147483648"), "a stored int expected"},
      {std::string(good).replace(good.find("int 120"), 7, "int 1.5"), "a stored int expected"},
      {std::string(good).insert(good.find("begin"), "store \"Coin\" int 7\n"), "the key 'Coin' is stored twice"},
      {std::string(good).insert(endLine, "9223372036854775806 p 1 2\n"), "a frame from 0 to 5184000"},
      {std::string(good).insert(endLine, "40.5 p 1 2\n"), "does not read as an event"},
      {std::string(good).insert(endLine, "40 p 1e300 2\n"), "a pointer position expected"},
      {std::string(good).insert(endLine, "40 size 300 0\n"), "'40 size 300 0' does not read: a size from 1"},
      {std::string(good).insert(endLine, "40 size 300\n"), "does not read as an event"},
      {std::string(good).insert(endLine, "40 note checked \"not ok\"\n"), "a 'checked' event that does not read: only ok"},
      {std::string(good).replace(endLine, 6, "end 2000000000"), "the end line is cut short or damaged"},
      {std::string(good).replace(endLine, 6, "end 5184001"), "the end line is cut short or damaged"},
  };
  for (const Case& c : cases) {
    Write(c.text);
    std::string error;
    EXPECT_FALSE(engine::ReplayPlayer::Load(file, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << "expected '" << c.says << "', got: " << error;
  }
}

// Records in memory, asks for a snapshot in the middle, and parses the text it gets. Also checks
// that keys under a kept-out prefix reach neither the recording nor the state hash.
TEST(ReplayInMemory, ASnapshotIsAReplayEndingAfterItsFrameWithoutTheKeysKeptOut) {
  test_support::ScratchSaves saves("replay_in_memory");
  engine::Replay::KeepOut("Secret_");
  engine::SettingsStore::Default().SetString("Secret_Key", "do not send");
  engine::SettingsStore::Default().SetInt("Coin", 5);
  engine::ReplayStart start;
  start.program = engine::AppIdentity::Get().program;
  start.version = engine::AppIdentity::Get().version;
  // The secret is put in the header on purpose: the recorder itself has to drop it, not the
  // caller.
  start.store = {{"Coin", true, 5, ""}, {"Secret_Key", false, 0, "do not send"}};
  // Without a running recording Snapshot returns false.
  EXPECT_FALSE(engine::Replay::Snapshot([](std::string) {})) << "no recording runs";

  engine::ScriptedInput inner;
  inner.Tap({5, 6});
  inner.Idle(10);
  engine::ReplayRecorder recorder;
  recorder.OpenInMemory(start);
  recorder.inner = &inner;
  ASSERT_TRUE(engine::Replay::RecordingInMemory());
  std::vector<std::string> texts;
  engine::InputFrame frame;
  for (int f = 0; f < 6; ++f) {
    recorder.BeginFrame(f);
    frame = NextFrame(frame, recorder);
    // Asked for during frame 2: it comes after that frame, closed at 3 frames.
    if (f == 2) {
      // The callback is kept until the frame closes, so the list it captures by reference must
      // still exist then. The check below, still inside frame 2, expects it to be empty.
      EXPECT_TRUE(engine::Replay::Snapshot([&](std::string t) { texts.push_back(std::move(t)); }));
    }
    EXPECT_TRUE(texts.empty() || f > 2);
    recorder.EndFrame();
  }
  ASSERT_EQ(texts.size(), 1u);
  const std::string& text = texts[0];
  EXPECT_EQ(text.find("do not send"), std::string::npos) << "a kept-out key never goes into a recording:\n" << text;
  std::string error;
  // The engine:: prefix matters: the plain name ReplayFile means the test fixture above.
  const auto file = engine::ReplayFile::Parse(text, "snapshot", error);
  ASSERT_TRUE(file) << error << "\n" << text;
  // Frames 0, 1 and 2 make three; the frames recorded afterwards do not appear in the snapshot.
  EXPECT_EQ(file->frames, 3);
  // The hash is computed only now, after frame 5. It can still match because the loop changes
  // neither the store nor a registered part of the state.
  EXPECT_EQ(file->hash, engine::StateHash::Compute()) << "the hash of the state after frame 2";
  ASSERT_EQ(file->start.store.size(), 1u);
  EXPECT_EQ(file->start.store[0].key, "Coin");
  // A kept-out key changes no state hash.
  const std::string before = engine::StateHash::Compute();
  engine::SettingsStore::Default().SetString("Secret_Key", "another");
  EXPECT_EQ(engine::StateHash::Compute(), before);
  // Close also works for a recording without a file, and ends it.
  EXPECT_TRUE(recorder.Close(6, before, error));
  EXPECT_FALSE(engine::Replay::Recording());
}

TEST(StateHash, TheStoreAndEveryPartCount) {
  test_support::ScratchSaves saves("state_hash");
  // Static because the registered function reads it and stays registered after the test returns; a
  // plain local would be gone by then.
  static int part = 0;
  engine::StateHash::Add("part", [](engine::StateHasher& h) { h.Add("n", part); });
  const std::string first = engine::StateHash::Compute();
  EXPECT_EQ(first.size(), 16u);
  // Computing twice without a change must give the same text, otherwise the differences checked
  // below would prove nothing.
  EXPECT_EQ(engine::StateHash::Compute(), first);
  engine::SettingsStore::Default().SetInt("Coin", 1);
  const std::string withCoin = engine::StateHash::Compute();
  EXPECT_NE(withCoin, first);
  // Same key and same digit, but stored as text: the hash has to cover the type of a value as well
  // as its characters.
  engine::SettingsStore::Default().SetString("Coin", "1");
  EXPECT_NE(engine::StateHash::Compute(), withCoin) << "an int and a text of the same digits differ";
  part = 1;
  EXPECT_NE(engine::StateHash::Compute(), withCoin);
}

}  // namespace
