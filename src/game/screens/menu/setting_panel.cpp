/*
 * Builds the settings dialog and keeps its controls in step with the saved preferences and the
 * online state. Build makes the rows and binds them to the callbacks through a checked Ref.
 * OnEnable loads the current values each time the panel is shown, and the callbacks write changes
 * to GlobalData or hand them to the SDK manager. Replies from the SDK manager are not handled in
 * the callbacks: Update reads its messages and rewrites the online line when they change.
 */
#include "game/screens/menu/setting_panel.h"

#include "game/bridge/game_sdk_manager.h"
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/messages.h"
#include "engine/core/object.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/common/text/language.h"
#include "game/flow/game_scene_manager.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"

namespace game {
namespace ui = engine::ui;
namespace {

// Makes one card with a picture, a label and a slider from 0 to 1 that serves as an on/off switch.
// y is the card's offset from the top of the frame; the caller subscribes to the returned slider.
ui::Slider* SwitchRow(engine::Object* frame, const char* name, const std::string& label, const char* icon, float y) {
  ui::Image* card = style::MakeCard(frame, engine::Str(name, "Row"), {460, 96});
  ui::RectTransform::Of(card->GetObject())->Place({0.5f, 1}, {460, 96}, {0, y});
  ui::Image* picture = style::MakeIcon(card->GetObject(), "Icon", icon, 44);
  ui::RectTransform::Of(picture->GetObject())->Place({0, 0.5f}, {44, 44}, {style::kPad, 0});
  ui::Text* text = style::MakeTitle(card->GetObject(), "Label", label, {200, 50}, style::kBodySize + 2);
  text->SetAlignment(ui::TextAnchor::MiddleLeft);
  ui::RectTransform::Of(text->GetObject())->Place({0, 0.5f}, {200, 50}, {style::kPad + 60, 0});
  ui::Slider* s = ui::CreateSlider(card->GetObject(), name, {120, 48}, 0, 1, true, style::kPrimary);
  ui::RectTransform::Of(s->GetObject())->Place({1, 0.5f}, {120, 48}, {-style::kPad, 0});
  return s;
}
}  // namespace

// The rows are placed by fixed offsets of 116, a card of 96 and a gap of 20: -120, -236, -352,
// -468 and -584. The online line starts at -690, so a new row means moving those below it and
// making the frame taller.
SettingPanel* SettingPanel::Build(engine::Object* parent) {
  engine::Object* root = style::MakeDialogBase(parent, "SettingPanel", {540, 790});
  auto* panel = root->AddComponent<SettingPanel>();
  style::MakePanelAnimator(root);
  engine::Object* frame = root->Find("Frame");
  ui::Text* title = style::MakeTitle(frame, "Title", engine::Tr("settings.title"), {440, 60});
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {440, 60}, {0, -style::kPad});
  panel->_musicBar = SwitchRow(frame, "MusicBar", engine::Tr("settings.music"), "note", -120);
  panel->_audioBar = SwitchRow(frame, "AudioBar", engine::Tr("settings.sound"), "speaker", -236);
  // The online line: the friend code the server gave and the server; empty on a host without one.
  ui::Text* online = style::MakeBody(frame, "Online", "", {480, 90}, style::kSmallSize + 2, style::kText);
  ui::RectTransform::Of(online->GetObject())->Place({0.5f, 1}, {480, 90}, {0, -690});
  panel->_onlineText = online;
  engine::Ref<SettingPanel> self(panel);
  // A friend's code (letters and digits, the dash as printed) and LINK; the server's address
  // and SAVE.
  const auto entryRow = [&](const char* name, const std::string& hint, std::size_t cap, float y, const std::string& label,
                            void (SettingPanel::*tap)()) {
    ui::Image* card = style::MakeCard(frame, engine::Str(name, "Row"), {460, 96});
    ui::RectTransform::Of(card->GetObject())->Place({0.5f, 1}, {460, 96}, {0, y});
    ui::TextField* field = ui::CreateTextField(card->GetObject(), engine::Str(name, "Field"), hint, {260, 64},
                                               style::kBodySize - 4);
    ui::RectTransform::Of(field->GetObject())->Place({0, 0.5f}, {260, 64}, {style::kPad, 0});
    field->maxLength = cap;
    ui::Button* b = style::MakeColorButton(card->GetObject(), engine::Str(name, "Btn"), label, style::kPrimary, {124, 64},
                                           style::kBodySize - 2);
    ui::RectTransform::Of(b->GetObject())->Place({1, 0.5f}, {124, 64}, {-style::kPad, 0});
    b->onClick.Subscribe([self, tap] {
      if (SettingPanel* p = self.Get()) (p->*tap)();
    });
    // Submitting the field does the same as pressing its button. The submitted text is ignored
    // because the callback reads the field itself.
    field->onSubmit.Subscribe([self, tap](const std::string&) {
      if (SettingPanel* p = self.Get()) (p->*tap)();
    });
    return field;
  };
  // The limit of 9 characters counts the dash as well.
  panel->_friendField = entryRow("Friend", engine::Tr("settings.friend_placeholder"), 9, -468, engine::Tr("settings.link"),
                                 &SettingPanel::LinkBtnCallback);
  // Set on this field alone; the server field takes its text without this filter.
  panel->_friendField->allowed = [](char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
  };
  panel->_serverField = entryRow("Server", engine::Tr("settings.server_placeholder"), GameSDKManager::kMaxServerLength, -584,
                                 engine::Tr("settings.save"), &SettingPanel::SaveServerBtnCallback);
  {
    // Made after the two entry rows but placed above them, since the offset decides the position
    // and not the order of creation.
    ui::Image* card = style::MakeCard(frame, "LanguageRow", {460, 96});
    ui::RectTransform::Of(card->GetObject())->Place({0.5f, 1}, {460, 96}, {0, -352});
    ui::Text* text = style::MakeTitle(card->GetObject(), "Label", engine::Tr("settings.language"), {170, 50},
                                      style::kBodySize + 2);
    text->SetAlignment(ui::TextAnchor::MiddleLeft);
    // Best fit lets a long translation shrink towards kSmallSize instead of overflowing the 170
    // wide label.
    text->SetBestFit(true, style::kSmallSize);
    ui::RectTransform::Of(text->GetObject())->Place({0, 0.5f}, {170, 50}, {style::kPad, 0});
    ui::Button* b = style::MakeColorButton(card->GetObject(), "LanguageBtn", language::NameOf(language::Current()),
                                           style::kSecondary, {230, 64}, style::kBodySize);
    ui::RectTransform::Of(b->GetObject())->Place({1, 0.5f}, {230, 64}, {-style::kPad, 0});
    // Kept so that LanguageBtnCallback can change the caption in place when there is no scene
    // manager to rebuild the menus.
    panel->_languageText = b->GetObject()->Find("Text")->GetComponent<ui::Text>();
    b->onClick.Subscribe([self] {
      if (SettingPanel* p = self.Get()) p->LanguageBtnCallback();
    });
  }
  panel->_musicBar->onValueChanged.Subscribe([self](float v) {
    if (SettingPanel* p = self.Get()) p->MusicSetting(v);
  });
  panel->_audioBar->onValueChanged.Subscribe([self](float v) {
    if (SettingPanel* p = self.Get()) p->AudioSetting(v);
  });
  style::MakeCloseButton(frame)->onClick.Subscribe([self] {
    if (SettingPanel* p = self.Get()) p->CloseBtnCallback();
  });
  // Left inactive, so that OnEnable fills in the controls when the dialog is opened.
  root->SetActive(false);
  return panel;
}

// Puts the saved address back at each opening, which drops anything typed but not saved. This
// comes before the GlobalData check because it doesn't depend on it.
void SettingPanel::OnEnable() {
  if (ui::TextField* f = _serverField.Get()) f->SetValue(GameSDKManager::SavedServerAddress());
  GlobalData* data = GlobalData::share;
  if (!data) return;
  // Set without notifying: showing the stored state is not a change by the player and must not run
  // the handlers.
  if (_musicBar) _musicBar->SetValueWithoutNotify(data->IsBMGOn() ? 1.0f : 0.0f);
  if (_audioBar) _audioBar->SetValueWithoutNotify(data->IsAudioOn() ? 1.0f : 0.0f);
}

// Without a server the result is empty, whatever the other arguments hold. With a server but no
// code yet, the waiting text names the server; once there is a code, the text shows that instead.
// A link message goes on a line of its own.
std::string SettingPanel::OnlineText(const std::string& server, const std::string& code, const std::string& linked) {
  if (server.empty()) return {};
  std::string t = code.empty() ? engine::TrF("settings.friend_code_waiting", {server}) : engine::TrF("settings.friend_code", {code});
  if (!linked.empty()) t += "\n" + linked;
  return t;
}

void SettingPanel::Update() {
  ui::Text* t = _onlineText.Get();
  GameSDKManager* sdk = GameSDKManager::share;
  if (!t || !sdk) return;
  std::string text = OnlineText(sdk->OnlineServer(), sdk->OnlineFriendCode(), sdk->OnlineFriendMessage());
  // The line break is added only after existing text, so the message about saving stands alone
  // when no server is online.
  if (const std::string saved = sdk->ServerMessage(); !saved.empty()) text += (text.empty() ? "" : "\n") + saved;
  // Compared first, so the text is not set again on each update while nothing has changed.
  if (t->GetText() != text) t->SetText(text);
}

// Stores the switch and applies it to the running music at once.
void SettingPanel::MusicSetting(float v) {
  GlobalData* data = GlobalData::share;
  if (!data) return;
  // The cast drops fractions, so only a full 1 means on: 0.6 would count as 0.
  const int n = static_cast<int>(v);
  // A value that matches the stored state ends here, so nothing is saved and the music is not
  // resumed or paused a second time.
  if (n == (data->IsBMGOn() ? 1 : 0)) return;
  // Saved before the controller is looked up, so the choice is kept even when no music controller
  // exists.
  data->SaveBMGPrefs(n);
  if (GameBMGController* music = GameBMGController::share) {
    if (n == 1) music->Resume();
    else music->Pause();
  }
}

// Works as MusicSetting does, on the sound preference and the sound controller.
void SettingPanel::AudioSetting(float v) {
  GlobalData* data = GlobalData::share;
  if (!data) return;
  const int n = static_cast<int>(v);
  if (n == (data->IsAudioOn() ? 1 : 0)) return;
  data->SaveAudioPrefs(n);
  if (GameSoundController* sound = GameSoundController::share) {
    if (n == 1) sound->Resume();
    else sound->Pause();
  }
}

void SettingPanel::LanguageBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  GlobalData* data = GlobalData::share;
  const std::vector<std::string> offered = language::Offered();
  if (!data || offered.empty()) return;
  auto it = std::find(offered.begin(), offered.end(), language::Current());
  // Steps to the next language and wraps around: with three on offer, the third leads back to the
  // first. A current language that isn't on offer also leads to the first. The end test must come
  // first, because adding 1 to the end iterator is not valid.
  const std::string next = it == offered.end() || it + 1 == offered.end() ? offered.front() : *(it + 1);
  data->ChangeLanguage(next);
  // Every text of the menus was built in the old language: they are built anew.
  if (GameSceneManager* scenes = GameSceneManager::share) scenes->GotoMainMenuScene(MenuType::Main);
  else if (_languageText) _languageText->SetText(language::NameOf(language::Current()));
}

// The field's text is passed on as typed and stays in the field. The outcome is shown by Update,
// through OnlineFriendMessage.
void SettingPanel::LinkBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  ui::TextField* f = _friendField.Get();
  if (!f || !GameSDKManager::share) return;
  GameSDKManager::share->LinkFriend(f->Value());
}

void SettingPanel::SaveServerBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  ui::TextField* f = _serverField.Get();
  if (!f || !GameSDKManager::share) return;
  // A bad address stays in the field to be mended; the message says what an address is.
  GameSDKManager::share->SaveServerAddress(f->Value());
}

// With a panel manager the dialog closes as a sub-panel, identified by the Animator on this
// object. Without one it is simply switched off, so the button works in both cases.
void SettingPanel::CloseBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (PanelManager* manager = _panelManager.Get()) {
    manager->CloseSubPanel(GetObject()->GetComponent<ui::Animator>());
  } else {
    GetObject()->SetActive(false);
  }
}

}  // namespace game
