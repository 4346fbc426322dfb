/*
 * Assembles the single-player screen with its in-game, relive, pause, result and challenge panels,
 * and links it to the running controller. Build creates the panels and collects their handles, and
 * Wire copies these into a controller so that it can drive them. Button clicks go the other way,
 * through callbacks that look up the controller each time and do nothing if there is none of the
 * right type. The challenge panel's text is refreshed in Update from the controller's state, so no
 * one has to push changes to it.
 */
#include "game/screens/single_play_screen.h"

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
#include "game/screens/single_extra_ui_manager.h"
#include "game/screens/single_game_over_ui_manager.h"
#include "game/screens/single_main_menu.h"
#include "game/screens/single_pause_ui_manager.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;
using engine::Vector2;

namespace {

// Sets the box size twice on purpose of layout: the title is made with it, and Place then fixes
// the same box to its anchor and offset.
ui::Text* Label(Object* parent, std::string name, std::string text, int size, Vector2 box, Vector2 anchor, Vector2 at) {
  ui::Text* t = style::MakeTitle(parent, std::move(name), std::move(text), box, size);
  ui::RectTransform::Of(t->GetObject())->Place(anchor, box, at);
  t->SetOutline(engine::Color::Hex(0x0b1020, 0.8f), 3);
  return t;
}

// `callback` must be a pointer to a SinglePlayScreen method without parameters, since it is called
// as (s->*callback)(). The handler holds a handle to the screen, so a click after the screen is
// gone is dropped.
template <class F>
void Button(SinglePlayScreen* screen, Object* parent, std::string name, std::string label, style::ButtonKind kind,
            Vector2 at, F callback) {
  ui::Button* b = style::MakeButton(parent, std::move(name), kind, std::move(label));
  ui::RectTransform::Of(b->GetObject())->Place({0.5f, 0.5f}, {300, 80}, at);
  engine::Ref<SinglePlayScreen> self(screen);
  b->onClick.Subscribe([self, callback] {
    if (SinglePlayScreen* s = self.Get()) (s->*callback)();
  });
}

}  // namespace

SinglePlayScreen* SinglePlayScreen::Build(Object* canvas) {
  Object* root = ui::CreateUIObject(canvas, "SinglePlay");
  ui::RectTransform::Of(root)->Stretch();
  auto* screen = root->AddComponent<SinglePlayScreen>();
  // One manager on the root serves the whole screen; the pause panel and the controller both get
  // this same handle.
  screen->_menuManager = root->AddComponent<PanelManager>();

  // The in-game panel: what a player reads while shooting.
  SingleMainMenu* main = SingleMainMenu::Build(root);
  screen->_mainMenu = main->GetObject()->GetComponent<ui::Animator>();
  // These are copies of handles to widgets that live in the in-game panel. They are gathered here
  // so that Wire can pass them on without searching for the panel.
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
  // Replay on the pause panel closes that panel through this manager, so it has to be set before
  // the panel is used.
  pause->_panelManager = screen->_menuManager;
  screen->_pauseMenu = pause->GetObject()->GetComponent<ui::Animator>();
  SingleGameOverUIManager* over = SingleGameOverUIManager::Build(root);
  screen->_gameOverMenu = over->GetObject()->GetComponent<ui::Animator>();

  // The challenge panel: the stage, its target and the total; play, retry, return, reset.
  ui::Animator* challenge = style::MakeMainPanel(root, "Challenge");
  screen->_challengeMenu = challenge;
  Object* chFrame = style::MakeFrame(challenge->GetObject(), "Frame", {560, 720})->GetObject();
  screen->_challengeText = Label(chFrame, "Stage", "", 38, {500, 200}, {0.5f, 1}, {0, -130});
  // The five buttons stand 90 apart, from 40 down to -320. With a height of 80 that leaves 10
  // between neighbours, so another button needs a taller frame or a smaller step.
  Button(screen, chFrame, "PlayBtn", "PLAY", style::ButtonKind::Primary, {0, 40}, &SinglePlayScreen::ChallengePlayBtnCallback);
  Button(screen, chFrame, "RetryCashBtn", "RETRY (CASH)", style::ButtonKind::Secondary, {0, -50}, &SinglePlayScreen::ChallengeRetryCashBtnCallback);
  Button(screen, chFrame, "ReturnBtn", "CHECKPOINT", style::ButtonKind::Secondary, {0, -140}, &SinglePlayScreen::ChallengeReturnBtnCallback);
  Button(screen, chFrame, "ResetBtn", "RESET", style::ButtonKind::Secondary, {0, -230}, &SinglePlayScreen::ChallengeResetBtnCallback);
  Button(screen, chFrame, "HomeBtn", "HOME", style::ButtonKind::Secondary, {0, -320}, &SinglePlayScreen::HomeBtnCallback);
  return screen;
}

// Gives every mode the shared widgets, the score text and the energy bar included, which go into
// the controller's player. The casts yield null for a controller of another mode, so the rack
// widgets reach only a ThreePointController and the challenge panel only a ChallengeController.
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
  c._player.scoreText = _scoreText;
  c._player.energyBar = _energyBar;
  if (auto* three = dynamic_cast<ThreePointController*>(&c)) {
    three->ballPanel = _threeBallPanel;
    three->ballText = _threeBallText;
  }
  if (auto* ladder = dynamic_cast<ChallengeController*>(&c)) {
    ladder->_challengeMenu = _challengeMenu;
    ladder->_targetText = _targetText;
  }
}

// Gives null when no game is running, and also when the running game isn't a single-player one. A
// null pointer casts to null, so callers need just one check.
SingleModelController* SinglePlayScreen::Controller() { return dynamic_cast<SingleModelController*>(GameController::share); }

// Runs each frame but does work only in a challenge game. The whole text is rebuilt, so a new
// stage, state or score shows by the next frame. Any state besides SUCCESS and FAILED reads as
// Ready: stage 3 with target 20 and no points gives "Stage 3  Ready", "Target 20" and "Score 0" on
// three lines.
void SinglePlayScreen::Update() {
  auto* ladder = dynamic_cast<ChallengeController*>(Controller());
  if (!ladder) return;
  if (ui::Text* t = _challengeText.Get()) {
    const char* state = ladder->State() == ChallengeState::SUCCESS ? "Passed!"
                        : ladder->State() == ChallengeState::FAILED ? "Missed"
                                                                     : "Ready";
    t->SetText(engine::Str("Stage ", ladder->_currentLevel, "  ", state, "\nTarget ", ladder->TargetScore(),
                           "\nScore ", ladder->GetScore()));
  }
}

// This and the callbacks down to ReplayBtnCallback only forward the click. Rules such as whether a
// pause is allowed belong in the controller, not here.
void SinglePlayScreen::PauseBtnCallback() {
  if (SingleModelController* c = Controller()) c->PauseBtnCallback();
}
void SinglePlayScreen::ResumeBtnCallback() {
  if (SingleModelController* c = Controller()) c->ResumeBtnCallback();
}
void SinglePlayScreen::HomeBtnCallback() {
  if (SingleModelController* c = Controller()) c->HomeBtnCallback();
}
// The relive offer has three answers, by video, by cash or declined, and each has its own
// controller method.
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

// One button has three meanings, chosen by the state at the moment of the click: after a passed
// stage it goes on to the next, after a failed one it retries by video, and in any other state it
// starts the current stage. A new ChallengeState would fall into the last case.
void SinglePlayScreen::ChallengePlayBtnCallback() {
  auto* ladder = dynamic_cast<ChallengeController*>(Controller());
  if (!ladder) return;
  switch (ladder->State()) {
    case ChallengeState::SUCCESS: ladder->NextLevel(); break;
    case ChallengeState::FAILED: ladder->RetryByVideo(); break;
    default: ladder->StartLevel(); break;
  }
}
// Unlike the play button, the three callbacks from here on don't look at the stage's state; they
// call the controller whatever it is. In a game that isn't a challenge the cast gives null and the
// click has no effect.
void SinglePlayScreen::ChallengeRetryCashBtnCallback() {
  if (auto* ladder = dynamic_cast<ChallengeController*>(Controller())) ladder->RetryByCash();
}
void SinglePlayScreen::ChallengeReturnBtnCallback() {
  if (auto* ladder = dynamic_cast<ChallengeController*>(Controller())) ladder->ReturnLevel();
}
void SinglePlayScreen::ChallengeResetBtnCallback() {
  if (auto* ladder = dynamic_cast<ChallengeController*>(Controller())) ladder->ResetLevel();
}

}  // namespace game
