/*
 * Builds the reward dialog, redraws its two offers each frame and answers paid videos. A press
 * goes through a button callback to GameSDKManager::ShowVideo; the reward comes back as the
 * EventVideoReward message, on which VideoCallback lets RewardCore pay and then shows the gain.
 * Slot 0 is coins and slot 1 cash in the masks, the colours and ShowVideo's first argument, so
 * these must stay in step.
 */
#include "game/screens/shop/reward_center.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/economy/reward_core.h"
#include "game/economy/reward_table.h"
#include "game/panels/coins_animate.h"
#include "game/panels/icon_shower.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"

namespace game {
namespace ui = engine::ui;
using engine::Color;

namespace {
// The parts of an offer that Build stores; mask is the gold rim, which Update shows while the
// offer is open.
struct Offer {
  ui::Button* button;
  ui::Text* amount;
  engine::Object* mask;
};

Offer MakeOffer(engine::Object* frame, const char* name, const std::string& title, const char* icon, float x) {
  // The highlight is a gold rim behind the card.
  ui::Image* glow = style::MakeCard(frame, engine::Str(name, "Mask"), {246, 346}, style::kGold);
  // The rim shares the card's centre and is 16 larger each way, so 8 of it shows on every side. It
  // is made before the card so that the card covers its middle.
  ui::RectTransform::Of(glow->GetObject())->Place({0.5f, 0.5f}, {246, 346}, {x, -20});
  glow->SetRaycastTarget(false);
  engine::Object* card = style::MakeCard(frame, name, {230, 330})->GetObject();
  ui::RectTransform::Of(card)->Place({0.5f, 0.5f}, {230, 330}, {x, -20});
  ui::Text* heading = style::MakeTitle(card, "Title", title, {210, 40}, style::kBodySize);
  ui::RectTransform::Of(heading->GetObject())->Place({0.5f, 1}, {210, 40}, {0, -18});
  ui::Image* picture = style::MakeIcon(card, "Icon", icon, 100);
  ui::RectTransform::Of(picture->GetObject())->Place({0.5f, 1}, {100, 100}, {0, -70});
  ui::Text* amount = style::MakeTitle(card, "Amount", "", {210, 50}, style::kHeadingSize - 4, style::kGold);
  ui::RectTransform::Of(amount->GetObject())->Place({0.5f, 1}, {210, 50}, {0, -180});
  ui::Button* b = style::MakeColorButton(card, "WatchBtn", engine::Tr("reward_center.watch"), style::kPrimary, {190, 70}, style::kButtonSize - 2);
  ui::RectTransform::Of(b->GetObject())->Place({0.5f, 0}, {190, 70}, {0, 20});
  // The label starts at 52 to clear the video icon, which spans 14 to 48.
  ui::RectTransform::Of(b->GetObject()->Find("Text"))->Stretch({52, 4}, {10, 4});
  ui::Image* video = style::MakeIcon(b->GetObject(), "Video", "video", 34);
  ui::RectTransform::Of(video->GetObject())->Place({0, 0.5f}, {34, 34}, {14, 0});
  return {b, amount, glow->GetObject()};
}
}  // namespace

RewardCenter* RewardCenter::Build(engine::Object* canvas) {
  engine::Object* root = style::MakeDialogBase(canvas, "RewardCenter", {580, 560});
  auto* center = root->AddComponent<RewardCenter>();
  engine::Object* frame = root->Find("Frame");
  ui::Text* title = style::MakeTitle(frame, "Title", engine::Tr("reward_center.reward_center"), {480, 60});
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {480, 60}, {0, -style::kPad});
  ui::Text* line = style::MakeBody(frame, "Line", engine::Tr("reward_center.watch_a_video_take_the"), {500, 40},
                                   style::kSmallSize);
  ui::RectTransform::Of(line->GetObject())->Place({0.5f, 1}, {500, 40}, {0, -90});
  // With centres at -128 and 128, the 246 wide rims leave 10 between them and end 251 from the
  // middle, inside the frame's 290.
  const Offer coins = MakeOffer(frame, "CoinOffer", engine::Tr("reward_center.free_coins"), "coin", -128);
  const Offer cash = MakeOffer(frame, "CashOffer", engine::Tr("reward_center.free_cash"), "cash", 128);
  center->_timeRewardButton = coins.button;
  center->_timeRewardText = coins.amount;
  center->_masks[0] = coins.mask;
  center->_videoButton = cash.button;
  center->_videoRewardText = cash.amount;
  center->_masks[1] = cash.mask;
  center->_hasVideoColor[0] = style::kAccent;
  center->_hasVideoColor[1] = style::kPrimary;
  center->_noVideoColor = Color::Hex(0x6b7280);
  engine::Ref<RewardCenter> self(center);
  coins.button->onClick.Subscribe([self] {
    if (RewardCenter* c = self.Get()) c->TimeRewardButtonCallback();
  });
  cash.button->onClick.Subscribe([self] {
    if (RewardCenter* c = self.Get()) c->VideoRewardButtonCallback();
  });
  style::MakeCloseButton(frame)->onClick.Subscribe([self] {
    if (RewardCenter* c = self.Get()) c->CloseDialog();
  });
  root->SetActive(false);
  return center;
}

void RewardCenter::OnEnable() {
  GetObject()->SetAsLastSibling();
  // The cast relies on MoneyType::Coin being 0, as VideoCallback takes 0 for coins and anything
  // else for cash.
  Listen(GameSDKManager::EventVideoReward, [this](MoneyType type) { VideoCallback(static_cast<int>(type)); });
  // Whether a video is ready may have changed since the last opening, and both offers depend on
  // it.
  if (GameSDKManager::share) GameSDKManager::share->CheckHasVideo();
}

int RewardCenter::TimeReward() const { return RewardCore::share ? RewardCore::share->VideoReward(MoneyType::Coin) : 0; }

int RewardCenter::VideoReward() const { return RewardCore::share ? RewardCore::share->VideoReward(MoneyType::Cash) : 0; }

// A missing RewardCore or GameSDKManager counts as closed, which lets TimeRewardButtonCallback use
// GameSDKManager::share without a check of its own.
bool RewardCenter::CoinOfferOpen() const {
  return RewardCore::share && RewardCore::share->CoinVideosLeft() && GameSDKManager::share &&
         GameSDKManager::share->HasVideo();
}

// The cash twin of CoinOfferOpen, with its own count of videos left; VideoRewardButtonCallback
// relies on it in the same way.
bool RewardCenter::CashOfferOpen() const {
  return RewardCore::share && RewardCore::share->CashVideosLeft() && GameSDKManager::share &&
         GameSDKManager::share->HasVideo();
}

// Polls the offers instead of waiting for a message, so a used-up allowance or a video that
// becomes ready shows on the next frame.
void RewardCenter::Update() {
  if (ui::Text* t = _timeRewardText.Get()) t->SetText(engine::Str(TimeReward()));
  const bool open[2] = {CoinOfferOpen(), CashOfferOpen()};
  ui::Button* buttons[2] = {_timeRewardButton.Get(), _videoButton.Get()};
  for (int i = 0; i < 2; ++i) {
    // Only the face's colour changes; the button stays interactable, and the callbacks turn away a
    // press on a closed offer.
    if (buttons[i])
      if (ui::Image* face = buttons[i]->GetObject()->GetComponent<ui::Image>())
        face->SetColor(open[i] ? _hasVideoColor[i] : _noVideoColor);
    if (engine::Object* mask = _masks[i].Get(); mask && mask->ActiveSelf() != open[i]) mask->SetActive(open[i]);
  }
  // The cash amount disappears while its offer is closed, whereas the coin amount above is written
  // either way.
  if (ui::Text* t = _videoRewardText.Get()) t->SetText(open[1] ? engine::Str(VideoReward()) : std::string());
}

// Asks the offer afresh instead of going by what Update last drew. The amount passed on does not
// decide the payment: PayVideo gets only the money type.
void RewardCenter::TimeRewardButtonCallback() {
  if (!CoinOfferOpen()) return;
  GameSDKManager::share->ShowVideo(0, TimeReward());
}

void RewardCenter::VideoRewardButtonCallback() {
  if (!CashOfferOpen()) return;
  GameSDKManager::share->ShowVideo(1, VideoReward());
}

// Pays first, then shows the shower and the flying icons. The day's count is read after PayVideo
// and compared for equality, so with a maximum of 3 the last-of-day report goes out when the count
// stands at 3 after a payment, not at 1 or 2.
void RewardCenter::VideoCallback(int type) {
  RewardCore* core = RewardCore::share;
  if (GameSoundController::share) GameSoundController::share->PlayGetCoins();
  bool lastOfDay = false;
  if (type != 0) {
    if (core) {
      core->PayVideo(MoneyType::Cash);
      lastOfDay = core->CashVideoTimes() == core->cashVideoMaxTimes;
    }
    RechargeEvent(MoneyType::Cash);
  } else {
    // Sent before PayVideo, so the reported amount is the reward as it stood before this payment.
    if (GameSDKManager::share) GameSDKManager::share->UmengOnEventValue("freecoin", "Reward", engine::Str(TimeReward()), 1);
    if (core) {
      core->PayVideo(MoneyType::Coin);
      lastOfDay = core->CoinVideoTimes() == core->coinVideoMaxTimes;
    }
    RechargeEvent(MoneyType::Coin);
  }
  if (lastOfDay && GameSDKManager::share)
    GameSDKManager::share->UmengOnEventValue("Catch_All_Video", type != 0 ? "Cash" : "Coin", "1", 1);
  // The won money flies from the offer to its counter on the money bar.
  ui::Button* from = type != 0 ? _videoButton.Get() : _timeRewardButton.Get();
  // The targets are optional; without one no icons fly, and the payment above is unaffected.
  engine::Object* to = type != 0 ? _cashTarget.Get() : _coinTarget.Get();
  if (from && to) CoinsAnimate::Play(type != 0 ? 1 : 0, from->GetObject()->Position(), to->Position(), 10);
}

// Only hides the panel; the object stays for the next opening, when OnEnable subscribes again.
void RewardCenter::CloseDialog() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  GetObject()->SetActive(false);
}

// Visual only: it pays nothing, and any type but cash showers coins.
void RewardCenter::RechargeEvent(MoneyType type) {
  StartRoutine(IconShower(engine::Ref<engine::Object>(GetObject()), type == MoneyType::Cash ? _cashPrefab : _coinPrefab));
}

}  // namespace game
