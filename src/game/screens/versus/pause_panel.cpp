/*
 * Puts a pause dialog over a match and carries out its three buttons. OnEnable pauses the running
 * controller and fits the dialog to the play mode, so showing the panel is all a caller needs to
 * do. Resume and Quit first look for a handler given by the owner and fall back to their own
 * action without one. QuitChampionShips has no such handler and runs the same way for every owner.
 */
#include "game/screens/versus/pause_panel.h"

#include "engine/core/messages.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/flow/game_scene_manager.h"
#include "game/match/game_controller.h"
#include "game/match/game_manager.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"
#include "game/versus/cs_match_core.h"

namespace game {
namespace ui = engine::ui;

PausePanel* PausePanel::Build(engine::Object* parent) {
  engine::Object* base = style::MakeDialogBase(parent, "Pause", {520, 520});
  style::MakePanelAnimator(base);
  // Switched off before the component is added, so that OnEnable does not pause a match while the
  // screen is still being built.
  base->SetActive(false);
  auto* panel = base->AddComponent<PausePanel>();
  engine::Object* frame = base->Find("Frame");
  ui::Text* title = style::MakeTitle(frame, "Title", engine::Tr("pause_panel.paused"), {480, 60});
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {480, 60}, {0, -50});
  ui::Text* note = style::MakeBody(frame, "Note", engine::Tr("pause_panel.the_match_clock_keeps_running"), {480, 40});
  ui::RectTransform::Of(note->GetObject())->Place({0.5f, 1}, {480, 40}, {0, -112});
  engine::Ref<PausePanel> self(panel);
  auto button = [&](const char* name, const std::string& label, style::ButtonKind kind, float y, void (PausePanel::*call)()) {
    ui::Button* b = style::MakeButton(frame, name, kind, label, {340, 80});
    ui::RectTransform::Of(b->GetObject())->Place({0.5f, 1}, {340, 80}, {0, y});
    // The click handler outlives this function, so it copies the handle and the method pointer
    // instead of referring to locals, and does nothing once the panel is gone.
    b->onClick.Subscribe([self, call] {
      if (PausePanel* p = self.Get()) (p->*call)();
    });
    return b;
  };
  // The rows are 100 apart, which is also the difference between the two frame heights in OnEnable
  // (400 and 500). Moving the buttons means changing those heights too.
  button("ResumeBtn", engine::Tr("pause_panel.resume"), style::ButtonKind::Primary, -180, &PausePanel::Resume);
  button("HomeBtn", engine::Tr("pause_panel.home"), style::ButtonKind::Secondary, -280, &PausePanel::Quit);
  panel->_quitChampionShips =
      button("QuitCSBtn", engine::Tr("pause_panel.quit_tournament"), style::ButtonKind::Secondary, -380, &PausePanel::QuitChampionShips)->GetObject();
  panel->_frame = frame;
  return panel;
}

void PausePanel::OnEnable() {
  if (GameController::share) GameController::share->OnlinePause();
  const bool tournament = engine::Share<GameManager>::Need() && GameManager::share->playMode == ControllerMode::Tourament;
  if (engine::Object* quit = _quitChampionShips.Get()) quit->SetActive(tournament);
  // The frame grows by the third button's row only when it shows.
  if (engine::Object* frame = _frame.Get())
    if (ui::RectTransform* rect = ui::RectTransform::Of(frame)) rect->SetSizeDelta({520, tournament ? 500.0f : 400.0f});
}

void PausePanel::Resume() {
  // The handler replaces the default completely, so the owner's function must resume the match
  // itself.
  if (onResume) {
    onResume();
    return;
  }
  if (GameController::share) GameController::share->OnlineResume();
}

void PausePanel::Quit() {
  if (onHome) {
    onHome();
    return;
  }
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

void PausePanel::QuitChampionShips() {
  // The tie is left before the main menu is requested, so the tournament state is dealt with while
  // this scene is still in place.
  CSMatchCore::LeaveTie();
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

}  // namespace game
