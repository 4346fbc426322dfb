/*
 * Builds the ball page and keeps its list up to date. Enabling the page, choosing a tab, using a
 * ball and finishing a purchase all end in Rebuild, which makes the rows for the chosen tab. A row
 * reports its presses through the listeners Rebuild gives it, and BuyCallBack or UseCallBack then
 * acts on the store. _index and _currentNorPos carry the tab and the scroll position from one list
 * to the next, so KeepScroll has to run before Rebuild.
 */
#include "game/screens/shop/ball_store.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/court/ball_pictures.h"
#include "game/panels/style.h"
#include "game/player/ball.h"
#include "game/player/global_data.h"
#include "game/screens/shop/shop_panel.h"

namespace game {
namespace ui = engine::ui;

namespace {
constexpr engine::Vector2 kRowSize{560, 132};
constexpr engine::Vector2 kListSize{600, 640};

void ButtonSound() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
}

// Returns the fill rather than the track, because InitItem later sets the fill amount on it. The
// fill is stretched over the whole track and cut off horizontally, so its own size stays the same
// at every value.
ui::Image* Bar(engine::Object* parent, const char* name, const std::string& label, float y) {
  ui::Text* text = style::MakeBody(parent, engine::Str(name, "Label"), label, {80, 24}, style::kSmallSize - 2);
  text->SetAlignment(ui::TextAnchor::MiddleLeft);
  ui::RectTransform::Of(text->GetObject())->Place({0, 0.5f}, {80, 24}, {130, y});
  ui::Image* track = ui::CreateImage(parent, engine::Str(name, "Track"), {150, 14}, "pill", style::kNavyDeep);
  ui::RectTransform::Of(track->GetObject())->Place({0, 0.5f}, {150, 14}, {210, y});
  ui::Image* fill = ui::CreateImage(track->GetObject(), name, {150, 14}, {}, style::kGold);
  ui::RectTransform::Of(fill->GetObject())->Stretch();
  fill->SetType(ui::Image::Type::Filled);
  fill->SetFillMethod(ui::Image::FillMethod::Horizontal);
  return fill;
}
}  // namespace

// ---- a row ----

BallItem* BallItem::Make(engine::Object* parent) {
  engine::Object* row = ui::CreateUIObject(parent, "BallItem");
  ui::RectTransform::Of(row)->SetSizeDelta(kRowSize);
  auto* item = row->AddComponent<BallItem>();
  engine::Object* card = style::MakeCard(row, "Card", kRowSize)->GetObject();
  ui::Image* ball = ui::CreateImage(card, "BallImage", {104, 104});
  ui::RectTransform::Of(ball->GetObject())->Place({0, 0.5f}, {104, 104}, {14, 0});
  item->_ballImage = ball;
  ui::Text* name = style::MakeTitle(card, "Name", "", {220, 40}, style::kBodySize + 2);
  name->SetAlignment(ui::TextAnchor::MiddleLeft);
  ui::RectTransform::Of(name->GetObject())->Place({0, 0.5f}, {220, 40}, {130, 36});
  item->_itemName = name;
  item->_speedBar = Bar(card, "Speed", engine::Tr("ball_store.speed"), -6);
  item->_gripBar = Bar(card, "Grip", engine::Tr("ball_store.grip"), -38);

  // The buy part: the price on the button.
  engine::Object* buy = ui::CreateUIObject(card, "Panel1");
  ui::RectTransform::Of(buy)->Place({1, 0.5f}, {170, 80}, {-14, 0});
  ui::Button* buyBtn = style::MakeColorButton(buy, "BuyBtn", "", style::kPrimary, {170, 72}, style::kButtonSize - 4);
  // Keeps the price clear of the money icon: the icon sits 16 from the left and is 40 wide, so it
  // ends at 56, before the inset of 64.
  ui::RectTransform::Of(buyBtn->GetObject()->Find("Text"))->Stretch({64, 4}, {10, 4});
  ui::Image* cost = style::MakeIcon(buyBtn->GetObject(), "CostIcon", "coin", 40);
  ui::RectTransform::Of(cost->GetObject())->Place({0, 0.5f}, {40, 40}, {16, 0});
  item->_costImage = cost;
  item->_costText = buyBtn->GetObject()->Find("Text")->GetComponent<ui::Text>();
  item->_panel1 = buy;

  // The owned part: use it, or the mark that it is in use.
  engine::Object* owned = ui::CreateUIObject(card, "Panel2");
  ui::RectTransform::Of(owned)->Place({1, 0.5f}, {170, 80}, {-14, 0});
  ui::Button* use = style::MakeColorButton(owned, "UseBtn", engine::Tr("ball_store.use"), style::kSecondary, {170, 72}, style::kButtonSize - 4);
  item->_buttonUse = use->GetObject();
  ui::Text* inUse = style::MakeTitle(owned, "InUse", engine::Tr("ball_store.in_use"), {170, 72}, style::kButtonSize - 4, style::kGold);
  item->_inUsingTag = inUse->GetObject();
  inUse->GetObject()->SetActive(false);
  // A new row shows the buy part, with the owned part and the in-use mark off. InitItem only
  // switches away from this state, never back to it, so it counts on being given a freshly made
  // row.
  owned->SetActive(false);
  item->_panel2 = owned;

  // The handlers hold a Ref instead of the bare pointer, so that a press finding the row gone does
  // nothing.
  engine::Ref<BallItem> self(item);
  buyBtn->onClick.Subscribe([self] {
    if (BallItem* i = self.Get()) i->Buy();
  });
  use->onClick.Subscribe([self] {
    if (BallItem* i = self.Get()) i->Use();
  });
  return item;
}

void BallItem::InitItem(const BallProfile& ball) {
  // The row keeps its own copy of the profile; Use and BuyCallBack take the ball from there.
  pf = ball;
  if (ui::Image* image = _ballImage.Get()) image->SetSprite(ball_pictures::StorePicture(ball.look));
  // The fill amount runs from 0 to 1, so a speed or grip of 100 fills the whole bar.
  if (ui::Image* bar = _speedBar.Get()) bar->SetFillAmount(ball.speed / 100);
  if (ui::Image* bar = _gripBar.Get()) bar->SetFillAmount(ball.grip / 100);
  // The text key takes what follows the last dot of ballID: an id ending in ".fire" gives
  // "ball.fire.name". Without a dot, rfind returns npos, and npos + 1 wraps to 0, so the whole id
  // is used. The profile's own name is the fallback.
  if (ui::Text* t = _itemName.Get())
    t->SetText(engine::TrOr(engine::Str("ball.", ball.ballID.substr(ball.ballID.rfind('.') + 1), ".name"), ball.name));
  if (ui::Text* t = _costText.Get()) t->SetText(ui::FormatN0(ball.price));
  if (ui::Image* cost = _costImage.Get())
    cost->SetSprite(ui::Sprites::Get(ball.costType != MoneyType::Coin ? "cash" : "coin"));
  if (ball.IsBuy()) {
    if (engine::Object* o = _panel1.Get()) o->SetActive(false);
    if (engine::Object* o = _panel2.Get()) o->SetActive(true);
    // The mark takes the place of the USE button for the ball in use; every other owned ball keeps
    // the button.
    if (GlobalData::share && GlobalData::share->UsingBall() == ball.id) {
      if (engine::Object* o = _inUsingTag.Get()) o->SetActive(true);
      if (engine::Object* o = _buttonUse.Get()) o->SetActive(false);
    }
  }
}

void BallItem::Buy() {
  ButtonSound();
  if (_buyListener) _buyListener(this);
}

void BallItem::Use() {
  ButtonSound();
  // The choice must be stored before the listener runs: the listener rebuilds the list, and the
  // new rows read UsingBall to decide which of them bears the mark.
  if (GlobalData::share) GlobalData::share->SetUsingBall(pf.id);
  if (_useListener) _useListener(this);
}

// ---- the store ----

BallStore* BallStore::Build(engine::Object* page) {
  auto* store = page->AddComponent<BallStore>();
  engine::Object* tabs = ui::CreateUIObject(page, "Tabs");
  ui::RectTransform::Of(tabs)->Place({0.5f, 1}, {600, 64}, {0, -style::kMoneyBarHeight - 96});
  auto* group = tabs->AddComponent<ui::ToggleGroup>();
  const char* names[] = {"StandardTab", "PremiumTab", "OwnedTab"};
  const std::string labels[] = {engine::Tr("ball_store.standard"), engine::Tr("ball_store.premium"), engine::Tr("ball_store.owned")};
  engine::Ref<BallStore> self(store);
  for (int i = 0; i < 3; ++i) {
    // A tab: a plate that lights up while it is the one chosen.
    ui::Image* plate = style::MakeCard(tabs, names[i], {190, 60}, style::kCard);
    // Centres the tabs 200 apart: x is -200, 0 and 200 for i = 0, 1 and 2, which leaves a gap of
    // 10 between plates 190 wide.
    ui::RectTransform::Of(plate->GetObject())->SetAnchoredPosition({(static_cast<float>(i) - 1) * 200, 0});
    ui::Image* lit = style::MakeCard(plate->GetObject(), "Lit", {190, 60}, style::kSecondary);
    ui::RectTransform::Of(lit->GetObject())->Stretch();
    // The lit plate and the label lie over the plate that carries the toggle, so they must let
    // touches through to it.
    lit->SetRaycastTarget(false);
    ui::Text* label = style::MakeTitle(plate->GetObject(), "Label", labels[i], {180, 50}, style::kBodySize - 2);
    label->SetRaycastTarget(false);
    auto* t = plate->GetObject()->AddComponent<ui::Toggle>();
    t->SetTargetGraphic(plate);
    t->SetGraphic(lit);
    // The first tab agrees with _index, which starts at kStandard, so no notification is needed;
    // OnEnable makes the first list.
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    store->_tabs[i] = t;
    t->onValueChanged.Subscribe([self, i](bool on) {
      if (BallStore* s = self.Get()) {
        if (i == kStandard) s->StandardCLick(on);
        else if (i == kPremium) s->PremiumClick(on);
        else s->OwnedClick(on);
      }
    });
  }
  store->_animEnd = store->_tabs[kOwned].Get()->GetObject();
  ui::ScrollRect* scroll = ui::CreateScrollView(page, "Scroll", kListSize);
  ui::RectTransform::Of(scroll->GetObject())->Place({0.5f, 1}, kListSize, {0, -style::kMoneyBarHeight - 176});
  style::WidenList(scroll, kRowSize);
  store->_scroll = scroll;
  ui::Image* icon = ui::CreateImage(page, "AnimIcon", {104, 104});
  icon->SetRaycastTarget(false);
  icon->GetObject()->SetActive(false);
  store->_animIcon = icon;
  return store;
}

void BallStore::OnEnable() { Rebuild(); }

void BallStore::Tab(int index, bool isOn) {
  // A tab also reports when it goes off. Only the one going on may choose the list.
  if (!isOn) return;
  _index = index;
  // A newly chosen tab starts at position 1, as a new store does, instead of taking over the place
  // reached in the previous tab.
  _currentNorPos = 1;
  Rebuild();
}

void BallStore::StandardCLick(bool isOn) { Tab(kStandard, isOn); }
void BallStore::PremiumClick(bool isOn) { Tab(kPremium, isOn); }
void BallStore::OwnedClick(bool isOn) { Tab(kOwned, isOn); }

void BallStore::KeepScroll() {
  if (ui::ScrollRect* s = _scroll.Get()) _currentNorPos = s->VerticalNormalizedPosition();
}

void BallStore::Rebuild() {
  for (engine::Ref<BallItem>& r : _itemList)
    if (BallItem* item = r.Get()) {
      // Hidden before Destroy, so that an old row cannot show beside the new ones should its
      // removal be deferred.
      item->GetObject()->SetActive(false);
      item->GetObject()->Destroy();
    }
  _itemList.clear();
  ui::ScrollRect* scroll = _scroll.Get();
  if (!scroll) return;
  engine::Object* content = scroll->Content()->GetObject();
  // Ids run from 1 up to and including Count(); an id without a profile is skipped.
  for (int id = 1; id <= Ball::Count(); ++id) {
    const BallProfile* p = Ball::GetProfile(id);
    if (!p) continue;
    const bool owned = p->IsBuy();
    // An owned ball shows under the owned tab whichever money it cost. An unowned one priced in
    // neither coins nor cash shows under no tab.
    const bool shows = _index == kStandard  ? p->costType == MoneyType::Coin && !owned
                       : _index == kPremium ? p->costType == MoneyType::Cash && !owned
                                            : owned;
    if (!shows) continue;
    BallItem* item = BallItem::Make(content);
    item->GetObject()->SetLocalScale({1, 1, 1});
    _itemList.emplace_back(item);
    item->InitItem(*p);
    engine::Ref<BallStore> self(this);
    item->AddBuyListener([self](BallItem* i) {
      if (BallStore* s = self.Get()) s->BuyCallBack(i);
    });
    item->AddUseListener([self](BallItem* i) {
      if (BallStore* s = self.Get()) s->UseCallBack(i);
    });
  }
  // Set after the rows are in, because the position is a share of the content's length and not a
  // row number.
  scroll->SetVerticalNormalizedPosition(_currentNorPos);
}

void BallStore::UseCallBack(BallItem*) {
  KeepScroll();
  Rebuild();
}

void BallStore::BuyCallBack(BallItem* item) {
  if (!item) return;
  const BallProfile ball = item->pf;
  if (ball.IsBuy()) return;  // the row can still be pressed while it fades
  const MoneyType type = ball.PriceType();
  // Without GlobalData the || skips Buy, so nothing is charged. Both failures leave here, before
  // the purchase is reported or the row starts to fade.
  if (!GlobalData::share || !ball.Buy()) {
    ShopPanel::Show(type == MoneyType::Coin ? ShopPanel::kCoinPage : ShopPanel::kCashPage);
    return;
  }
  if (GameSDKManager::share) GameSDKManager::share->UmengBuy(ball.ballID, 1, ball.price);

  ui::Image* ballImage = item->_ballImage.Get();
  // The flying icon takes over from this picture at the same spot, so it goes at once, while the
  // row fades over one second, as long as the flight lasts.
  if (ballImage) ballImage->GetObject()->SetActive(false);
  for (ui::Graphic* g : item->GetObject()->GetComponentsInChildren<ui::Graphic>())
    ui::TweenFade(g, 0, 1).SetEase(engine::Ease::InCubic);

  ui::Image* icon = _animIcon.Get();
  engine::Object* end = _animEnd.Get();
  // With no flight there is no completion callback to refresh the list, so it is done here.
  if (!icon || !end) {
    KeepScroll();
    Rebuild();
    return;
  }
  engine::Object* o = icon->GetObject();
  // One icon serves every purchase, and a finished flight leaves it hidden at scale 0.6, so its
  // look, place and scale are set again each time.
  icon->SetAlpha(1);
  icon->SetSprite(ball_pictures::StorePicture(ball.look));
  if (ballImage) o->SetPosition(ballImage->GetObject()->Position());
  o->SetLocalScale({1, 1, 1});
  o->SetActive(true);
  o->SetAsLastSibling();
  _flying = true;
  engine::Ref<BallStore> self(this);
  engine::Sequence flight = engine::Tweens::CreateSequence();
  // Join runs the scaling alongside the move, so both take the same second. The goal's position is
  // read once, at the start.
  flight.Append(engine::Tweens::Move(o, end->Position(), 1))
      .Join(engine::Tweens::Scale(o, 0.6f, 1))
      .SetEase(engine::Ease::InCubic)
      .OnComplete([self] {
        BallStore* s = self.Get();
        if (!s) return;
        s->_flying = false;
        // Two yoyo loops of 0.2 seconds take the tab to 1.2 and back to its starting scale.
        if (engine::Object* e = s->_animEnd.Get()) engine::Tweens::Scale(e, 1.2f, 0.2f).SetLoops(2, engine::LoopType::Yoyo);
        if (ui::Image* i = s->_animIcon.Get()) i->GetObject()->SetActive(false);
        // Read when the flight ends, so any scrolling done meanwhile is kept.
        s->KeepScroll();
        s->Rebuild();
      });
}

}  // namespace game
