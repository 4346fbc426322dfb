/*
 * Builds the rating request and handles its two buttons. The object is made once and then shown
 * and hidden by its active state, so closing it keeps it ready for another time. The sound, store
 * and player data services are each used only if present.
 */
#include "game/screens/dialogs/rate_dialog.h"

#include "engine/core/messages.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"

namespace game {
namespace ui = engine::ui;

RateDialog* RateDialog::Build(engine::Object* parent) {
  engine::Object* root = style::MakeDialogBase(parent, "RateDialog", {540, 470});
  auto* rate = root->AddComponent<RateDialog>();
  engine::Object* frame = root->Find("Frame");
  ui::Text* title = style::MakeTitle(frame, "Title", engine::Tr("rate_dialog.rate_us"), {440, 60});
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {440, 60}, {0, -style::kPad});
  for (int i = 0; i < 5; ++i) {
    ui::Image* star = style::MakeIcon(frame, "Star", "star", 64);
    // i - 2 centres the row: x runs -152, -76, 0, 76, 152. The stars are 64 wide, which leaves 12
    // units between them.
    ui::RectTransform::Of(star->GetObject())->Place({0.5f, 1}, {64, 64}, {static_cast<float>(i - 2) * 76, -110});
  }
  ui::Text* body = style::MakeBody(frame, "Body", engine::Tr("rate_dialog.enjoying_hoop_flick_give_it"),
                                   {460, 110});
  ui::RectTransform::Of(body->GetObject())->Place({0.5f, 1}, {460, 110}, {0, -190});
  ui::Button* rateBtn = style::MakeButton(frame, "RateBtn", style::ButtonKind::Primary, engine::Tr("rate_dialog.rate"));
  ui::RectTransform::Of(rateBtn->GetObject())->Place({0.5f, 0}, {360, 96}, {0, style::kPad});
  engine::Ref<RateDialog> self(rate);
  rateBtn->onClick.Subscribe([self] {
    if (RateDialog* r = self.Get()) r->RateBtnCallback();
  });
  style::MakeCloseButton(frame)->onClick.Subscribe([self] {
    if (RateDialog* r = self.Get()) r->CloseBtnCallback();
  });
  // Hidden last, after its parts are in place; the screen activates it when it wants to ask.
  root->SetActive(false);
  return rate;
}

void RateDialog::CloseBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  GetObject()->SetActive(false);
}

void RateDialog::RateBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSDKManager::share) GameSDKManager::share->GoogleLike();
  // Recorded on the press itself: no result of the store call is waited for, so it does not prove
  // that a rating was given.
  if (GlobalData::share) GlobalData::share->SetIsRate(true);
}

// Siblings added since the last showing would otherwise lie over the dialog.
void RateDialog::OnEnable() { GetObject()->SetAsLastSibling(); }

}  // namespace game
