/*
 * Runs the search step between choosing a venue and seeing the bracket. OnEnable opens a
 * tournament, shows the venue and fee and starts Search, which waits for both the delay and the
 * draw, then takes the fee and opens the bracket. If the fee cannot be taken, Search ends the
 * tournament and goes back to the venue selection with the shop on top. Return ends the tournament
 * as well. The panel stacks and target panels are not set by Build and have to be assigned from
 * outside.
 */
#include "game/screens/versus/cs_match_start.h"

#include "engine/core/messages.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/match/game_manager.h"
#include "game/panels/venue_chooser.h"
#include "game/panels/circular_rolling.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/panels/wire.h"
#include "game/player/global_data.h"
#include "game/screens/shop/money_bar_core.h"
#include "game/screens/shop/shop_panel.h"
#include "game/versus/cs_match_core.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

namespace {

// Read afresh on each call, and 1 when there is no game manager.
int Venue() { return engine::Share<GameManager>::Need() ? GameManager::share->sceneID : 1; }
int Fee() { return CSMatchCore::EntryFee(Venue()); }

// Anchored to the parent's top centre, so a negative `y` moves the text down.
ui::Text* Label(Object* parent, const char* name, std::string text, float y, int size, engine::Color color) {
  ui::Text* t = style::MakeTitle(parent, name, std::move(text), {520, 56}, size, color);
  ui::RectTransform::Of(t->GetObject())->Place({0.5f, 1}, {520, 56}, {0, y});
  return t;
}
}  // namespace

CSMatchStart* CSMatchStart::Build(Object* page) {
  ui::Animator* anim = style::MakeMainPanel(page, "Search");
  Object* panel = anim->GetObject();
  auto* start = panel->AddComponent<CSMatchStart>();
  ui::Text* title = Label(panel, "Title", engine::Tr("cs_match_start.tournament"), -style::kMoneyBarHeight - 30, style::kHeadingSize, style::kAccent);
  start->_venueText = Label(panel, "Venue", "", -style::kMoneyBarHeight - 90, style::kBodySize, style::kTextDim);

  ui::Image* card = style::MakeCard(panel, "Finder", {420, 420});
  ui::RectTransform::Of(card->GetObject())->SetAnchoredPosition({0, 60});
  // On a landscape window the tournament, its venue and the way back on the left, the search on
  // the right.
  constexpr float kLeft = -300, kRight = 300;
  style::WidenColumn(panel);
  style::PlaceWide(title->GetObject(), {0.5f, 0.5f}, {520, 56}, {kLeft, 90});
  style::PlaceWide(start->_venueText->GetObject(), {0.5f, 0.5f}, {520, 56}, {kLeft, 30});
  style::PlaceWide(card->GetObject(), {0.5f, 0.5f}, {420, 420}, {kRight, -20});
  Label(card->GetObject(), "Searching", engine::Tr("cs_match_start.finding_seven_players"), -30, style::kBodySize, style::kText);
  // Faces rolling behind a window until the field is complete.
  start->_rolling =
      CircularRolling::Build(card->GetObject(), {140, 12, 116, {"head2", "head8", "head5", "head11", "head10", "head2"}, "head8"});
  ui::Text* feeLabel = style::MakeTitle(card->GetObject(), "FeeLabel", engine::Tr("cs_match_start.entry_fee"), {380, 40}, style::kBodySize, style::kTextDim);
  ui::RectTransform::Of(feeLabel->GetObject())->Place({0.5f, 0}, {380, 40}, {0, 80});
  start->_feeText = style::MakeTitle(card->GetObject(), "Fee", "0", {380, 50}, style::kHeadingSize - 6, style::kGold);
  ui::RectTransform::Of(start->_feeText->GetObject())->Place({0.5f, 0}, {380, 50}, {0, 24});

  ui::Button* back = style::MakeButton(panel, "ReturnBtn", style::ButtonKind::Secondary, engine::Tr("cs_match_start.back"));
  ui::RectTransform::Of(back->GetObject())->Place({0.5f, 0}, {300, 80}, {0, 50});
  style::PlaceWide(back->GetObject(), {0.5f, 0.5f}, {300, 80}, {kLeft, -110});
  // Pressing the button calls Return on this component.
  Wire(back, start, &CSMatchStart::Return);
  start->_returnButton = back->GetObject();
  return start;
}

// Each visit starts over: the fee flag is cleared and a tournament is opened before Search starts,
// since Search waits on the shared core.
void CSMatchStart::OnEnable() {
  _feeCharged = false;
  CSMatchCore::Open();
  // The clamp keeps the index for VenueName within 0 to 4: a scene id of 0 is shown as venue 1 and
  // looks up index 0.
  const int venue = std::clamp(Venue(), 1, 5);
  if (ui::Text* t = _venueText.Get()) t->SetText(engine::Str(engine::Tr("cs_match_start.venue"), venue, "  ", VenueChooser::VenueName(venue - 1)));
  if (ui::Text* t = _feeText.Get()) t->SetText(ui::FormatN0(Fee()));
  if (Object* b = _returnButton.Get()) b->SetActive(true);
  if (GameSoundController* s = GameSoundController::share) s->PlayFinding(0);
  if (GameBMGController* m = GameBMGController::share) m->PlaySearching();
  // The hold is taken in this object's name, and OnDisable gives it back.
  MoneyBarCore::HoldShop(this);
  StartRoutine(Search());
}

// Search may already have released the hold when the fee was refused, so a release can come twice
// for one hold.
void CSMatchStart::OnDisable() { MoneyBarCore::ReleaseShop(this); }

engine::Routine CSMatchStart::Search() {
  co_await engine::WaitForSeconds(kSearchSeconds);
  // The share test comes first because the core may not exist; passing this wait is also why
  // `core` is used below without a null check.
  co_await engine::WaitUntil([] { return CSMatchCore::share && CSMatchCore::share->MatchSuccess(); });
  if (GameBMGController* m = GameBMGController::share) m->PlayOutGame();
  CSMatchCore* core = CSMatchCore::share;
  // Kept in a local so that the check, the charge and the log line all use one amount.
  const int fee = Fee();
  // Taken before the bracket shows, so a bracket on screen always has its fee paid.
  if (fee <= 0 || !core->ChargeFee(fee)) {
    // A fee of zero or less is treated like a refused charge, so nobody enters without paying.
    engine::Log::Line("金币不足，无法入场");
    // Released before the shop is shown, so that this panel's own hold is no longer in force when
    // it opens.
    MoneyBarCore::ReleaseShop(this);
    CSMatchCore::End();
    if (PanelManager* m = _menuMgr.Get()) m->OpenPanel(_backTo.Get());
    ShopPanel::Show(ShopPanel::kCoinPage);
    co_return;
  }
  _feeCharged = true;
  engine::Log::Line(engine::Str("tournament fee -", fee, " venue ", Venue()));
  // Hidden once the fee is paid, so that Return cannot end a paid tournament from this panel.
  if (Object* b = _returnButton.Get()) b->SetActive(false);
  // The bracket opens on the tournament page's own stack, whereas going back to the venues uses
  // the menu scene's stack.
  if (PanelManager* stack = _panelManager.Get()) stack->OpenPanel(_matchPanel.Get());
}

// The tournament is ended first, so it closes even when there is no menu stack to go back through.
void CSMatchStart::Return() {
  CSMatchCore::End();
  PanelManager* m = _menuMgr.Get();
  if (!m) return;
  m->ButtonClick();
  m->OpenPanel(_backTo.Get());
}

}  // namespace game
