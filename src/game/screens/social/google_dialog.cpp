/*
 * Forwards four service buttons to GameSDKManager and shows its sign-in state as a line of text.
 * All four, the leaderboard included, go through Send, so they share the click sound, the request
 * and the message for an unserved call. The text is rebuilt from the manager whenever the dialog
 * is shown or the log-in event arrives.
 */
#include "game/screens/social/google_dialog.h"

#include "engine/core/messages.h"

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
      root, dialog, engine::Tr("google_dialog.google_play"),
      {{"LoginBtn", engine::Tr("google_dialog.log_in"), &GoogleDialog::LoginBtnCallback},
       {"RankBtn", engine::Tr("google_dialog.leaderboard"), &GoogleDialog::RankBtnCallback},
       {"LikeBtn", engine::Tr("google_dialog.like"), &GoogleDialog::LikeBtnCallback},
       {"ShareBtn", engine::Tr("google_dialog.share"), &GoogleDialog::ShareBtnCallback}});
  root->SetActive(false);
  return dialog;
}

// `served` wins over `loggedIn`: with (false, true) the line still says the service is not here.
std::string GoogleDialog::StatusText(bool served, bool loggedIn) {
  if (!served) return engine::Tr("google_dialog.google_play_games_is_not");
  return loggedIn ? engine::Tr("google_dialog.signed_in_to_google_play") : engine::Tr("google_dialog.not_signed_in_log_in");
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

// The event's own flag is ignored and the manager is asked again, so its status must be up to date
// before the event is sent.
void GoogleDialog::OnLogin(bool) { ShowStatus(); }

// With no manager only the click is heard. Otherwise the request is made first, and the message
// follows if the host does not serve `method`, which must match `request`.
void GoogleDialog::Send(const char* method, void (GameSDKManager::*request)()) {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  GameSDKManager* sdk = GameSDKManager::share;
  if (!sdk) return;
  (sdk->*request)();
  // The message gets the dialog's parent, not the dialog itself, as its place in the tree.
  if (!sdk->HostServes(method))
    MessageDialog::Create(GetObject()->Parent(), engine::Tr("google_dialog.google_play_games_is_not_2"));
}

void GoogleDialog::LoginBtnCallback() { Send("googleLogin", &GameSDKManager::GoogleLogin); }
void GoogleDialog::LikeBtnCallback() { Send("googleLike", &GameSDKManager::GoogleLike); }
void GoogleDialog::ShareBtnCallback() { Send("googleShare", &GameSDKManager::GoogleShare); }
// Unlike the ranking button of the Facebook dialog, this leaves the dialog open and opens no
// layer.
void GoogleDialog::RankBtnCallback() { Send("googleLB", &GameSDKManager::GoogleLB); }

void GoogleDialog::CloseBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  GetObject()->SetActive(false);
}

}  // namespace game
