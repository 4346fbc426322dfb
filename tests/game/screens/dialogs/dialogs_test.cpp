// The dialogs, made the way their callers make them and pressed through their buttons.
#include <gtest/gtest.h>

#include "engine/store/settings_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "engine/ui/text.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/text/language.h"
#include "game/player/global_data.h"
#include "game/screens/dialogs/confirm_dialog.h"
#include "game/screens/dialogs/message_dialog.h"
#include "game/screens/dialogs/rate_dialog.h"
#include "game/screens/dialogs/text_dialog_panel.h"
#include "game/screens/screens_fixture.h"

namespace {
using screens_test::ScreensTest;

// Starts each test on the menu, whose canvas serves as the parent of the dialogs created directly.
// If the canvas isn't found, the fatal failure in SetUp keeps the test body from running.
struct DialogsTest : ScreensTest {
  engine::Object* canvas = nullptr;
  void SetUp() override {
    ScreensTest::SetUp();
    Open("MenuScene", 30);
    canvas = engine::ui::UiDriver::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
  }
  /// Taps a 0..1 switch at its off (left) or on (right) end.
  void TapSwitch(std::string_view path, bool on) {
    // A missing switch ends only this helper; the calling test goes on after the recorded failure.
    engine::Object* o = engine::ui::UiDriver::Find(path);
    ASSERT_NE(o, nullptr) << path;
    const auto r = engine::ui::RectTransform::Of(o)->ScreenRect();
    // Taps 3 units inside the chosen end, at mid-height. For a switch at x 100 that is 80 wide, on
    // is a tap at 177 and off one at 103.
    ui.TapAt({on ? r.x + r.w - 3 : r.x + 3, r.y + r.h / 2});
  }
};

TEST_F(DialogsTest, ACancelledConfirmGoesAwayAConfirmedOneWaitsForItsListener) {
  engine::Object* heard = nullptr;
  game::ConfirmDialog* dialog = game::ConfirmDialog::Create(canvas, "Are you sure?");
  ASSERT_NE(dialog, nullptr);
  dialog->AddCancelListener([&](engine::Object* o) { heard = o; });
  // Taken before the tap because cancelling destroys the dialog. Afterwards the pointer is only
  // compared with what the listener heard, never followed.
  engine::Object* object = dialog->GetObject();
  ui.Step(2);
  EXPECT_EQ(dialog->_content->GetText(), "Are you sure?");
  ASSERT_TRUE(ui.Tap("Canvas/ConfirmDialog/Frame/CancelBtn")) << ui.LastError();
  EXPECT_EQ(heard, object);
  EXPECT_EQ(engine::ui::UiDriver::Find("Canvas/ConfirmDialog"), nullptr) << "cancelling destroys it";

  int confirmed = 0;
  dialog = game::ConfirmDialog::Create(canvas, "Skip?");
  dialog->AddConfirmListener([&](engine::Object*) { ++confirmed; });
  ui.Step(2);
  ASSERT_TRUE(ui.Tap("Canvas/ConfirmDialog/Frame/ConfirmBtn")) << ui.LastError();
  EXPECT_EQ(confirmed, 1);
  ASSERT_TRUE(Shown("Canvas/ConfirmDialog")) << "confirming leaves it up";
  // This test's listener only counts, so the closing is done by hand. Deactivating the dialog is
  // enough to get rid of it: one step later its path finds nothing.
  engine::ui::UiDriver::Find("Canvas/ConfirmDialog")->SetActive(false);  // the listener closes it
  ui.Step(1);
  EXPECT_EQ(engine::ui::UiDriver::Find("Canvas/ConfirmDialog"), nullptr);
}

TEST_F(DialogsTest, ATextDialogStaysUntilItsButton) {
  ASSERT_NE(game::TextDialogPanel::Create(canvas, "You won the cup!"), nullptr);
  ui.Step(2);
  ASSERT_TRUE(ui.Tap("Canvas/TextDialogPanel/Frame")) << ui.LastError();
  EXPECT_TRUE(Shown("Canvas/TextDialogPanel")) << "a tap on it does not close it";
  ASSERT_TRUE(ui.Tap("Canvas/TextDialogPanel/Frame/OkBtn")) << ui.LastError();
  EXPECT_EQ(engine::ui::UiDriver::Find("Canvas/TextDialogPanel"), nullptr);
}

TEST_F(DialogsTest, AMessageSlidesInAndGoesBySelf) {
  game::MessageDialog* md = game::MessageDialog::Create(canvas, "Not enough coins");
  ASSERT_NE(md, nullptr);
  engine::ui::RectTransform* frame = engine::ui::RectTransform::Of(md->dialog->GetObject());
  // Checked before any step: the frame starts more than 100 units off its resting place at 0, so
  // the slide below really has a way to go.
  EXPECT_GT(frame->AnchoredPosition().y, 100.0f);
  ui.Step(32);
  EXPECT_NEAR(frame->AnchoredPosition().y, 0.0f, 0.01f);
  // This makes 82 steps since creation with the message still up, and the 20 below make 102 with
  // it gone. Changing the slide or the reading time in the dialog means moving these counts too.
  ui.Step(50);
  EXPECT_TRUE(Shown("Canvas/MessageDialog")) << "a second to read it";
  ui.Step(20);
  EXPECT_EQ(engine::ui::UiDriver::Find("Canvas/MessageDialog"), nullptr);
}

TEST_F(DialogsTest, RatingAsksTheHostAndRemembersIt) {
  game::RateDialog* rate = game::RateDialog::Build(canvas);
  rate->GetObject()->SetActive(true);
  ui.Step(2);
  // The starting state, without which the check after the tap would prove nothing.
  EXPECT_FALSE(game::GlobalData::share->IsRate());
  ASSERT_TRUE(ui.Tap("Canvas/RateDialog/Frame/RateBtn")) << ui.LastError();
  EXPECT_EQ(host->Count("googleLike"), 1);
  EXPECT_TRUE(game::GlobalData::share->IsRate());
  EXPECT_TRUE(Shown("Canvas/RateDialog")) << "rating leaves it up";
  ASSERT_TRUE(ui.Tap("Canvas/RateDialog/Frame/CloseBtn")) << ui.LastError();
  // Closing is checked as no longer shown, not as destroyed, unlike the confirm and text dialogs
  // above, whose paths must find nothing.
  EXPECT_FALSE(Shown("Canvas/RateDialog"));
}

TEST_F(DialogsTest, TheSwitchesAreStoredAndHeardAtOnce) {
  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/SettingBtn")) << ui.LastError();
  ui.Step(30);
  // Both sliders are fetched once and read again after the panel has been closed and reopened, so
  // the test relies on closing to keep the panel's objects alive.
  auto* music = engine::ui::UiDriver::Find("Canvas/SettingPanel/Frame/MusicBarRow/MusicBar")->GetComponent<engine::ui::Slider>();
  auto* sound = engine::ui::UiDriver::Find("Canvas/SettingPanel/Frame/AudioBarRow/AudioBar")->GetComponent<engine::ui::Slider>();
  EXPECT_EQ(music->Value(), 1.0f);
  EXPECT_EQ(sound->Value(), 1.0f);
  engine::AudioSource* musicSource = game::GameBMGController::share->audioSource.Get();
  // Fatal, because the later checks that the music stops and starts again mean something only if
  // it plays now.
  ASSERT_TRUE(musicSource->IsPlaying());

  // The value already stored: nothing written, the music untouched.
  const auto commits = engine::SettingsStore::Default().Io().commits;
  // Music is already at 1, so a tap on the on end changes nothing. The store's commit counter must
  // stand still, which catches a write of an equal value that reading the key back would miss.
  TapSwitch("Canvas/SettingPanel/Frame/MusicBarRow/MusicBar", true);
  EXPECT_EQ(engine::SettingsStore::Default().Io().commits, commits);
  EXPECT_TRUE(musicSource->IsPlaying());

  // No step is run between the tap and the checks: the stored value and the audio must both have
  // changed by the time the tap returns.
  TapSwitch("Canvas/SettingPanel/Frame/MusicBarRow/MusicBar", false);
  EXPECT_EQ(game::keys::Music.GetInt(), 0);
  EXPECT_FALSE(musicSource->IsPlaying());
  TapSwitch("Canvas/SettingPanel/Frame/AudioBarRow/AudioBar", false);
  EXPECT_EQ(game::keys::Audio.GetInt(), 0);
  // The two switches act differently: music off stops its source, while sound off is seen as a
  // volume of 0.
  EXPECT_EQ(game::GameSoundController::share->thisAudio->Volume(), 0.0f);

  // Music goes back on while sound stays off, so the reopened panel must show 1 and 0. Two equal
  // values wouldn't reveal switches that were mixed up or left at a default.
  TapSwitch("Canvas/SettingPanel/Frame/MusicBarRow/MusicBar", true);
  EXPECT_EQ(game::keys::Music.GetInt(), 1);
  EXPECT_TRUE(musicSource->IsPlaying());

  // Shown again, the switches read the store.
  ASSERT_TRUE(ui.Tap("Canvas/SettingPanel/Frame/CloseBtn")) << ui.LastError();
  ui.Step(30);
  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/SettingBtn")) << ui.LastError();
  EXPECT_EQ(music->Value(), 1.0f);
  EXPECT_EQ(sound->Value(), 0.0f);
}

TEST_F(DialogsTest, TheLanguageButtonSavesTheNextLanguageAndTheMenuComesBackInIt) {
  // The language is process-wide, so the destructor puts the first one back for later tests, even
  // when a failed ASSERT returns early.
  struct Back {
    ~Back() { game::language::Use(game::language::kFirst); }
  } back;
  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/SettingBtn")) << ui.LastError();
  ui.Step(30);
  const char* button = "Canvas/SettingPanel/Frame/LanguageRow/LanguageBtn";
  // Looks the label up on each call, so that no pointer from before the language change is used
  // once the menu has come back.
  auto shown = [&] { return engine::ui::UiDriver::Find(engine::Str(button, "/Text"))->GetComponent<engine::ui::Text>()->GetText(); };
  EXPECT_EQ(shown(), "English");
  ASSERT_TRUE(ui.Tap(button)) << ui.LastError();  // en -> es, the next in the list
  ui.Step(30);
  // The saved key and the language in use are checked separately, since either could change
  // without the other.
  EXPECT_EQ(game::keys::Language.GetString(), "es");
  EXPECT_EQ(game::language::Current(), "es");
  // Fatal, because the lookups below follow paths in the menu scene and use the result without a
  // null check.
  ASSERT_EQ(Active(), "MenuScene");
  EXPECT_EQ(engine::ui::UiDriver::Find("Canvas/MainMenu/SinglePlayerBtn/Text")->GetComponent<engine::ui::Text>()->GetText(),
            "UN JUGADOR");
  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/SettingBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_EQ(shown(), "Español");

  // The player data refuses a language the game has no catalogue for and keeps the saved one.
  game::GlobalData::share->ChangeLanguage("xx");
  EXPECT_EQ(game::keys::Language.GetString(), "es");
  EXPECT_EQ(game::language::Current(), "es");
}

}  // namespace
