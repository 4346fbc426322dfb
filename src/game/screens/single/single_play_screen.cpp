/*
 * Assembles the whole single-player screen under a canvas and connects it to whichever controller
 * runs the game. Build creates the panels and gathers their handles in one component; Wire copies
 * those handles into a controller, which then drives the widgets. Control flows back through the
 * button callbacks, which look up the current controller at each click. The score is the
 * exception: it isn't handed over, but read from the controller in LateUpdate.
 */
#include "game/screens/single/single_play_screen.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/hud/energy_bar.h"
#include "game/hud/plus_score_text.h"
#include "game/match/game_manager.h"
#include "game/modes/challenge_controller.h"
#include "game/modes/single_modes.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"
#include "game/screens/single/challenge_ui_manger.h"
#include "game/screens/single/single_extra_ui_manager.h"
#include "game/screens/single/single_game_over_ui_manager.h"
#include "game/screens/single/single_main_menu.h"
#include "game/screens/single/single_pause_ui_manager.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;
using engine::Vector2;

SinglePlayScreen* SinglePlayScreen::Build(Object* canvas) {
  Object* root = ui::CreateUIObject(canvas, "SinglePlay");
  ui::RectTransform::Of(root)->Stretch();
  auto* screen = root->AddComponent<SinglePlayScreen>();
  // The panel manager sits on the same root as the screen, and the panels below are built under
  // that root.
  screen->_menuManager = root->AddComponent<PanelManager>();

  // The in-game panel: what a player reads while shooting.
  SingleMainMenu* main = SingleMainMenu::Build(root);
  // The in-game panel owns these widgets; the screen only keeps copies of its handles, so that
  // Wire needs to know one component.
  screen->_mainMenu = main->GetObject()->GetComponent<ui::Animator>();
  screen->_scoreText = main->_scoreText;
  screen->_energyBar = main->_energyBar;
  screen->_timePanel = main->_timePanel;
  screen->_timeText = main->_timeText;
  screen->_ballPanel = main->_ballPanel;
  screen->_ballText = main->_ballText;
  screen->_targetPanel = main->_targetPanel;
  screen->_targetText = main->_targetText;
  screen->_threeBallPanel = main->_threeBallPanel;
  screen->_threeBallText = main->_threeBallText;
  screen->_countDownText = main->_countDownText;
  screen->_plusScoreText = main->_plusScoreText;
  engine::Ref<SinglePlayScreen> self(screen);
  if (ui::Button* pause = main->_pauseButton.Get())
    pause->onClick.Subscribe([self] {
      if (SinglePlayScreen* s = self.Get()) s->PauseBtnCallback();
    });

  SingleExtraUIManager* extra = SingleExtraUIManager::Build(root);
  screen->_extraMenu = extra->GetObject()->GetComponent<ui::Animator>();
  SinglePauseUIManager* pause = SinglePauseUIManager::Build(root);
  // The pause panel closes itself through this manager on a replay; without it that step would be
  // skipped.
  pause->_panelManager = screen->_menuManager;
  screen->_pauseMenu = pause->GetObject()->GetComponent<ui::Animator>();
  SingleGameOverUIManager* over = SingleGameOverUIManager::Build(root);
  screen->_gameOverMenu = over->GetObject()->GetComponent<ui::Animator>();

  ChallengeUIManger* challenge = ChallengeUIManger::Build(root);
  screen->_challengeScreen = challenge;
  screen->_challengeMenu = challenge->GetObject()->GetComponent<ui::Animator>();
  return screen;
}

// Every mode gets the shared panels and texts; the casts then add what only one mode has, and give
// null for the others. A ThreePointController, for example, also receives the rack panel and its
// text. The time, ball and target panels aren't passed on, since SingleMainMenu::Start decides
// whether they show.
void SinglePlayScreen::Wire(SingleModelController& c) const {
  c._menuManager = _menuManager;
  c._mainMenu = _mainMenu;
  c._extraMenu = _extraMenu;
  c._gameOverMenu = _gameOverMenu;
  c._pauseMenu = _pauseMenu;
  c._countDownText = _countDownText;
  c._plusScoreText = _plusScoreText;
  c._timeText = _timeText;
  c._ballText = _ballText;
  c._player.energyBar = _energyBar;
  if (auto* three = dynamic_cast<ThreePointController*>(&c)) {
    three->ballPanel = _threeBallPanel;
    three->ballText = _threeBallText;
  }
  if (auto* ladder = dynamic_cast<ChallengeController*>(&c)) {
    ladder->_challengeMenu = _challengeMenu;
    ladder->_targetText = _targetText;
    // The challenge link goes both ways: the controller gets the panel to open, and the panel's
    // screen gets the controller to read and call.
    if (ChallengeUIManger* screen = _challengeScreen.Get()) screen->_controller = ladder;
  }
}

// The label is set again each frame before the score is shown. With no running game Show isn't
// called, and the box keeps its last text.
void SinglePlayScreen::LateUpdate() {
  _score.text = _scoreText;
  if (SingleModelController* c = Controller()) _score.Show(c->GetScore());
}

// Looked up on every call instead of being stored, so the screen follows a change of controller.
// The callbacks below ignore a click when this is null.
SingleModelController* SinglePlayScreen::Controller() { return SingleModelController::Current(); }

void SinglePlayScreen::PauseBtnCallback() {
  if (SingleModelController* c = Controller()) c->PauseBtnCallback();
}
void SinglePlayScreen::ResumeBtnCallback() {
  if (SingleModelController* c = Controller()) c->ResumeBtnCallback();
}
void SinglePlayScreen::HomeBtnCallback() {
  if (SingleModelController* c = Controller()) c->HomeBtnCallback();
}
// Video, cash and no-thanks are the three answers to the relive offer; the screen passes the
// choice on and keeps no state of its own about it.
void SinglePlayScreen::VideoBtnCallback() {
  if (SingleModelController* c = Controller()) c->ReliveByVideo();
}
void SinglePlayScreen::CashBtnCallback() {
  if (SingleModelController* c = Controller()) c->ReliveByCash();
}
void SinglePlayScreen::NoThanksBtnCallback() {
  if (SingleModelController* c = Controller()) c->DeclineRelive();
}
void SinglePlayScreen::ReplayBtnCallback() {
  if (SingleModelController* c = Controller()) c->ReplayBtnCallback();
}

}  // namespace game
