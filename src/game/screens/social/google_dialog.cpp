#include "game/screens/social/google_dialog.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/panels/style.h"
#include "game/screens/dialogs/message_dialog.h"
#include "game/screens/social/service_dialog.h"

namespace game {
namespace ui = engine::ui;

GoogleDialog* GoogleDialog::Build(engine::Object* parent) {
  engine::Object* root = style::MakeDialogBase(parent, "GoogleDialog", {520, 600});
  auto* dialog = root->AddComponent<GoogleDialog>();
  dialog->_statusText = BuildServiceFrame<GoogleDialog>(
      root, dialog, "GOOGLE PLAY",
      {{"LoginBtn", "LOG IN", &GoogleDialog::LoginBtnCallback},
       {"RankBtn", "LEADERBOARD", &GoogleDialog::RankBtnCallback},
       {"LikeBtn", "LIKE", &GoogleDialog::LikeBtnCallback},
       {"ShareBtn", "SHARE", &GoogleDialog::ShareBtnCallback}});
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
