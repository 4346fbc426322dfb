/*
 * Runs a tie as a loop of callbacks and timed routines. Start prepares the venue, the clock and
 * the opponent, then NextRound opens the first set. A decided set enters SetOver, which books it
 * and starts CupRoutine; the cup's landing calls ActionComplete, and SetOverRoutine then returns
 * to NextRound or closes the tie. _round counts from 1 and picks the slot _round - 1 in the score
 * and cup arrays, so it must be raised before a set is played.
 */
#include "game/versus/championships_controller.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "engine/tween/tween.h"
#include "game/audio/game_sound_controller.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/player/global_data.h"
#include "game/shot/shoot_ai.h"
#include "game/versus/cs_match_core.h"

namespace game {

void ChampionshipsController::SetRound(int v) {
  _round = v;
  if (engine::ui::Text* t = _roundText.Get()) t->SetText(engine::Tr("championships_controller.set") + std::to_string(v));
}

// The error shrinks as strength grows: a base of 5 degrees gives 5 * 100 / 125 = 4 at strength 125
// and 6.25 at strength 80. The test on force also keeps the division away from zero.
float ChampionshipsController::AimErrorFor(float base, int force) {
  return force > 0 ? base * 100.0f / static_cast<float>(force) : base;
}

void ChampionshipsController::Start() {
  _gameModel = GameModel::TIME;
  UseVenue(engine::Share<GameManager>::Need() ? GameManager::share->sceneID : 1);
  StartMulti();
  // Venues count from 1 and the game-time table from 0, so venue 1 reads index 0.
  if (GlobalData::share) _gameTime = GlobalData::share->GetTouramentGameTime(Venue() - 1);
  if (const CSMatchCore* core = CSMatchCore::share) {
    if (engine::ui::Text* t = _player.nameText.Get()) t->SetText(core->Player().name);
    if (const PlayerInfo* other = core->Competitor()) {
      if (engine::ui::Text* t = _competitor.nameText.Get()) t->SetText(other->name);
      // The scaled error overwrites the shooter's own value, so this must run once per shooter: a
      // second pass at strength 125 would turn 4 into 3.2.
      if (auto* ai = dynamic_cast<ShootAI*>(CompetitorShooter())) ai->_shootOffset = AimErrorFor(ai->_shootOffset, other->force);
    }
  }
  NextRound();
}

void ChampionshipsController::Leave() {
  MultiModelController::Leave();
  CSMatchCore::LeaveTie();
}

// Play is not called here, because the set begins from the announcement panel. The number goes up
// first, so the label is right when that panel opens.
void ChampionshipsController::NextRound() {
  SetRound(_round + 1);
  InitData();
  if (PanelManager* m = _menuManager.Get(); m && _roundPanel.Get()) m->OpenPanel(_roundPanel.Get());
}

void ChampionshipsController::SetOver(int playerScore, int competitorScore) {
  // The arrays hold three sets, so a round outside 1 to 3 would index past them. Once the tie is
  // over, a late call changes no count.
  if (_round < 1 || _round > 3 || _tieOver) return;
  _scoreSets[_round - 1] = ScoreSet(playerScore, competitorScore);
  engine::Ref<engine::ui::Image> target;
  if (playerScore > competitorScore) {
    _playerWinTimes += 1;
    target = _playerCups[_round - 1];
  } else {
    // Anything but a higher player score lands here, so a level 20:20 counts as the opponent's
    // set.
    _competitorWinTimes += 1;
    target = _competitorCups[_round - 1];
  }
  StartRoutine(CupRoutine(target));
}

// The cup's flight: it grows in the middle (0.3 s), settles (0.7 s), flies to the marker and
// takes its size (0.3 s) and rocks (0.3 s); the marker takes the cup when it lands. Without a
// cup to fly (a bare scene) the same 1.6 s pass before the marker changes.
engine::Routine ChampionshipsController::CupRoutine(engine::Ref<engine::ui::Image> target) {
  engine::ui::Image* cup = _actionCup.Get();
  engine::ui::Image* marker = target.Get();
  // This comes before the branch so that the effect is in place whether or not a cup flies.
  PlaceCupEffect(marker);
  if (!cup || !marker) {
    co_await engine::WaitForSeconds(1.6);
    // The marker is fetched again from the reference, since the pointer taken before the wait may
    // no longer be valid.
    ActionComplete(target.Get());
    co_return;
  }
  engine::Object* o = cup->GetObject();
  o->SetActive(true);
  o->SetAsLastSibling();
  // The cup starts 75 units off its resting depth and comes back to 0 during the settling move.
  o->SetLocalPosition({0, 0, -75});
  o->SetLocalScale({0, 0, 0});
  o->SetLocalEulerAngles({0, 0, 0});
  cup->SetAlpha(0.1f);
  const engine::render::Rect from = engine::ui::RectTransform::Of(o)->Rect();
  const engine::render::Rect to = engine::ui::RectTransform::Of(marker->GetObject())->Rect();
  // The final scale is the marker's size over the cup's: a cup 200 wide landing on a marker 50
  // wide ends at 0.25. A cup side without size keeps scale 1, which avoids dividing by zero.
  const engine::Vector3 landing = {from.w > 0 ? to.w / from.w : 1, from.h > 0 ? to.h / from.h : 1, 1};
  // The callback runs long after this routine has returned, so it holds references it can test
  // instead of raw pointers.
  engine::Ref<ChampionshipsController> self(this);
  engine::Sequence flight = engine::Tweens::CreateSequence();
  // Append starts a step after the previous one and Join runs alongside it, so only the appended
  // times add up: 0.3 + 0.7 + 0.3 + 0.15 + 0.15 = 1.6 s. The marker's position is read while the
  // sequence is built, so a marker moved later is not followed.
  flight.Append(engine::Tweens::Scale(o, 0.8f, 0.3f).SetEase(engine::Ease::OutBack))
      .Join(engine::ui::TweenFade(cup, 1, 0.3f).SetEase(engine::Ease::InQuad))
      .Append(engine::Tweens::LocalMove(o, {0, 0, 0}, 0.7f).SetEase(engine::Ease::OutQuad))
      .Join(engine::Tweens::Scale(o, 1.0f, 0.7f).SetEase(engine::Ease::OutQuad))
      .Append(engine::Tweens::Move(o, marker->GetObject()->Position(), 0.3f).SetEase(engine::Ease::InQuad))
      .Join(engine::Tweens::Scale(o, landing, 0.3f).SetEase(engine::Ease::InQuad))
      .Append(engine::Tweens::LocalRotate(o, {0, 0, -30}, 0.15f).SetEase(engine::Ease::Linear))
      .Append(engine::Tweens::LocalRotate(o, {0, 0, 0}, 0.15f).SetEase(engine::Ease::Linear))
      .OnComplete([self, target] {
        if (ChampionshipsController* c = self.Get()) c->ActionComplete(target.Get());
      });
}

void ChampionshipsController::PlaceCupEffect(const engine::ui::Image* target) {
  engine::render::ParticleSystem* effect = _cupEffect.Get();
  if (!effect || !target) return;
  engine::Object* o = effect->GetObject();
  const engine::Vector3 at = target->GetObject()->Position();
  o->SetPosition({at.x, at.y, o->Position().z});
}

void ChampionshipsController::ActionComplete(engine::ui::Image* target) {
  // The flying cup is hidden in the same call that gives the marker its sprite, so the two are not
  // seen together.
  if (engine::ui::Image* cup = _actionCup.Get()) cup->GetObject()->SetActive(false);
  if (engine::render::ParticleSystem* effect = _cupEffect.Get()) effect->Play();
  if (target) {
    target->SetSprite(_winCup);
    target->SetColor(engine::Color::White());
  }
  StartRoutine(SetOverRoutine());
}

engine::Routine ChampionshipsController::SetOverRoutine() {
  co_await engine::WaitForSeconds(1);
  GameSoundController* sound = GameSoundController::share;
  // One set is added per pass and this check follows each, so both sides cannot reach two. At 1:1
  // neither has, and a third set follows.
  if (_playerWinTimes >= 2 || _competitorWinTimes >= 2) {
    engine::Log::Line("游戏结束");
    EventGameStart.Raise(false);
    // The result is stored before the panel opens, so it is there for whatever the panel reads.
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
