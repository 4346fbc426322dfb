/*
 * Builds the bar's three pills and brings them up to date each frame. Update sets the plus buttons
 * from the shared holder list, rolls the coin and cash counters through Roll, then writes the
 * energy figures directly, without a roll. The plus buttons reach OpenShop through AddCoin,
 * AddCash and AddEnergy, and OpenShop asks the holder list again before it shows the shop. That
 * list is static, so one holder shuts the plus buttons of every bar.
 */
#include "game/screens/shop/money_bar_core.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/economy/energy_assistant.h"
#include "game/panels/style.h"
#include "game/panels/text_animate.h"
#include "game/player/global_data.h"
#include "game/screens/shop/shop_panel.h"

namespace game {
namespace ui = engine::ui;

namespace {
// Seconds a counter takes to roll to a new value, about.
constexpr float kRollSeconds = 0.5f;

// What MakePill hands to Build: text and plus end up in the bar's Refs, while card only serves as
// the parent of further labels.
struct Pill {
  ui::Text* text;
  ui::Button* plus;
  engine::Object* card;
};

Pill MakePill(engine::Object* bar, const char* name, const char* icon, float x, float width) {
  ui::Image* card = style::MakeCard(bar, name, {width, 60}, style::kNavyDeep);
  ui::RectTransform::Of(card->GetObject())->Place({0.5f, 0.5f}, {width, 60}, {x, 0});
  ui::Image* picture = style::MakeIcon(card->GetObject(), "Icon", icon, 48);
  ui::RectTransform::Of(picture->GetObject())->Place({0, 0.5f}, {48, 48}, {10, 0});
  // The count gets what the icon and button leave: 62 at the left (10 + 48 + 4) and 56 at the
  // right (44 + 8 + 4), together 118. The 200 wide coin pill so leaves 82, and best fit shrinks a
  // long amount to stay inside.
  ui::Text* text = style::MakeTitle(card->GetObject(), "Count", "0", {width - 118, 44}, style::kBodySize - 2);
  text->SetAlignment(ui::TextAnchor::MiddleLeft);
  text->SetBestFit(true, 14, style::kBodySize - 2);
  ui::RectTransform::Of(text->GetObject())->Place({0, 0.5f}, {width - 118, 44}, {62, 0});
  ui::Button* plus = style::MakeColorButton(card->GetObject(), "PlusBtn", "+", style::kPrimary, {44, 44}, style::kButtonSize);
  ui::RectTransform::Of(plus->GetObject())->Place({1, 0.5f}, {44, 44}, {-8, 0});
  return {text, plus, card->GetObject()};
}

// The label starts inactive; Roll switches it off and on to replay the pop. It takes no raycasts,
// so it can't catch presses meant for what lies under it.
ui::Text* MakeGain(engine::Object* card) {
  ui::Text* gain = style::MakeTitle(card, "Gain", "", {160, 40}, style::kBodySize, style::kGold);
  ui::RectTransform::Of(gain->GetObject())->Place({0.5f, 0}, {160, 40}, {0, -44});
  gain->SetRaycastTarget(false);
  gain->GetObject()->AddComponent<TextAnimate>();
  gain->GetObject()->SetActive(false);
  return gain;
}
}  // namespace

MoneyBarCore* MoneyBarCore::Build(engine::Object* slot) {
  auto* bar = slot->AddComponent<MoneyBarCore>();
  const Pill coin = MakePill(slot, "Coin", "coin", -206, 200);
  const Pill cash = MakePill(slot, "Cash", "cash", 0, 180);
  const Pill energy = MakePill(slot, "Energy", "energy", 200, 190);
  bar->_coinText = coin.text;
  bar->_cashText = cash.text;
  bar->_energyText = energy.text;
  ui::Text* cd = style::MakeBody(energy.card, "CD", "", {120, 26}, style::kSmallSize - 2, style::kTextDim);
  ui::RectTransform::Of(cd->GetObject())->Place({0.5f, 0}, {120, 26}, {-10, -22});
  bar->_energyCDText = cd;
  bar->_coinGainText = MakeGain(coin.card);
  bar->_cashGainText = MakeGain(cash.card);
  bar->_plusButtons = {coin.plus, cash.plus, energy.plus};
  // The handlers hold a Ref and ask it at each press, so a press after the bar is gone does
  // nothing.
  engine::Ref<MoneyBarCore> self(bar);
  coin.plus->onClick.Subscribe([self] {
    if (MoneyBarCore* b = self.Get()) b->AddCoin();
  });
  cash.plus->onClick.Subscribe([self] {
    if (MoneyBarCore* b = self.Get()) b->AddCash();
  });
  energy.plus->onClick.Subscribe([self] {
    if (MoneyBarCore* b = self.Get()) b->AddEnergy();
  });
  return bar;
}

// Moves one counter a frame towards the stored amount. `last` is the amount already reacted to and
// `shown` the one on screen, so a gain is counted from `last`: a rise from 200 to 300 pops +100
// even if the counter has only reached 175. A fall rolls too, but pops nothing.
void MoneyBarCore::Roll(MoneyType type, Counter& c, ui::Text* text, ui::Text* gain) {
  const long long target = GlobalData::share ? GlobalData::share->GetUserMoney(type) : 0;
  // On the first Update the counter takes the stored amount at once; otherwise a player with 5,000
  // coins would see a roll from 0 and a "+5,000".
  if (!_primed) c.shown = c.from = c.last = target;
  if (target != c.last) {
    if (target > c.last && gain) {
      gain->GetObject()->SetActive(false);  // a new rise restarts the pop
      std::string label(1, '+');
      label.append(ui::FormatN0(target - c.last));
      gain->SetText(std::move(label));
      gain->GetObject()->SetActive(true);
    }
    // A change while rolling rolls on from where the counter stands.
    c.from = c.shown;
    c.elapsed = 0;
    c.last = target;
  }
  if (c.shown != target) {
    // Unscaled time, so a changed game speed does not change the roll.
    c.elapsed += engine::Time::UnscaledDeltaTime();
    const double t = std::min(1.0, static_cast<double>(c.elapsed) / kRollSeconds);
    // Ease out: quick at first, settling on the value.
    const double eased = 1 - (1 - t) * (1 - t);
    // From 100 to 200, after 0.25 s t is 0.5 and eased 0.75, which shows 175. At t = 1 the target
    // itself is taken, so no rounding can leave the counter beside it.
    c.shown = t >= 1 ? target : c.from + static_cast<long long>(std::llround(static_cast<double>(target - c.from) * eased));
  }
  if (text) text->SetText(ui::FormatN0(c.shown));
}

// Releasing first keeps one entry a holder, so a single release undoes repeated holds.
void MoneyBarCore::HoldShop(engine::Component* holder) {
  if (!holder) return;
  ReleaseShop(holder);
  _shopHolders.emplace_back(holder);
}

void MoneyBarCore::ReleaseShop(engine::Component* holder) {
  std::erase_if(_shopHolders, [holder](const engine::Ref<engine::Component>& h) { return !h || h.Get() == holder; });
}

// Drops holders that are gone before it answers, so a screen destroyed while holding does not keep
// the shop shut.
bool MoneyBarCore::ShopHeld() {
  std::erase_if(_shopHolders, [](const engine::Ref<engine::Component>& h) { return !h; });
  return !_shopHolders.empty();
}

void MoneyBarCore::Update() {
  const bool open = !ShopHeld();
  for (const engine::Ref<ui::Button>& plus : _plusButtons)
    if (ui::Button* b = plus.Get(); b && b->Interactable() != open) b->SetInteractable(open);
  Roll(MoneyType::Coin, _coins, _coinText.Get(), _coinGainText.Get());
  Roll(MoneyType::Cash, _cash, _cashText.Get(), _cashGainText.Get());
  // Set only after both rolls, since each counter needs its own first fill.
  _primed = true;
  EnergyAssistant* energy = EnergyAssistant::share;
  if (ui::Text* t = _energyText.Get())
    t->SetText(energy ? engine::Str(energy->EnergyCount(), "/", energy->energyMax) : std::string());
  if (ui::Text* cd = _energyCDText.Get()) {
    const bool refilling = energy && energy->GetTimeSpanTotalSeconds() > 0;
    if (cd->GetObject()->ActiveSelf() != refilling) cd->GetObject()->SetActive(refilling);
    if (refilling) cd->SetText(energy->GetTimeStr());
  }
}

void MoneyBarCore::LateUpdate() {
  engine::Object* o = GetObject();
  engine::Object* parent = o->Parent();
  if (parent && o->SiblingIndex() != parent->ChildCount() - 1) o->SetAsLastSibling();
}

void MoneyBarCore::OpenShop(int page) {
  // The buttons follow the hold only from the next Update; a hold taken since, or a direct call to
  // AddCoin, is caught here.
  if (ShopHeld()) {
    engine::Log::Line("money bar: a matchmaking runs; the shop stays shut");
    return;
  }
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  engine::Object* shop = _shop.Get();
  if (!shop) {
    // Climbs from the bar to the nearest object with a Canvas and looks for the shop there. A
    // failed search is not remembered, so the next press tries again.
    engine::Object* o = GetObject();
    while (o && !o->GetComponent<ui::Canvas>()) o = o->Parent();
    shop = o ? o->Find("Shop") : nullptr;
    _shop = shop;
  }
  if (!shop) return;
  shop->SetActive(true);
  // A shut shop opened here skips its main page, so its back button closes it.
  if (ShopPanel* panel = shop->GetComponent<ShopPanel>()) panel->OpenPanel(page);
}

void MoneyBarCore::AddCoin() { OpenShop(ShopPanel::kCoinPage); }
void MoneyBarCore::AddCash() { OpenShop(ShopPanel::kCashPage); }
void MoneyBarCore::AddEnergy() { OpenShop(ShopPanel::kEnergyPage); }

}  // namespace game
