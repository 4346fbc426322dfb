/*
 * Builds the rolling picture window and drives the search shown in it. Enabling resets the view
 * and starts two routines beside Update: SearchTimer decides when the search is over, and Ticking
 * plays the sound. The three share isRolling; once StopRolling clears it, Update stands still and
 * Ticking leaves its loop at its next wake-up.
 */
#include "game/panels/circular_rolling.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_sound_controller.h"
#include "game/panels/style.h"

namespace game {
namespace ui = engine::ui;

CircularRolling* CircularRolling::Build(engine::Object* card, const Look& look) {
  engine::Object* window = ui::CreateUIObject(card, "Search");
  ui::RectTransform::Of(window)->Place({0.5f, 0.5f}, {look.window, look.window}, {0, look.y});
  window->AddComponent<ui::RectMask>();
  engine::Object* column = ui::CreateUIObject(window, "Faces");
  const int count = static_cast<int>(look.faces.size());
  // One window-high cell per face: six faces in a 130 window make a column 780 high.
  ui::RectTransform::Of(column)->Place({0.5f, 1}, {look.window, look.window * count}, {0, 0});
  // Centres a face in its cell: (130 - 110) / 2 = 10, so face 2 is placed at -10 - 260 = -270.
  const float margin = (look.window - look.face) / 2;
  for (int i = 0; i < count; ++i) {
    ui::Image* f = style::MakeIcon(column, engine::Str("Face", i), look.faces[i], look.face);
    ui::RectTransform::Of(f->GetObject())
        ->Place({0.5f, 1}, {look.face, look.face}, {0, -margin - look.window * static_cast<float>(i)});
  }
  auto* scroll = window->AddComponent<ui::ScrollRect>();
  scroll->SetContent(ui::RectTransform::Of(column));
  scroll->SetViewport(ui::RectTransform::Of(window));
  scroll->SetHorizontal(false);
  // Parented to the card rather than the window, so the mask does not clip it and hiding the list
  // leaves it visible.
  ui::Image* found = style::MakeIcon(card, "Found", look.found, look.window - 10);
  ui::RectTransform::Of(found->GetObject())->SetAnchoredPosition({0, look.y});
  auto* rolling = card->AddComponent<CircularRolling>();
  rolling->scrollView = scroll;
  rolling->defaultHead = found->GetObject();
  // At 2.5 ranges per second one pass from top to bottom takes 0.4 s.
  rolling->damp = 2.5f;
  return rolling;
}

void CircularRolling::SetPosition(float v) {
  _position = v;
  if (engine::ui::ScrollRect* list = scrollView.Get()) list->SetVerticalNormalizedPosition(v);
}

void CircularRolling::OnEnable() {
  matchOver = false;
  _ticks = 0;
  // Undoes the swap made at the end of an earlier search, so the widget can be enabled again.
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
  // Must be set before Ticking starts, since its loop tests the flag on entry.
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
  // The jump back to the top and this frame's step happen together. The position may lie slightly
  // below 0 for one frame, and that overshoot is dropped.
  if (_position <= 0) SetPosition(1);
  SetPosition(_position - damp * engine::Time::DeltaTime());
}

engine::Routine CircularRolling::SearchTimer() {
  // The wait counts game time, so it is stretched by the scale: at scale 2 it lasts 6 game
  // seconds, which is 3 real ones. A scale of 0 is replaced by 1, and later changes of scale are
  // not followed.
  const float scale = engine::Time::TimeScale();
  co_await engine::WaitForSeconds(kSearchSeconds * (scale > 0 ? scale : 1.0f));
  if (GameSoundController::share) GameSoundController::share->PlayFinding(1);
  StopRolling();
  if (engine::ui::ScrollRect* list = scrollView.Get()) list->GetObject()->SetActive(false);
  if (engine::Object* head = defaultHead.Get()) head->SetActive(true);
  if (engine::render::ParticleSystem* effect = matchEffect.Get()) effect->Play();
  // Set last, so whoever waits for it finds the opponent's picture already shown.
  matchOver = true;
}

engine::Routine CircularRolling::Ticking() {
  // The first tick sounds at once; at normal time scale about seven fit into the 3 seconds.
  while (isRolling) {
    if (GameSoundController::share) GameSoundController::share->PlayFinding(2);
    _ticks += 1;
    co_await engine::WaitForSeconds(kTickSeconds);
  }
  co_await engine::NextFrame();
}

}  // namespace game
