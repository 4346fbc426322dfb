/*
 * Builds the dialog that offers a finished game one more chance, and runs it while it is open.
 * Opening it asks the host for a video, fills the texts and starts a countdown; accepting goes by
 * video or by cash and ends in the controller's Relive, while declining or running out of time
 * ends in DeclineRelive. The video way has two halves: Use sends the request, and OnVideoRelive
 * gives the extra when the host answers. Between them `_videoAsked` is set, which holds the
 * countdown, freezes the way shown and tells the closing code to withdraw the request.
 */
#include "game/screens/single/single_extra_ui_manager.h"

#include "engine/core/messages.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/modes/single_model_controller.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"
#include "game/progress/level.h"
#include "game/screens/shop/shop_panel.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;
using engine::Vector2;

namespace {
constexpr float kTick = 0.1f;  // seconds between two steps of the ring
}

std::string SingleExtraUIManager::AmountText(bool time, int amount) {
  return engine::Str("+", amount, time ? engine::Tr("single_extra_ui_manager.sec") : engine::Tr("single_extra_ui_manager.ball"));
}

SingleExtraUIManager* SingleExtraUIManager::Build(Object* parent) {
  Object* base = style::MakeDialogBase(parent, "Extra", {520, 600});
  style::MakePanelAnimator(base);
  // Switched off before the component is added, so OnEnable does not start the countdown while the
  // widgets below are still unset.
  base->SetActive(false);
  auto* extra = base->AddComponent<SingleExtraUIManager>();
  Object* frame = base->Find("Frame");

  ui::Text* title = style::MakeTitle(frame, "Title", engine::Tr(kExtraBall), {460, 60});
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {460, 60}, {0, -52});
  extra->_titleText = title;

  // The ring around the picture empties as the offer runs out.
  ui::Image* ringBack = ui::CreateImage(frame, "RingBack", {200, 200}, "ring");
  // The faint ring has the size and place of the gold one, so the part already emptied stays
  // visible as a track.
  ringBack->SetColor(engine::Color(1, 1, 1, 0.15f));
  ringBack->SetRaycastTarget(false);
  ui::RectTransform::Of(ringBack->GetObject())->Place({0.5f, 1}, {200, 200}, {0, -110});
  ui::Image* ring = ui::CreateImage(frame, "Progress", {200, 200}, "ring");
  ring->SetType(ui::Image::Type::Filled);
  ring->SetFillMethod(ui::Image::FillMethod::Radial360);
  ring->SetFillOrigin(ui::Image::FillOrigin::Top);
  ring->SetColor(style::kGold);
  ring->SetRaycastTarget(false);
  ui::RectTransform::Of(ring->GetObject())->Place({0.5f, 1}, {200, 200}, {0, -110});
  extra->_progressImage = ring;
  ui::Image* picture = style::MakeIcon(frame, "Picture", "ball", 110);
  // Shares the ring's centre: 155 + 110/2 = 210 below the frame's top, as 110 + 200/2 = 210 for
  // the ring. Resizing one means moving it too.
  ui::RectTransform::Of(picture->GetObject())->Place({0.5f, 1}, {110, 110}, {0, -155});
  extra->_extraImage = picture;

  ui::Text* amount = style::MakeTitle(frame, "Amount", engine::Tr("single_extra_ui_manager.3_ball"), {460, 56}, style::kHeadingSize, style::kGold);
  ui::RectTransform::Of(amount->GetObject())->Place({0.5f, 1}, {460, 56}, {0, -320});
  extra->_extraText = amount;

  // The button callbacks hold this handle instead of the raw pointer, so a click that comes after
  // the screen is gone finds null and does nothing.
  engine::Ref<SingleExtraUIManager> self(extra);
  ui::Button* use = style::MakeButton(frame, "UseBtn", style::ButtonKind::Primary, "", {340, 88});
  ui::RectTransform::Of(use->GetObject())->Place({0.5f, 0}, {340, 88}, {0, 120});
  use->onClick.Subscribe([self] {
    if (SingleExtraUIManager* e = self.Get()) e->Use();
  });
  Object* face = use->GetObject();
  // The face gets its own texts, so the button's built-in label is hidden. This has to come before
  // UseText and Cost are made, while the built-in label is the one text to be found under the
  // button.
  if (ui::Text* label = face->GetComponentInChildren<ui::Text>()) label->GetObject()->SetActive(false);
  ui::Image* video = style::MakeIcon(face, "Video", "video", 60);
  ui::RectTransform::Of(video->GetObject())->Place({0.5f, 0.5f}, {60, 60}, {-70, 0});
  extra->_videoImage = video;
  ui::Text* useText = style::MakeTitle(face, "UseText", engine::Tr("single_extra_ui_manager.continue"), {200, 50}, style::kButtonSize);
  ui::RectTransform::Of(useText->GetObject())->Place({0.5f, 0.5f}, {200, 50}, {30, 0});
  extra->_useText = useText;
  // Sits on the left of the face like the video icon; ShowWay turns one of the two on and the
  // other off.
  ui::Image* costBg = style::MakeCard(face, "CostBg", {120, 54}, engine::Color(0, 0, 0, 0.25f));
  ui::RectTransform::Of(costBg->GetObject())->Place({0.5f, 0.5f}, {120, 54}, {-95, 0});
  costBg->SetRaycastTarget(false);
  extra->_costBg = costBg;
  ui::Image* cash = style::MakeIcon(costBg->GetObject(), "Cash", "cash", 40);
  ui::RectTransform::Of(cash->GetObject())->Place({0, 0.5f}, {40, 40}, {8, 0});
  ui::Text* cost = style::MakeTitle(costBg->GetObject(), "Cost", "2", {60, 44}, style::kButtonSize);
  ui::RectTransform::Of(cost->GetObject())->Place({1, 0.5f}, {60, 44}, {-8, 0});
  extra->_costText = cost;

  ui::Button* no = style::MakeButton(frame, "NoBtn", style::ButtonKind::Secondary, engine::Tr("single_extra_ui_manager.no_thanks"), {300, 72});
  ui::RectTransform::Of(no->GetObject())->Place({0.5f, 0}, {300, 72}, {0, 30});
  no->onClick.Subscribe([self] {
    if (SingleExtraUIManager* e = self.Get()) e->NoUse();
  });
  return extra;
}

SingleModelController* SingleExtraUIManager::Controller() {
  return SingleModelController::Current();
}

void SingleExtraUIManager::Awake() {
  // With no canvas or no "Shop" under it `_shop` stays empty: the countdown is then not held for
  // the shop, and a lack of cash opens no page.
  if (engine::Scene* scene = GetScene())
    if (Object* canvas = scene->FindWithTag("Canvas")) _shop = canvas->Find("Shop");
}

// A positive `_extraTime` or `_extraBall` set on the screen wins over the controller's figure:
// with `_extraBall` 5 and ReliveExtra 3 the offer is 5 balls, with `_extraBall` 0 it is 3. Without
// a controller it falls back to 1.
int SingleExtraUIManager::Amount() const {
  const SingleModelController* c = Controller();
  const bool time = c && c->_gameModel == GameModel::TIME;
  const int own = time ? _extraTime : _extraBall;
  return own > 0 ? own : (c ? c->ReliveExtra() : 1);
}

// Follows the same rule as Amount. The 0 given without a controller is for display; Use returns
// before paying in that case.
int SingleExtraUIManager::Cost() const {
  const SingleModelController* c = Controller();
  return _extraCost > 0 ? _extraCost : (c ? c->ReliveCost() : 0);
}

void SingleExtraUIManager::OnEnable() {
  // Listening starts before the question is asked, so an answer that comes back during
  // CheckHasVideo is heard as well.
  Listen(GameSDKManager::EventVideoRelive, &SingleExtraUIManager::OnVideoRelive);
  Listen(GameSDKManager::EventVideoState, &SingleExtraUIManager::OnVideoState);
  GameSDKManager* sdk = GameSDKManager::share;
  if (sdk) sdk->CheckHasVideo();
  const SingleModelController* c = Controller();
  const bool time = c && c->_gameModel == GameModel::TIME;
  if (ui::Text* t = _titleText.Get()) t->SetText(TitleFor(time));
  if (ui::Text* t = _extraText.Get()) t->SetText(AmountText(time, Amount()));
  if (ui::Image* img = _extraImage.Get()) {
    img->SetSprite(ui::Sprites::Get(_sprites[time ? 0 : 1]));
  }
  if (ui::Text* t = _costText.Get()) t->SetText(std::to_string(Cost()));
  // A new opening gets the full time, whatever the last one left over.
  _updateTime = _stayTime;
  if (ui::Image* ring = _progressImage.Get()) ring->SetFillAmount(1);
  _videoAsked = false;
  ShowWay();
  StartRoutine(CountDown(kTick));
}

// Falls back to cash when the bridge or the controller is absent, or when the game's video relives
// are used up. `_offersVideo` is also what Use reads, so the button does what its face shows.
void SingleExtraUIManager::ShowWay() {
  const GameSDKManager* sdk = GameSDKManager::share;
  const SingleModelController* c = Controller();
  // Only an answer to this screen's own question counts: an older one may promise a video
  // the host no longer has, and its showVideo would never be answered.
  _offersVideo = sdk && sdk->VideoStateFresh() && sdk->HasVideo() && c && !c->IsVideoReliveMax();
  if (ui::Image* v = _videoImage.Get()) v->GetObject()->SetActive(_offersVideo);
  if (ui::Text* t = _useText.Get()) t->SetText(_offersVideo ? engine::Tr("single_extra_ui_manager.free") : engine::Tr("single_extra_ui_manager.continue"));
  if (ui::Image* bg = _costBg.Get()) bg->GetObject()->SetActive(!_offersVideo);
  if (ui::Text* t = _useText.Get()) {
    // Beside the price when paid in cash, beside the film when free.
    ui::RectTransform::Of(t->GetObject())->SetAnchoredPosition({_offersVideo ? 30.0f : 50.0f, 0});
  }
}

// The event's value is ignored: ShowWay reads the state from the bridge, together with its
// freshness and the video limit.
void SingleExtraUIManager::OnVideoState(bool) {
  // The video asked for is awaited as it was offered.
  if (!_videoAsked) ShowWay();
}

void SingleExtraUIManager::OnDisable() {
  // Ends the countdown with the screen; left running, it could decline a later offer or run beside
  // the next opening's countdown.
  StopAllRoutines();
  // An offer that goes away unanswered (declined, timed out, the scene left) takes no late
  // answer; one that was answered is already closed.
  if (_videoAsked && GameSDKManager::share) GameSDKManager::share->WithdrawReliveOffer();
  _videoAsked = false;
}

bool SingleExtraUIManager::CountdownHeld() const {
  // Both are needed: once the bridge no longer holds the offer, the ring moves on even if
  // `_videoAsked` is still set.
  if (_videoAsked && GameSDKManager::share && GameSDKManager::share->IsReliveOffered()) return true;
  const Object* shop = _shop.Get();
  return shop && shop->ActiveInHierarchy();
}

engine::Routine SingleExtraUIManager::CountDown(float dt) {
  while (_updateTime > 0) {
    co_await engine::WaitForSeconds(dt);
    if (CountdownHeld()) continue;
    _updateTime = std::max(0.0f, _updateTime - dt);
    if (ui::Image* ring = _progressImage.Get()) ring->SetFillAmount(_stayTime > 0 ? _updateTime / _stayTime : 0);
  }
  engine::Log::Line("extra chance: the offer ran out");
  // Has to stay the routine's last step, because NoUse stops the routines of this component, this
  // one included.
  NoUse();
}

void SingleExtraUIManager::Use() {
  SingleModelController* c = Controller();
  // A click is dropped once the controller has no offer open, so nothing is paid for a game that
  // cannot go on.
  if (!c || !c->ReliveOffered()) return;
  const int amount = Amount();
  GameSDKManager* sdk = GameSDKManager::share;
  if (_offersVideo && sdk) {
    // Set before the call, so that an answer arriving inside ShowVideo can clear it again. Nothing
    // is given here; OnVideoRelive does that.
    _videoAsked = true;
    sdk->ShowVideo(2, amount);
    return;
  }
  const int cost = Cost();
  // On false the offer stays open and the shop, once up, holds the ring, so the player can buy
  // cash and press again.
  if (!SingleModelController::PayReliveCash(cost)) {
    engine::Log::Line(engine::Str("extra chance: ", cost, " cash needed; the shop's cash page opens"));
    if (Object* shop = _shop.Get(); shop && ShopPanel::share) ShopPanel::Show(ShopPanel::kCashPage);
    return;
  }
  if (sdk) sdk->UmengOnEventValue("cashrevive", SingleTypeName(c->_singleType), std::to_string(cost), 1);
  c->Relive(amount, false);
}

void SingleExtraUIManager::OnVideoRelive(int amount) {
  SingleModelController* c = Controller();
  // Cleared before Relive, so that if Relive closes the screen, OnDisable does not withdraw an
  // offer that was just answered. It is cleared for a refused answer too, which lets the ring move
  // again.
  _videoAsked = false;
  if (!c || !c->ReliveOffered() || c->IsVideoReliveMax()) return;
  c->Relive(amount, true);
  // Without a current level there is no id to report, and the event is left out.
  if (const LevelProfile* level = c->GetCurrentLevel(); level && GameSDKManager::share)
    GameSDKManager::share->UmengOnEventValue("video", "Relive", std::to_string(level->id), 1);
}

// Shared by the button and the countdown. The video request is withdrawn before the controller is
// told, and clearing the flag keeps OnDisable from withdrawing it a second time.
void SingleExtraUIManager::NoUse() {
  SingleModelController* c = Controller();
  if (_videoAsked && GameSDKManager::share) GameSDKManager::share->WithdrawReliveOffer();
  _videoAsked = false;
  StopAllRoutines();
  if (c) c->DeclineRelive();
}

}  // namespace game
