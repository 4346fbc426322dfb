#include "game/panels/circular_rolling.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/ui/scroll_rect.h"
#include "game/audio/game_sound_controller.h"

namespace game {

void CircularRolling::SetPosition(float v) {
  _position = v;
  if (engine::ui::ScrollRect* list = scrollView.Get()) list->SetVerticalNormalizedPosition(v);
}

void CircularRolling::OnEnable() {
  matchOver = false;
  _ticks = 0;
  if (engine::ui::ScrollRect* list = scrollView.Get()) list->GetObject()->SetActive(true);
  if (engine::Object* head = defaultHead.Get()) head->SetActive(false);
  SetPosition(1);
  StartRolling();
}

void CircularRolling::OnDisable() {
  // The engine ends the owner's routines on disable; the flag keeps Update still too.
  isRolling = false;
}

void CircularRolling::StartRolling() {
  isRolling = true;
  SetPosition(1);
  StartRoutine(SearchTimer());
  StartRoutine(Ticking());
}

void CircularRolling::StopRolling() {
  isRolling = false;
  SetPosition(1);
}

void CircularRolling::Update() {
  if (!isRolling) return;
  if (_position <= 0) SetPosition(1);
  SetPosition(_position - damp * engine::Time::DeltaTime());
}

engine::Routine CircularRolling::SearchTimer() {
  const float scale = engine::Time::TimeScale();
  co_await engine::WaitForSeconds(kSearchSeconds * (scale > 0 ? scale : 1.0f));
  if (GameSoundController::share) GameSoundController::share->PlayFinding(1);
  StopRolling();
  if (engine::ui::ScrollRect* list = scrollView.Get()) list->GetObject()->SetActive(false);
  if (engine::Object* head = defaultHead.Get()) head->SetActive(true);
  if (engine::render::ParticleSystem* effect = matchEffect.Get()) effect->Play();
  matchOver = true;
}

engine::Routine CircularRolling::Ticking() {
  while (isRolling) {
    if (GameSoundController::share) GameSoundController::share->PlayFinding(2);
    _ticks += 1;
    co_await engine::WaitForSeconds(kTickSeconds);
  }
  co_await engine::NextFrame();
}

}  // namespace game
