#include "game/versus/championships_controller.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/panels/panel_manager.h"
#include "game/player/global_data.h"
#include "game/shot/shoot_ai.h"
#include "game/versus/cs_match_core.h"

namespace game {

void ChampionshipsController::SetRound(int v) {
  _round = v;
  if (engine::ui::Text* t = _roundText.Get()) t->SetText("SET " + std::to_string(v));
}

float ChampionshipsController::AimErrorFor(float base, int force) {
  return force > 0 ? base * 100.0f / static_cast<float>(force) : base;
}

void ChampionshipsController::Start() {
  _gameModel = GameModel::TIME;
  StartMulti();
  if (GlobalData::share) _gameTime = GlobalData::share->GetCurrentTouramentGameTime();
  if (const CSMatchCore* core = CSMatchCore::share) {
    if (engine::ui::Text* t = _player.nameText.Get()) t->SetText(core->Player().name);
    if (const PlayerInfo* other = core->Competitor()) {
      if (engine::ui::Text* t = _competitor.nameText.Get()) t->SetText(other->name);
      if (auto* ai = dynamic_cast<ShootAI*>(CompetitorShooter())) ai->_shootOffset = AimErrorFor(ai->_shootOffset, other->force);
    }
  }
  NextRound();
}

void ChampionshipsController::NextRound() {
  SetRound(_round + 1);
  InitData();
  if (PanelManager* m = _menuManager.Get(); m && _roundPanel.Get()) m->OpenPanel(_roundPanel.Get());
}

void ChampionshipsController::SetOver(int playerScore, int competitorScore) {
  if (_round < 1 || _round > 3 || _tieOver) return;
  _scoreSets[_round - 1] = ScoreSet(playerScore, competitorScore);
  engine::Ref<engine::ui::Image> target;
  if (playerScore > competitorScore) {
    _playerWinTimes += 1;
    target = _playerCups[_round - 1];
  } else {
    _competitorWinTimes += 1;
    target = _competitorCups[_round - 1];
  }
  StartRoutine(CupRoutine(target));
}

// The cup's flight: it grows in the middle (0.3 s), settles (0.7 s), flies to the marker
// (0.3 s) and rocks (0.3 s); the marker takes the cup when it lands.
engine::Routine ChampionshipsController::CupRoutine(engine::Ref<engine::ui::Image> target) {
  if (engine::ui::Image* cup = _actionCup.Get()) cup->GetObject()->SetActive(true);
  co_await engine::WaitForSeconds(1.6);
  ActionComplete(target.Get());
}

void ChampionshipsController::ActionComplete(engine::ui::Image* target) {
  if (engine::ui::Image* cup = _actionCup.Get()) cup->GetObject()->SetActive(false);
  if (target) {
    target->SetSprite(_winCup);
    target->SetColor(engine::Color::White());
  }
  StartRoutine(SetOverRoutine());
}

engine::Routine ChampionshipsController::SetOverRoutine() {
  co_await engine::WaitForSeconds(1);
  GameSoundController* sound = GameSoundController::share;
  if (_playerWinTimes >= 2 || _competitorWinTimes >= 2) {
    engine::Log::Line("游戏结束");
    EventGameStart.Raise(false);
    _isPlayerWin = _playerWinTimes >= 2;
    if (sound) _isPlayerWin ? sound->PlayVictory() : sound->PlayDefeat();
    _tieOver = true;
    if (PanelManager* m = _menuManager.Get(); m && _overPanel.Get()) m->OpenPanel(_overPanel.Get());
    co_return;
  }
  engine::Log::Line("下一轮");
  if (sound) sound->PlayRest();
  NextRound();
}

}  // namespace game
