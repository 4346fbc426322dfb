/*
 * Builds the classic matchmaking screen and runs it as a chain of timed routines. SetIndex resets
 * the counts and texts for one venue, asks for a ghost opponent, holds the shop and starts
 * Matchmaking. That routine waits for the rolling faces, starts CoinFlow beside itself and calls
 * Charge last. The three counts are state as well as display: CoinFlow reads them back to know
 * when to stop. The fee, the pot, the ghost and the scene are all looked up by _index, so SetIndex
 * has to run first.
 */
#include "game/screens/versus/classic_match_panel.h"

#include "engine/core/messages.h"
#include "game/bridge/game_sdk_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_bmg_controller.h"
#include "game/common/play_types.h"
#include "game/flow/game_scene_manager.h"
#include "game/match/game_manager.h"
#include "game/panels/venue_chooser.h"
#include "game/panels/circular_rolling.h"
#include "game/panels/panel_manager.h"
#include "game/panels/game_sprites.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"
#include "game/screens/shop/money_bar_core.h"
#include "game/screens/shop/shop_panel.h"
#include "game/versus/classic_model_controller.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

namespace {

ui::Text* Label(Object* parent, const char* name, std::string text, engine::Vector2 at, int size,
                engine::Color color) {
  ui::Text* t = style::MakeTitle(parent, name, std::move(text), {260, 50}, size, color);
  ui::RectTransform::Of(t->GetObject())->Place({0.5f, 0.5f}, {260, 50}, at);
  return t;
}
}  // namespace

// Leaves _menuMgr, _backTo and _particle unset. PlayEffect and the ways back test the manager and
// the particles first, so a panel without them skips those steps.
ClassicMatchPanel* ClassicMatchPanel::Build(Object* canvas) {
  ui::Animator* anim = style::MakeMainPanel(canvas, "Classic_Match");
  Object* panel = anim->GetObject();
  auto* match = panel->AddComponent<ClassicMatchPanel>();
  match->_titleText = style::MakeTitle(panel, "Title", engine::Tr("classic_match_panel.matchmaking"), {560, 70});
  ui::RectTransform::Of(match->_titleText->GetObject())->Place({0.5f, 1}, {560, 70}, {0, -style::kMoneyBarHeight - 30});

  ui::Image* you = style::MakeCard(panel, "Player", {240, 300});
  ui::RectTransform::Of(you->GetObject())->SetAnchoredPosition({-150, 120});
  // Landscape: the two sides far apart across the width, the pot between them.
  style::WidenColumn(panel);
  // The 240-wide cards move from 150 to 380 off centre, so their inner edges lie at 260. The
  // 300-wide pot reaches 150 each way and fits between them with 110 to spare on both sides.
  style::PlaceWide(you->GetObject(), {0.5f, 0.5f}, {240, 300}, {-380, 40});
  ui::Image* head = style::MakeIcon(you->GetObject(), "Head", "head0", 120);
  match->_playerHead = head;
  ui::RectTransform::Of(head->GetObject())->SetAnchoredPosition({0, 50});
  Label(you->GetObject(), "Name", engine::Tr("classic_match_panel.you"), {0, -40}, style::kBodySize, style::kText);
  match->_playerFeeText = Label(you->GetObject(), "Fee", "0", {0, -100}, style::kHeadingSize - 6, style::kGold);

  ui::Image* them = style::MakeCard(panel, "Competitor", {240, 300});
  ui::RectTransform::Of(them->GetObject())->SetAnchoredPosition({150, 120});
  style::PlaceWide(them->GetObject(), {0.5f, 0.5f}, {240, 300}, {380, 40});
  // The search: a column of faces rolling behind a window, then the one found.
  match->_competitorMatcher =
      CircularRolling::Build(them->GetObject(), {130, 50, 110, {"head3", "head7", "head1", "head9", "head4", "head3"}, "head6"});
  match->_competitorNameText = Label(them->GetObject(), "Name", engine::Tr("classic_match_panel.opponent"), {0, -40}, style::kBodySize, style::kText);
  match->_competitorFeeText = Label(them->GetObject(), "Fee", "0", {0, -100}, style::kHeadingSize - 6, style::kGold);

  ui::Image* pot = style::MakeCard(panel, "Pot", {300, 170});
  ui::RectTransform::Of(pot->GetObject())->SetAnchoredPosition({0, -160});
  style::PlaceWide(pot->GetObject(), {0.5f, 0.5f}, {300, 170}, {0, 40});
  Label(pot->GetObject(), "Label", engine::Tr("classic_match_panel.pot"), {0, 50}, style::kBodySize, style::kTextDim);
  match->_prizeCountText = Label(pot->GetObject(), "Count", "0", {0, -10}, style::kHeadingSize, style::kGold);
  ui::Image* gold = style::MakeIcon(pot->GetObject(), "Gold", "coin", 50);
  ui::RectTransform::Of(gold->GetObject())->SetAnchoredPosition({0, -60});
  match->_goldImage = gold->GetObject();

  ui::Button* back = style::MakeButton(panel, "ReturnBtn", style::ButtonKind::Secondary, engine::Tr("classic_match_panel.back"));
  ui::RectTransform::Of(back->GetObject())->Place({0.5f, 0}, {300, 80}, {0, 50});
  // The handler holds a handle, not the raw pointer, and a tap does nothing once the handle no
  // longer resolves.
  engine::Ref<ClassicMatchPanel> self(match);
  back->onClick.Subscribe([self] {
    if (ClassicMatchPanel* m = self.Get()) m->ReturnBtnCallback();
  });
  match->_returnButton = back->GetObject();
  return match;
}

// The floor at 0 lets CoinFlow take off a full step even when less than a step is left.
void ClassicMatchPanel::SetPlayerFee(int v) {
  _playerFee = std::max(0, v);
  if (_playerFeeText) _playerFeeText->SetText(ui::FormatN0(_playerFee));
}

void ClassicMatchPanel::SetCompetitorFee(int v) {
  _competitorFee = std::max(0, v);
  if (_competitorFeeText) _competitorFeeText->SetText(ui::FormatN0(_competitorFee));
}

// Not clamped here, unlike the two fees: CoinFlow limits the value before passing it in.
void ClassicMatchPanel::SetPrizeCount(int v) {
  _prizeCount = v;
  if (_prizeCountText) _prizeCountText->SetText(ui::FormatN0(_prizeCount));
}

int ClassicMatchPanel::Fee() const { return ClassicModelController::EntryFee(_index); }
int ClassicMatchPanel::Prize() const { return ClassicModelController::Pot(_index); }

// Stops the routines of an earlier visit first, so an old countdown cannot reach Charge with the
// new venue. _index is set before the fees because Fee() reads it.
void ClassicMatchPanel::SetIndex(int page) {
  StopAllRoutines();
  _index = page + 1;
  _feeCharged = false;
  // The clamp covers the title lookup alone; _index keeps page + 1 as given. SelectScene turns
  // away pages outside the table before calling this.
  if (_titleText) _titleText->SetText(VenueChooser::VenueName(std::clamp(page, 0, VenueChooser::kVenues - 1)));
  SetPlayerFee(Fee());
  SetCompetitorFee(Fee());
  SetPrizeCount(0);
  // Matchmaking hides the back button and PlayEffect the coin. A run cut short leaves them hidden,
  // so both are shown again here.
  if (Object* b = _returnButton.Get()) b->SetActive(true);
  if (ui::Image* h = _playerHead.Get()) h->SetSprite(GameSprites::PlayerHead());
  if (Object* g = _goldImage.Get()) g->SetActive(true);
  // A search that already ran on an earlier visit starts again from the top.
  if (CircularRolling* search = _competitorMatcher.Get()) {
    search->GetObject()->SetActive(false);
    search->GetObject()->SetActive(true);
  }
  if (ui::Text* t = _competitorNameText.Get()) t->SetText(engine::Tr("classic_match_panel.opponent"));
  // The search asks the game's server for a ghost near the player's rating at this venue.
  if (GameSDKManager::share) GameSDKManager::share->RequestGhost(_index);
  MoneyBarCore::HoldShop(this);
  StartRoutine(Matchmaking());
}

void ClassicMatchPanel::OnDisable() { MoneyBarCore::ReleaseShop(this); }

engine::Routine ClassicMatchPanel::Matchmaking() {
  if (GameBMGController::share) GameBMGController::share->PlaySearching();
  // A missing search counts as finished; otherwise the wait would have no end.
  co_await engine::WaitUntil([this] {
    const CircularRolling* search = _competitorMatcher.Get();
    return !search || search->matchOver;
  });
  // From here the run leads to the charge, so the way back is withdrawn first.
  if (Object* b = _returnButton.Get()) b->SetActive(false);
  // The ghost was requested in SetIndex, which gives the answer the length of the search to
  // arrive. With none waiting, the plain opponent label stays.
  if (const GhostOpponent* g = GameSDKManager::share ? GameSDKManager::share->WaitingGhost(_index) : nullptr)
    if (ui::Text* t = _competitorNameText.Get()) t->SetText(engine::Str(g->name, " (", g->rating, ")"));
  co_await engine::WaitForSeconds(0.5f);
  PlayEffect();
  // CoinFlow runs as its own routine and is not awaited. This fixed pause, not the end of the
  // counting, decides when the coin returns.
  co_await engine::WaitForSeconds(2.2f);
  if (Object* g = _goldImage.Get()) g->SetActive(true);
  co_await engine::WaitForSeconds(1.0f);
  Charge();
}

void ClassicMatchPanel::PlayEffect() {
  if (Object* g = _goldImage.Get()) g->SetActive(false);
  if (engine::render::ParticleSystem* p = _particle.Get()) p->Play();
  StartRoutine(CoinFlow());
}

engine::Routine ClassicMatchPanel::CoinFlow() {
  const int perFee = FeeStep(Fee());
  const int prize = Prize();
  const int perPrize = PrizeStep(prize);
  // Stakes and pot reach their ends on different steps, so the loop runs until all three are done,
  // and a finished count just stays at its limit. With a fee of 500 the step is 13 and the stakes
  // are empty after 39 steps; a pot of 1000 goes up by 22 and is full after 46.
  while (!(PlayerFee() == 0 && CompetitorFee() == 0 && PrizeCount() == prize)) {
    SetPlayerFee(PlayerFee() - perFee);
    SetCompetitorFee(CompetitorFee() - perFee);
    // Added as long long so the sum cannot overflow an int before the clamp brings it back to the
    // pot.
    SetPrizeCount(static_cast<int>(std::clamp(static_cast<long long>(PrizeCount()) + perPrize, 0LL, static_cast<long long>(prize))));
    co_await engine::WaitForSeconds(kStep);
  }
}

void ClassicMatchPanel::Charge() {
  if (_feeCharged) return;
  const int fee = Fee();
  // The coins may have changed since the venue was chosen: checked again as they are taken.
  if (!ClassicModelController::ChargeFee(_index)) {
    engine::Log::Line("金币不足，无法入场");
    // Gives the shop back before it is opened below, without waiting for OnDisable.
    MoneyBarCore::ReleaseShop(this);
    if (PanelManager* m = _menuMgr.Get()) m->OpenPanel(_backTo.Get());
    ShopPanel::Show(ShopPanel::kCoinPage);
    return;
  }
  // Set only after the coins were taken, so a refused charge leaves the flag false.
  _feeCharged = true;
  // Written before loading starts. ClassicOverPanel later reads sceneID to work out the pot it
  // shows.
  if (GameManager* manager = engine::Share<GameManager>::Need()) {
    manager->sceneID = _index;
    manager->playMode = ControllerMode::Classic;
  }
  engine::Log::Line(engine::Str("classic fee -", fee, " venue ", _index));
  // The refund callback captures the fee by value, so it returns the amount taken here whatever
  // the panel or _index has become by then.
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need())
    scenes->Loading(VenueScene(_index), [fee] { ClassicModelController::RefundFee(fee); });
  if (GameBMGController::share) GameBMGController::share->PlayOutGame();
}

// Has nothing to refund, because Matchmaking hides the button before the charge. Without a manager
// the tap does nothing at all.
void ClassicMatchPanel::ReturnBtnCallback() {
  PanelManager* m = _menuMgr.Get();
  if (!m) return;
  m->ButtonClick();
  m->OpenPanel(_backTo.Get());
}

}  // namespace game
