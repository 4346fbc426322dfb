/*
 * Builds the score widgets, then feeds one ledger, _player, from shooter and hoop events and
 * mirrors its score on the screen every frame. A shooter is adopted either by the search in Update
 * or by its own first launch, and only from then on are its goals and misses heard. Bonuses run in
 * a loop: Update asks the hoop for one when the drawn wait has passed, and the hoop's hide event
 * draws the next wait.
 */
#include "game/modes/practice_scoring.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_sound_controller.h"
#include "game/court/hoop_core.h"
#include "game/hud/energy_bar.h"
#include "game/hud/plus_score_text.h"
#include "game/shot/shoot_base.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;

void PracticeScoring::Awake() { BuildWidgets(); }

// Without a scene nothing is built and the ledger is not reset. An existing "Canvas" is shared, so
// the widgets sit beside whatever else it holds.
void PracticeScoring::BuildWidgets() {
  engine::Scene* scene = GetScene();
  if (!scene) return;
  engine::Object* canvas = scene->Find("Canvas");
  if (!canvas) canvas = ui::CreateCanvas(*scene, "Canvas")->GetObject();

  engine::Object* board = ui::CreateUIObject(canvas, "PracticeScore");
  ui::RectTransform::Of(board)->Place({0, 1}, {320, 150}, {24, -24});
  ui::Text* score = ui::CreateText(board, "Score", "0", 64, {320, 80}, Color::White(), true);
  ui::RectTransform::Of(score->GetObject())->Place({0, 1}, {320, 80});
  score->SetAlignment(ui::TextAnchor::MiddleLeft);
  score->SetOutline(Color::Hex(0x0b1020, 0.8f), 3);
  EnergyBar* bar = EnergyBar::Create(board, "EnergyBar", {240, 30});
  ui::RectTransform::Of(bar->GetObject())->Place({0, 1}, {240, 30}, {0, -96});

  _score.text = score;
  _player.energyBar = bar;
  // Under the hoop, rising towards it: clear of the board's bonus badge above the ring.
  _plusScore = PlusScoreText::Create(canvas, "PlusScore", {0, -40});
  _player.Reset();
}

const engine::ui::Text* PracticeScoring::ScoreText() const { return _score.text.Get(); }

// The first draw replaces the default wait of 5 seconds, so the opening bonus is as random as the
// later ones.
void PracticeScoring::Start() {
  if (HoopCore* hoop = HoopCore::share) hoop->SetPercent(scorePercent, ballPercent, timePercent);
  DrawBonusCondition();
}

// EventShoot belongs to the class, so launches of all shooters arrive here and OnShoot has to
// filter them. ListenToShooter does nothing until a shooter is bound; Bind calls it again then.
void PracticeScoring::OnEnable() {
  Listen(ShootBase::EventShoot, &PracticeScoring::OnShoot);
  ListenToShooter();
  Listen(HoopCore::EventBonusShow, &PracticeScoring::OnBonusShow);
}

// Both claims and tests: the first PLAYER shooter offered is kept for good while it exists, and
// the result is true only for that one. Null and other shooter types give false.
bool PracticeScoring::Bind(ShootBase* shooter) {
  if (!shooter) return false;
  if (!_player.shootor && shooter->SType() == ShootorType::PLAYER) {
    _player.shootor = shooter;
    shooter->SetBallFire(_player.EnergyBonus());
    ListenToShooter();
  }
  return _player.shootor.Get() == shooter;
}

void PracticeScoring::ListenToShooter() {
  if (ShootBase* shooter = _player.shootor.Get()) {
    Listen(shooter->EventOnGoal, &PracticeScoring::OnGoal);
    Listen(shooter->EventOnFail, &PracticeScoring::OnFail);
  }
}

void PracticeScoring::DrawBonusCondition() {
  _bonusTimer = 0;
  _bonusCond = engine::Random::Range(bonusMinSeconds, bonusMaxSeconds);
}

void PracticeScoring::Update() {
  if (!_player.shootor)
    for (ShootBase* shooter : GetScene()->FindComponents<ShootBase>())
      if (Bind(shooter)) break;

  _decay.Step(_player, engine::Time::DeltaTime(), energyDecreaseAmp);
  _score.Show(_player.Score());

  // The wait stands still while a bonus is up. If it runs out with a ball in flight, the timer
  // simply stays past the limit, and the bonus appears on the first frame after the flight.
  HoopCore* hoop = HoopCore::share;
  if (!hoop || hoop->IsBonusShow()) return;
  _bonusTimer += engine::Time::DeltaTime();
  const ShootBase* shooter = _player.shootor.Get();
  if (_bonusTimer >= _bonusCond && shooter && !shooter->BallIsShooting()) hoop->ShowBonus();
}

// Binding here covers a launch that comes before Update has found the shooter; launches of others
// are not counted.
void PracticeScoring::OnShoot(ShootBase* shooter) {
  if (Bind(shooter)) _player.SetShots(_player.Shots() + 1);
}

void PracticeScoring::OnGoal(GoalType type, ShootBase*) {
  HoopCore* hoop = HoopCore::share;
  // The credit is worked out while the bonus is still on the hoop; hiding it first would leave
  // nothing to credit.
  const GoalCredit credit = _player.CreditGoal(type, BonusOnShow::Of(hoop), CreditRule::SinglePlayer);
  if (credit.takesBonus && hoop) hoop->HideBonus();
  _player.CountGoal(type, credit);
  if (PlusScoreText* label = _plusScore.Get()) label->Show(type, credit.points);
  if (hoop) hoop->PlayGoalEffect(static_cast<int>(type));
  // ChargeEnergy stands on the left of && so that the meter fills even when there is no sound
  // controller.
  if (_player.ChargeEnergy(energyIncreaseAmp) && GameSoundController::share)
    GameSoundController::share->PlayComboFire();
}

void PracticeScoring::OnFail(ShootBase*) {
  _player.CountMiss();
}

void PracticeScoring::OnBonusShow(bool shown) {
  if (!shown) DrawBonusCondition();
}

}  // namespace game
