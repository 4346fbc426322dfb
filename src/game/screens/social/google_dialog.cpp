#include "game/screens/social/google_dialog.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/panels/style.h"
#include "game/screens/dialogs/message_dialog.h"

namespace game {
namespace ui = engine::ui;

GoogleDialog* GoogleDialog::Build(engine::Object* parent) {
  engine::Object* root = style::MakeDialogBase(parent, "GoogleDialog", {520, 600});
  auto* dialog = root->AddComponent<GoogleDialog>();
  engine::Object* frame = root->Find("Frame");
  ui::Text* title = style::MakeTitle(frame, "Title", "GOOGLE PLAY", {440, 60});
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {440, 60}, {0, -style::kPad});
  dialog->_statusText = style::MakeBody(frame, "Status", "", {440, 80}, style::kSmallSize);
  ui::RectTransform::Of(dialog->_statusText->GetObject())->Place({0.5f, 1}, {440, 80}, {0, -96});
  engine::Ref<GoogleDialog> self(dialog);
  const struct {
    const char* name;
    const char* label;
    void (GoogleDialog::*callback)();
  } buttons[] = {{"LoginBtn", "LOG IN", &GoogleDialog::LoginBtnCallback},
                 {"RankBtn", "LEADERBOARD", &GoogleDialog::RankBtnCallback},
                 {"LikeBtn", "LIKE", &GoogleDialog::LikeBtnCallback},
                 {"ShareBtn", "SHARE", &GoogleDialog::ShareBtnCallback}};
  for (int i = 0; i < 4; ++i) {
    const auto& b = buttons[i];
    ui::Button* button = style::MakeButton(frame, b.name, i == 0 ? style::ButtonKind::Primary : style::ButtonKind::Secondary,
                                           b.label, {360, 80});
    ui::RectTransform::Of(button->GetObject())->Place({0.5f, 1}, {360, 80}, {0, -190 - 96.0f * static_cast<float>(i)});
    const auto callback = b.callback;
    button->onClick.Subscribe([self, callback] {
      if (GoogleDialog* d = self.Get()) (d->*callback)();
    });
  }
  style::MakeCloseButton(frame)->onClick.Subscribe([self] {
    if (GoogleDialog* d = self.Get()) d->CloseBtnCallback();
  });
  root->SetActive(false);
  return dialog;
}

std::string GoogleDialog::StatusText(bool served, bool loggedIn) {
  if (!served) return "Google Play Games is not on this device: your records stay on it.";
  return loggedIn ? "Signed in to Google Play Games." : "Not signed in: log in to post your stages.";
}

void GoogleDialog::OnEnable() {
  GetObject()->SetAsLastSibling();
  Listen(GameSDKManager::EventGoogleLogin, &GoogleDialog::OnLogin);
  ShowStatus();
}

void GoogleDialog::ShowStatus() {
  const GameSDKManager* sdk = GameSDKManager::share;
  if (ui::Text* t = _statusText.Get())
    t->SetText(StatusText(sdk && sdk->HostServes("googleLogin"), sdk && sdk->GetGoogleLoginStatus()));
}

void GoogleDialog::OnLogin(bool) { ShowStatus(); }

void GoogleDialog::Send(const char* method, void (GameSDKManager::*request)()) {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  GameSDKManager* sdk = GameSDKManager::share;
  if (!sdk) return;
  (sdk->*request)();
  if (!sdk->HostServes(method))
    MessageDialog::Create(GetObject()->Parent(), "Google Play Games is not on this device.");
}

void GoogleDialog::LoginBtnCallback() { Send("googleLogin", &GameSDKManager::GoogleLogin); }
void GoogleDialog::LikeBtnCallback() { Send("googleLike", &GameSDKManager::GoogleLike); }
void GoogleDialog::ShareBtnCallback() { Send("googleShare", &GameSDKManager::GoogleShare); }
void GoogleDialog::RankBtnCallback() { Send("googleLB", &GameSDKManager::GoogleLB); }

void GoogleDialog::CloseBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  GetObject()->SetActive(false);
}

}  // namespace game
