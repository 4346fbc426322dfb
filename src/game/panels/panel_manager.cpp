/*
 * Keeps at most one main panel and one sub panel as current, and switches between them through an
 * animator flag. Opening activates the new panel, closes the old one and records the new one;
 * closing clears the flag and leaves a routine to deactivate the object once its animation has
 * ended. Main panels also move the UI selection and give it back on closing, which sub panels
 * don't.
 */
#include "game/panels/panel_manager.h"

#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "game/audio/game_sound_controller.h"

namespace game {
namespace ui = engine::ui;

void PanelManager::OnEnable() {
  // The hash must exist before the first OpenPanel, which sets the animator flag through it.
  m_OpenParameterId = ui::Animator::StringToHash(k_OpenTransitionName);
  if (initiallyOpen) OpenPanel(initiallyOpen.Get());
}

void PanelManager::OpenPanel(ui::Animator* anim) {
  ui::EventSystem* es = ui::EventSystem::Current();
  if (!anim || anim == m_Open.Get() || !es) return;
  engine::Object* panel = anim->GetObject();
  panel->SetActive(true);
  // Read before CloseCurrent, which moves the selection back to what the old panel had recorded.
  engine::Object* selected = es->CurrentSelectedGameObject();
  panel->SetAsLastSibling();
  CloseCurrent();
  m_PreviouslySelected = selected;
  m_Open = anim;
  if (anim->HasController()) anim->SetBool(m_OpenParameterId, true);
  SetSelected(FindFirstEnabledSelectable(panel));
}

void PanelManager::CloseCurrent() {
  ui::Animator* open = m_Open.Get();
  if (!open) return;
  if (open->HasController()) open->SetBool(m_OpenParameterId, false);
  SetSelected(m_PreviouslySelected.Get());
  StartRoutine(DisablePanelDeleyed(open));
  m_Open.Reset();
}

void PanelManager::CloseCurrentImmediate() {
  ui::Animator* open = m_Open.Get();
  if (!open) return;
  open->GetObject()->SetActive(false);
  m_Open.Reset();
}

void PanelManager::OpenSubPanel(ui::Animator* anim) {
  if (!anim || anim == m_SubOpen.Get() || anim->GetObject()->ActiveSelf()) return;
  anim->GetObject()->SetActive(true);
  anim->GetObject()->SetAsLastSibling();
  // The old sub panel is closed before m_SubOpen takes the new one, since closing resets that
  // field.
  CloseCurrentSubPanel();
  m_SubOpen = anim;
  if (anim->HasController()) anim->SetBool(m_OpenParameterId, true);
}

void PanelManager::CloseSubPanel(ui::Animator* anim) {
  if (!anim || !anim->GetObject()->ActiveSelf()) return;
  if (anim->HasController()) anim->SetBool(m_OpenParameterId, false);
  StartRoutine(DisablePanelDeleyed(anim));
  m_SubOpen.Reset();
}

void PanelManager::CloseCurrentSubPanel() {
  if (ui::Animator* sub = m_SubOpen.Get()) CloseSubPanel(sub);
}

void PanelManager::ButtonClick() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
}

engine::Object* PanelManager::FindFirstEnabledSelectable(engine::Object* go) {
  if (!go) return nullptr;
  // The search takes in inactive children, so each candidate is tested for being active as well as
  // interactable.
  for (ui::Selectable* s : go->GetComponentsInChildren<ui::Selectable>(true))
    if (s->IsActiveAndEnabled() && s->IsInteractable()) return s->GetObject();
  return nullptr;
}

void PanelManager::SetSelected(engine::Object* go) {
  ui::EventSystem* es = ui::EventSystem::Current();
  if (!es) return;
  es->SetSelectedGameObject(go);
  // With any input module but the standalone one, the selection ends up empty.
  if (!es->IsStandaloneInputModule()) es->SetSelectedGameObject(nullptr);
}

engine::Routine PanelManager::DisablePanelDeleyed(engine::Ref<ui::Animator> anim) {
  bool closedStateReached = false;
  bool wantToClose = true;
  ui::Animator* a = anim.Get();
  if (!a) co_return;
  if (!a->HasController()) {
    a->GetObject()->SetActive(false);
    co_return;
  }
  // Waits for the closed state, but gives up if the open flag is set again meanwhile, so a panel
  // reopened during its closing animation stays visible. The handle is resolved anew each frame in
  // case the panel is destroyed.
  while (!closedStateReached && wantToClose) {
    a = anim.Get();
    if (!a) co_return;
    // The state is trusted only outside a transition, so the panel isn't hidden halfway through
    // one.
    if (!a->IsInTransition(0)) closedStateReached = a->IsInState(k_ClosedStateName);
    wantToClose = !a->GetBool(m_OpenParameterId);
    co_await engine::WaitForEndOfFrame();
  }
  if (wantToClose)
    if ((a = anim.Get())) a->GetObject()->SetActive(false);
}

}  // namespace game
