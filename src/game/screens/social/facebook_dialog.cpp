/*
 * Turns button taps into calls on GameSDKManager and shows that manager's log-in state as one line
 * of text. Log in, like and share run through Send, while the friends button takes its own path
 * and hands over to the ranking layer. The status line is read afresh from the manager on show and
 * on the log-in event, so the dialog keeps no copy of that state.
 */
#include "game/screens/social/facebook_dialog.h"

#include "engine/core/messages.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/screens/dialogs/message_dialog.h"
#include "game/screens/social/service_dialog.h"

namespace game {
namespace ui = engine::ui;

FacebookDialog* FacebookDialog::Build(engine::Object* parent) {
  engine::Object* root = style::MakeDialogBase(parent, "FacebookDialog", {520, 600});
  auto* dialog = root->AddComponent<FacebookDialog>();
  dialog->_statusText = BuildServiceFrame<FacebookDialog>(
      root, dialog, engine::Tr("facebook_dialog.facebook"),
      {{"LoginBtn", engine::Tr("facebook_dialog.log_in"), &FacebookDialog::LoginBtnCallback},
       {"RankBtn", engine::Tr("facebook_dialog.friends"), &FacebookDialog::RankBtnCallback},
       {"LikeBtn", engine::Tr("facebook_dialog.like"), &FacebookDialog::LikeBtnCallback},
       {"ShareBtn", engine::Tr("facebook_dialog.share"), &FacebookDialog::ShareBtnCallback}});
  root->SetActive(false);
  return dialog;
}

std::string FacebookDialog::StatusText(bool served, bool loggedIn) {
  if (!served) return engine::Tr("facebook_dialog.facebook_is_not_on_this");
  return loggedIn ? engine::Tr("facebook_dialog.logged_in_your_friends_who")
                  : engine::Tr("facebook_dialog.log_in_to_see_how");
}

void FacebookDialog::OnEnable() {
  GetObject()->SetAsLastSibling();
  Listen(GameSDKManager::EventFacebookLogin, &FacebookDialog::OnLogin);
  ShowStatus();
  // Nothing here listens for the answer; the ranking layer reads the list from the manager when it
  // opens.
  if (GameSDKManager::share) GameSDKManager::share->FacebookGetFriendsScore();
}

// With no manager both arguments are false, and StatusText tests `served` first, so the line then
// says Facebook is not here.
void FacebookDialog::ShowStatus() {
  const GameSDKManager* sdk = GameSDKManager::share;
  if (ui::Text* t = _statusText.Get())
    t->SetText(StatusText(sdk && sdk->HostServes("facebookLogin"), sdk && sdk->GetFacebookLoginStatus()));
}

void FacebookDialog::OnLogin(bool) { ShowStatus(); }

// `method` is used only for the HostServes check and `request` only for the call, so a caller must
// pass two that belong together. The request goes out before the check, so an unserved host is
// still asked and the message comes on top of that.
void FacebookDialog::Send(const char* method, void (GameSDKManager::*request)()) {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  GameSDKManager* sdk = GameSDKManager::share;
  if (!sdk) return;
  (sdk->*request)();
  if (!sdk->HostServes(method)) MessageDialog::Create(GetObject()->Parent(), engine::Tr("facebook_dialog.facebook_is_not_on_this_2"));
}

void FacebookDialog::LoginBtnCallback() { Send("facebookLogin", &GameSDKManager::FacebookLogin); }
void FacebookDialog::LikeBtnCallback() { Send("facebookLike", &GameSDKManager::FacebookLike); }
void FacebookDialog::ShareBtnCallback() { Send("facebookShare", &GameSDKManager::FacebookShare); }

// The dialog hides even when no ranking layer is set. With a panel manager the layer opens on its
// stack; without one it is simply activated.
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
