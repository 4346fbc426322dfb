#include "game/versus/classic_model_controller.h"

#include "engine/core/log.h"
#include "engine/ui/animator.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/player/global_data.h"

namespace game {

int ClassicModelController::Venue() const { return GameManager::share ? GameManager::share->sceneID : 1; }

int ClassicModelController::Prize() const {
  return GlobalData::share ? GlobalData::share->GetClassicPrize(Venue() - 1) : 0;
}

void ClassicModelController::Start() {
  _gameModel = GameModel::TIME;
  UseVenue(Venue());
  StartMulti();
  if (GlobalData::share) _gameTime = GlobalData::share->GetCurrentClassicGameTime();
  _potPaid = false;
  _prizePaid = 0;
  InitData();
  Play();
}

void ClassicModelController::OnGameOver() {
  _isPlayerWin = _player.Score() > _competitor.Score();
  if (_isPlayerWin && !_potPaid && GlobalData::share) {
    _potPaid = true;
    _prizePaid = Prize();
    GlobalData::share->AddUserMoney(MoneyType::Coin, _prizePaid);
  }
  engine::Log::Line(engine::Str("classic over venue ", Venue(), _isPlayerWin ? " won " : " lost ", _player.Score(),
                                ":", _competitor.Score(), " coins +", _prizePaid));
  EventClassicOver.Raise(_isPlayerWin, _prizePaid);
  OpenPanel(_scorePanel.Get());
}

}  // namespace game
