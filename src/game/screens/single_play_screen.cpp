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

namespace game {
namespace ui = engine::ui;
using engine::Object;
using engine::Vector2;

namespace {

ui::Text* Label(Object* parent, std::string name, std::string text, int size, Vector2 box, Vector2 anchor, Vector2 at) {
  ui::Text* t = style::MakeTitle(parent, std::move(name), std::move(text), box, size);
  ui::RectTransform::Of(t->GetObject())->Place(anchor, box, at);
  t->SetOutline(engine::Color::Hex(0x0b1020, 0.8f), 3);
  return t;
}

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

/// A sub-panel: a dialog frame over a scrim, with the panel animator.
Object* Dialog(Object* parent, std::string name, Vector2 size) {
  Object* base = style::MakeDialogBase(parent, std::move(name), size);
  style::MakePanelAnimator(base);
  base->SetActive(false);
  return base;
}

}  // namespace

SinglePlayScreen* SinglePlayScreen::Build(Object* canvas) {
  Object* root = ui::CreateUIObject(canvas, "SinglePlay");
  ui::RectTransform::Of(root)->Stretch();
  auto* screen = root->AddComponent<SinglePlayScreen>();
  screen->_menuManager = root->AddComponent<PanelManager>();

  // The in-game panel: what a player reads while shooting.
  ui::Animator* main = style::MakeMainPanel(root, "Main");
  Object* hud = main->GetObject();
  screen->_mainMenu = main;
  screen->_scoreText = Label(hud, "Score", "0", 64, {300, 80}, {0, 1}, {170, -60});
  screen->_scoreText->SetAlignment(ui::TextAnchor::MiddleLeft);
  EnergyBar* bar = EnergyBar::Create(hud, "EnergyBar", {240, 30});
  ui::RectTransform::Of(bar->GetObject())->Place({0, 1}, {240, 30}, {150, -120});
  screen->_energyBar = bar;
  Object* timePanel = ui::CreateUIObject(hud, "TimePanel");
  ui::RectTransform::Of(timePanel)->Place({1, 1}, {200, 80}, {-110, -60});
  screen->_timePanel = timePanel;
  screen->_timeText = Label(timePanel, "Time", "60", 56, {200, 80}, {0.5f, 0.5f}, {0, 0});
  Object* ballPanel = ui::CreateUIObject(hud, "BallPanel");
  ui::RectTransform::Of(ballPanel)->Place({1, 1}, {200, 80}, {-110, -60});
  screen->_ballPanel = ballPanel;
  screen->_ballText = Label(ballPanel, "Balls", "10", 56, {200, 80}, {0.5f, 0.5f}, {0, 0});
  Object* targetPanel = ui::CreateUIObject(hud, "TargetPanel");
  ui::RectTransform::Of(targetPanel)->Place({0.5f, 1}, {240, 60}, {0, -150});
  screen->_targetPanel = targetPanel;
  screen->_targetText = Label(targetPanel, "Target", "0", 40, {240, 60}, {0.5f, 0.5f}, {0, 0});
  Object* threePanel = ui::CreateUIObject(hud, "ThreeBallPanel");
  ui::RectTransform::Of(threePanel)->Place({1, 1}, {200, 50}, {-110, -120});
  screen->_threeBallPanel = threePanel;
  screen->_threeBallText = Label(threePanel, "Racks", "25 / 25", 36, {200, 50}, {0.5f, 0.5f}, {0, 0});
  screen->_countDownText = Label(hud, "CountDown", "3", 160, {300, 200}, {0.5f, 0.5f}, {0, 80});
  screen->_countDownText->GetObject()->SetActive(false);
  ui::Button* pause = style::MakeButton(hud, "PauseBtn", style::ButtonKind::Secondary, "II", {90, 70});
  ui::RectTransform::Of(pause->GetObject())->Place({0, 1}, {90, 70}, {60, -160});
  engine::Ref<SinglePlayScreen> self(screen);
  pause->onClick.Subscribe([self] {
    if (SinglePlayScreen* s = self.Get()) s->PauseBtnCallback();
  });
  screen->_plusScoreText = PlusScoreText::Create(hud, "PlusScore", {0, 170});

  // The relive offer.
  Object* extra = Dialog(root, "Extra", {520, 520});
  Object* extraFrame = extra->Find("Frame");
  screen->_extraMenu = extra->GetComponent<ui::Animator>();
  Label(extraFrame, "Title", "Extra Chance", 44, {480, 60}, {0.5f, 1}, {0, -50});
  screen->_extraText = Label(extraFrame, "Amount", "", 40, {480, 60}, {0.5f, 1}, {0, -120});
  Button(screen, extraFrame, "VideoBtn", "WATCH VIDEO", style::ButtonKind::Primary, {0, 20}, &SinglePlayScreen::VideoBtnCallback);
  Button(screen, extraFrame, "CashBtn", "USE CASH", style::ButtonKind::Secondary, {0, -80}, &SinglePlayScreen::CashBtnCallback);
  Button(screen, extraFrame, "NoBtn", "NO THANKS", style::ButtonKind::Secondary, {0, -180}, &SinglePlayScreen::NoThanksBtnCallback);

  // The pause panel.
  Object* pausePanel = Dialog(root, "Pause", {520, 420});
  Object* pauseFrame = pausePanel->Find("Frame");
  screen->_pauseMenu = pausePanel->GetComponent<ui::Animator>();
  Label(pauseFrame, "Title", "Paused", 44, {480, 60}, {0.5f, 1}, {0, -50});
  Button(screen, pauseFrame, "ResumeBtn", "RESUME", style::ButtonKind::Primary, {0, 0}, &SinglePlayScreen::ResumeBtnCallback);
  Button(screen, pauseFrame, "HomeBtn", "HOME", style::ButtonKind::Secondary, {0, -110}, &SinglePlayScreen::HomeBtnCallback);

  // The result.
  ui::Animator* over = style::MakeMainPanel(root, "GameOver");
  screen->_gameOverMenu = over;
  Object* overFrame = style::MakeFrame(over->GetObject(), "Frame", {540, 560})->GetObject();
  Label(overFrame, "Title", "Game Over", 52, {480, 70}, {0.5f, 1}, {0, -60});
  screen->_resultText = Label(overFrame, "Result", "", 36, {480, 160}, {0.5f, 1}, {0, -190});
  Button(screen, overFrame, "ReplayBtn", "PLAY AGAIN", style::ButtonKind::Primary, {0, -60}, &SinglePlayScreen::ReplayBtnCallback);
  Button(screen, overFrame, "HomeBtn", "HOME", style::ButtonKind::Secondary, {0, -170}, &SinglePlayScreen::HomeBtnCallback);

  // The challenge panel: the stage, its target and the total; play, retry, return, reset.
  ui::Animator* challenge = style::MakeMainPanel(root, "Challenge");
  screen->_challengeMenu = challenge;
  Object* chFrame = style::MakeFrame(challenge->GetObject(), "Frame", {560, 720})->GetObject();
  screen->_challengeText = Label(chFrame, "Stage", "", 38, {500, 200}, {0.5f, 1}, {0, -130});
  Button(screen, chFrame, "PlayBtn", "PLAY", style::ButtonKind::Primary, {0, 40}, &SinglePlayScreen::ChallengePlayBtnCallback);
  Button(screen, chFrame, "RetryCashBtn", "RETRY (CASH)", style::ButtonKind::Secondary, {0, -50}, &SinglePlayScreen::ChallengeRetryCashBtnCallback);
  Button(screen, chFrame, "ReturnBtn", "CHECKPOINT", style::ButtonKind::Secondary, {0, -140}, &SinglePlayScreen::ChallengeReturnBtnCallback);
  Button(screen, chFrame, "ResetBtn", "RESET", style::ButtonKind::Secondary, {0, -230}, &SinglePlayScreen::ChallengeResetBtnCallback);
  Button(screen, chFrame, "HomeBtn", "HOME", style::ButtonKind::Secondary, {0, -320}, &SinglePlayScreen::HomeBtnCallback);
  return screen;
}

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

SingleModelController* SinglePlayScreen::Controller() { return dynamic_cast<SingleModelController*>(GameController::share); }

void SinglePlayScreen::Update() {
  SingleModelController* c = Controller();
  if (!c) return;
  if (!_shown) {
    // Which counters the mode reads: a clock, balls, or the ladder's target and clock.
    _shown = true;
    const SingleType type = c->_singleType;
    const bool clock = type == SingleType::TIME_ATTACK || type == SingleType::THREE_POINT || type == SingleType::CHALLENGE;
    if (Object* o = _timePanel.Get()) o->SetActive(clock);
    if (Object* o = _ballPanel.Get()) o->SetActive(!clock);
    if (Object* o = _targetPanel.Get()) o->SetActive(type == SingleType::CHALLENGE);
    if (Object* o = _threeBallPanel.Get()) o->SetActive(type == SingleType::THREE_POINT);
  }
  if (ui::Text* t = _extraText.Get())
    t->SetText(engine::Str("+", c->ReliveExtra(), c->_gameModel == GameModel::TIME ? " Sec" : " Ball"));
  if (ui::Text* t = _resultText.Get())
    t->SetText(engine::Str("Score ", c->GetScore(), "\nCoins +", c->_lastReward));
  if (auto* ladder = dynamic_cast<ChallengeController*>(c)) {
    if (ui::Text* t = _challengeText.Get()) {
      const char* state = ladder->State() == ChallengeState::SUCCESS ? "Passed!"
                          : ladder->State() == ChallengeState::FAILED ? "Missed"
                                                                       : "Ready";
      t->SetText(engine::Str("Stage ", ladder->_currentLevel, "  ", state, "\nTarget ", ladder->TargetScore(),
                             "\nScore ", ladder->GetScore()));
    }
  }
}

void SinglePlayScreen::PauseBtnCallback() {
  if (SingleModelController* c = Controller()) c->PauseBtnCallback();
}
void SinglePlayScreen::ResumeBtnCallback() {
  if (SingleModelController* c = Controller()) c->ResumeBtnCallback();
}
void SinglePlayScreen::HomeBtnCallback() {
  if (SingleModelController* c = Controller()) c->HomeBtnCallback();
}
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

void SinglePlayScreen::ChallengePlayBtnCallback() {
  auto* ladder = dynamic_cast<ChallengeController*>(Controller());
  if (!ladder) return;
  switch (ladder->State()) {
    case ChallengeState::SUCCESS: ladder->NextLevel(); break;
    case ChallengeState::FAILED: ladder->RetryByVideo(); break;
    default: ladder->StartLevel(); break;
  }
}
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
