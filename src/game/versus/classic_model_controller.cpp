/*
 * Plays one timed set for coins. The static methods work out and move the money from a venue or an
 * amount alone, so they need no running match. Start clears the payment state, takes a ghost if
 * there is one and begins play; OnGameOver settles the pot, announces the result and opens the
 * score panel, in that order.
 */
#include "game/versus/classic_model_controller.h"

#include "engine/core/log.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/saves/settings_keys.h"
#include "game/shot/shoot_ai.h"
#include "game/court/hoop_core.h"
#include "game/panels/panel_manager.h"
#include "game/player/global_data.h"
#include "game/player/wallet.h"

namespace game {


int ClassicModelController::EntryFee(int venue) {
  return GlobalData::share ? GlobalData::share->GetClassicEntryFee(venue - 1) : 0;
}

// The product is formed in 64 bits before it is capped: a fee of 1,500,000,000 doubles to
// 3,000,000,000, which an int cannot hold.
int ClassicModelController::Pot(int venue) { return SaturatedAmount(2LL * EntryFee(venue)); }

bool ClassicModelController::ChargeFee(int venue) {
  const int fee = EntryFee(venue);
  // The fee is tested first, so missing player data, which reads as 0, refuses the match instead
  // of making it free.
  return fee > 0 && Wallet::Spend(MoneyType::Coin, fee, engine::Str("the classic fee at venue ", venue));
}

void ClassicModelController::RefundFee(int fee) {
  Wallet::Earn(MoneyType::Coin, fee, "the classic fee back: the match could not load");
}

// Nothing here stops a second payment; _potPaid in OnGameOver does, so another caller needs a
// guard of its own.
int ClassicModelController::PayPot(int venue) {
  const int pot = Pot(venue);
  Wallet::Earn(MoneyType::Coin, pot, engine::Str("the classic pot at venue ", venue));
  return pot;
}

int ClassicModelController::Prize() const { return Pot(Venue()); }

void ClassicModelController::Start() {
  _gameModel = GameModel::TIME;
  UseVenue(Venue());
  StartMulti();
  if (GlobalData::share) _gameTime = GlobalData::share->GetClassicGameTime(Venue() - 1);
  _potPaid = false;
  _prizePaid = 0;
  InitData();
  // The ghost's throws are handed over before Play, so they are in place from the start of the
  // set.
  TakeGhost();
  Play();
}

void ClassicModelController::TakeGhost() {
  _ghostId = 0;
  std::optional<GhostOpponent> g = GameSDKManager::share ? GameSDKManager::share->TakeGhost(Venue()) : std::nullopt;
  auto* ai = dynamic_cast<ShootAI*>(_competitor.shootor.Get());
  // Without a ghost, or with a shooter of another type, _ghostId stays 0 and the computer plays
  // its own shots.
  if (!g || !ai) return;
  _ghostId = g->id;
  _ghostName = engine::Str(g->name, " (", g->rating, ")");
  ai->PlayGhost(std::move(g->throws));
  if (engine::ui::Text* t = _competitor.nameText.Get()) t->SetText(_ghostName);
  engine::Log::Line(engine::Str("classic: against the ghost of ", _ghostName, " at venue ", Venue()));
}

void ClassicModelController::OnGameOver() {
  // A level score counts as a loss: 30:30 pays nothing.
  _isPlayerWin = _player.Score() > _competitor.Score();
  if (_isPlayerWin && !_potPaid && GlobalData::share) {
    // The flag goes up before the payment, so a call that arrives during it cannot pay again.
    _potPaid = true;
    _prizePaid = PayPot(Venue());
  }
  engine::Log::Line(engine::Str("classic over venue ", Venue(), _isPlayerWin ? " won " : " lost ", _player.Score(),
                                ":", _competitor.Score(), " coins +", _prizePaid));
  EventClassicOver.Raise(_isPlayerWin, _prizePaid);
  OpenPanel(_scorePanel.Get());
}

}  // namespace game
