#include "game/screens/social/facebook_dialog.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/screens/dialogs/message_dialog.h"

namespace game {
namespace ui = engine::ui;

FacebookDialog* FacebookDialog::Build(engine::Object* parent) {
  engine::Object* root = style::MakeDialogBase(parent, "FacebookDialog", {520, 600});
  auto* dialog = root->AddComponent<FacebookDialog>();
  engine::Object* frame = root->Find("Frame");
  ui::Text* title = style::MakeTitle(frame, "Title", "FACEBOOK", {440, 60});
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {440, 60}, {0, -style::kPad});
  dialog->_statusText = style::MakeBody(frame, "Status", "", {440, 80}, style::kSmallSize);
  ui::RectTransform::Of(dialog->_statusText->GetObject())->Place({0.5f, 1}, {440, 80}, {0, -96});
  engine::Ref<FacebookDialog> self(dialog);
  const struct {
    const char* name;
    const char* label;
    void (FacebookDialog::*callback)();
  } buttons[] = {{"LoginBtn", "LOG IN", &FacebookDialog::LoginBtnCallback},
                 {"RankBtn", "FRIENDS", &FacebookDialog::RankBtnCallback},
                 {"LikeBtn", "LIKE", &FacebookDialog::LikeBtnCallback},
                 {"ShareBtn", "SHARE", &FacebookDialog::ShareBtnCallback}};
  for (int i = 0; i < 4; ++i) {
    const auto& b = buttons[i];
    ui::Button* button = style::MakeButton(frame, b.name, i == 0 ? style::ButtonKind::Primary : style::ButtonKind::Secondary,
                                           b.label, {360, 80});
    ui::RectTransform::Of(button->GetObject())->Place({0.5f, 1}, {360, 80}, {0, -190 - 96.0f * static_cast<float>(i)});
    const auto callback = b.callback;
    button->onClick.Subscribe([self, callback] {
      if (FacebookDialog* d = self.Get()) (d->*callback)();
    });
  }
  style::MakeCloseButton(frame)->onClick.Subscribe([self] {
    if (FacebookDialog* d = self.Get()) d->CloseBtnCallback();
  });
  root->SetActive(false);
  return dialog;
}

std::string FacebookDialog::StatusText(bool served, bool loggedIn) {
  if (!served) return "Facebook is not on this device, so no friends can be listed here.";
  return loggedIn ? "Logged in: your friends who play are under FRIENDS."
                  : "Log in to see how your friends who play are doing.";
}

void FacebookDialog::OnEnable() {
  GetObject()->SetAsLastSibling();
  Listen(GameSDKManager::EventFacebookLogin, &FacebookDialog::OnLogin);
  ShowStatus();
  if (GameSDKManager::share) GameSDKManager::share->FacebookGetFriendsScore();
}

void FacebookDialog::ShowStatus() {
  const GameSDKManager* sdk = GameSDKManager::share;
  if (ui::Text* t = _statusText.Get())
    t->SetText(StatusText(sdk && sdk->HostServes("facebookLogin"), sdk && sdk->GetFacebookLoginStatus()));
}

void FacebookDialog::OnLogin(bool) { ShowStatus(); }

void FacebookDialog::Send(const char* method, void (GameSDKManager::*request)()) {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  GameSDKManager* sdk = GameSDKManager::share;
  if (!sdk) return;
  (sdk->*request)();
  if (!sdk->HostServes(method)) MessageDialog::Create(GetObject()->Parent(), "Facebook is not on this device.");
}

void FacebookDialog::LoginBtnCallback() { Send("facebookLogin", &GameSDKManager::FacebookLogin); }
void FacebookDialog::LikeBtnCallback() { Send("facebookLike", &GameSDKManager::FacebookLike); }
void FacebookDialog::ShareBtnCallback() { Send("facebookShare", &GameSDKManager::FacebookShare); }

void FacebookDialog::RankBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  GetObject()->SetActive(false);
  ui::Animator* layer = _rankLayer.Get();
  if (!layer) return;
  if (PanelManager* manager = _panelManager.Get()) manager->OpenSubPanel(layer);
  else layer->GetObject()->SetActive(true);
}

void FacebookDialog::CloseBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  GetObject()->SetActive(false);
}

}  // namespace game
