/*
 * Builds the widgets of a versus match and links them to the controller that runs it. Build comes
 * first and makes the root, the panel stack and the sub-panels; Wire then hands these to a
 * controller and adds the score cards, clock, countdown and pause button to the HUD. During play
 * LateUpdate copies the scores to the screen, and the button callbacks pass the player's wishes on
 * to the controller. Apart from Wire, the methods look the controller up through
 * GameController::share at each call, so they follow whichever match is running.
 */
#include "game/screens/versus/versus_play_screen.h"

#include "engine/core/messages.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/flow/game_scene_manager.h"
#include "game/hud/energy_bar.h"
#include "game/hud/plus_score_text.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/screens/versus/classic_over_panel.h"
#include "game/screens/versus/pause_panel.h"
#include "game/screens/versus/score_panel.h"
#include "game/versus/multi_model_controller.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;
using engine::Vector2;

namespace {
// Places an outlined text in its parent; `box` serves both as the text's size and as the size
// given to Place, so the two cannot drift apart.
ui::Text* Label(Object* parent, const char* name, const std::string& text, int size, Vector2 box, Vector2 anchor, Vector2 at) {
  ui::Text* t = style::MakeTitle(parent, name, text, box, size);
  ui::RectTransform::Of(t->GetObject())->Place(anchor, box, at);
  t->SetOutline(engine::Color::Hex(0x0b1020, 0.8f), 3);
  return t;
}

/// A side's card in its upper corner (`corner` 0 the left, 1 the right): name, score and fire
/// meter. Returns the score's text.
ui::Text* Card(Object* hud, const char* name, const std::string& who, float corner, GamePlayer& side) {
  ui::Image* card = style::MakeCard(hud, name, {210, 130});
  // The horizontal offset points inward on both sides: 45 from the left edge for corner 0, -45
  // from the right edge for corner 1.
  ui::RectTransform::Of(card->GetObject())->Place({corner, 1}, {210, 130}, {corner == 0 ? 45.f : -45.f, -80});
  // Name in the top band, digits in the middle one, the fire meter at the foot: none over another.
  side.nameText = Label(card->GetObject(), "Name", who, style::kBodySize, {200, 34}, {0.5f, 1}, {0, -8});
  ui::Text* score = Label(card->GetObject(), "Score", "0", 48, {200, 50}, {0.5f, 0.5f}, {0, -8});
  EnergyBar* bar = EnergyBar::Create(card->GetObject(), "EnergyBar", {150, 20});
  ui::RectTransform::Of(bar->GetObject())->Place({0.5f, 0}, {150, 20}, {-15, 16});
  // The name and the meter are stored in the controller's own player record, so the controller can
  // drive them. The score text is returned instead, because this screen updates it.
  side.energyBar = bar;
  return score;
}
}  // namespace

// Runs after the frame's Update calls, so points added during those show in the same frame.
void VersusPlayScreen::LateUpdate() {
  if (MultiModelController* c = Controller()) {
    _playerScore.Show(c->_player.Score());
    _competitorScore.Show(c->_competitor.Score());
  }
}

// Null when no match is running or the controller is not a versus one; each caller tests for that.
MultiModelController* VersusPlayScreen::Controller() {
  return dynamic_cast<MultiModelController*>(GameController::share);
}

VersusPlayScreen* VersusPlayScreen::Build(Object* canvas) {
  Object* root = ui::CreateUIObject(canvas, "VersusPlay");
  ui::RectTransform::Of(root)->Stretch();
  auto* screen = root->AddComponent<VersusPlayScreen>();
  screen->_root = root;
  // The stack is made before the panels because the score panel is given a reference to it further
  // down.
  screen->_menuManager = root->AddComponent<PanelManager>();
  ui::Animator* main = style::MakeHudPanel(root, "Main");
  screen->_mainMenu = main;

  Object* waiting = style::MakeDialogBase(root, "Waiting", {460, 180});
  style::MakePanelAnimator(waiting);
  waiting->SetActive(false);
  Label(waiting->Find("Frame"), "Text", engine::Tr("versus_play_screen.waiting_for_the_last_ball"), style::kBodySize, {420, 80}, {0.5f, 0.5f}, {0, 0});
  screen->_waitingPanel = waiting->GetComponent<ui::Animator>();

  PausePanel* pause = PausePanel::Build(root);
  engine::Ref<VersusPlayScreen> self(screen);
  // These handlers take over from the pause panel's defaults, so both buttons go through the
  // versus controller. They hold a handle rather than the pointer and do nothing if the screen is
  // gone.
  pause->onResume = [self] { if (VersusPlayScreen* s = self.Get()) s->ResumeBtnCallback(); };
  pause->onHome = [self] { if (VersusPlayScreen* s = self.Get()) s->HomeBtnCallback(); };
  screen->_pauseMenu = pause->GetObject()->GetComponent<ui::Animator>();

  ClassicOverPanel* over = ClassicOverPanel::Build(root);
  screen->_overPanel = over->GetObject()->GetComponent<ui::Animator>();
  ScorePanel* score = ScorePanel::Build(root);
  // ScorePanel::Build sets neither of these, and without the stack its follow-up would never open.
  // The result panel is built first so that it can be named here.
  score->_menuManager = screen->_menuManager;
  score->_nextPanel = screen->_overPanel;
  screen->_scorePanel = score->GetObject()->GetComponent<ui::Animator>();
  return screen;
}

// Meant to run once per screen, after Build: a second call would add another set of cards, clock
// and buttons to the same HUD.
void VersusPlayScreen::Wire(MultiModelController& c) {
  Object* hud = _mainMenu ? _mainMenu->GetObject() : nullptr;
  c._menuManager = _menuManager;
  c._mainMenu = _mainMenu;
  c._waitingPanel = _waitingPanel;
  c._pauseMenu = _pauseMenu;
  c._scorePanel = _scorePanel;
  // The panels above are handed over even without a HUD; only the widgets that need it as a parent
  // are left out.
  if (!hud) return;
  // The competitor takes corner 0 and the player corner 1, so the player's card is on the right,
  // the same side as on the final score card.
  _competitorScore.text = Card(hud, "CompetitorCard", engine::Tr("versus_play_screen.opponent"), 0, c._competitor);
  _playerScore.text = Card(hud, "PlayerCard", engine::Tr("versus_play_screen.you"), 1, c._player);
  ui::Image* clockBack = style::MakeCard(hud, "Clock", {110, 110}, engine::Color::Hex(0x10192f, 0.8f));
  ui::RectTransform::Of(clockBack->GetObject())->Place({0.5f, 1}, {110, 110}, {0, -90});
  ui::Image* fill = ui::CreateImage(clockBack->GetObject(), "Fill", {100, 100}, "");
  fill->SetColor(style::kPrimary);
  // Filled with a radial method, the image can be drawn as a part of a full turn, so the
  // controller can show the time through its fill amount.
  fill->SetType(ui::Image::Type::Filled);
  fill->SetFillMethod(ui::Image::FillMethod::Radial360);
  fill->SetRaycastTarget(false);
  c._timeImage = fill;
  c._timeText = Label(clockBack->GetObject(), "Time", "45", 48, {110, 80}, {0.5f, 0.5f}, {0, 0});
  c._countDownText = Label(hud, "CountDown", "3", 160, {300, 200}, {0.5f, 0.5f}, {0, 80});
  // The text is only hidden, not removed: the controller keeps the handle and can switch it on for
  // a countdown.
  c._countDownText->GetObject()->SetActive(false);
  c._playerPlusScore = PlusScoreText::Create(hud, "PlayerPlusScore", {150, 150});
  c._competitorPlusScore = PlusScoreText::Create(hud, "CompetitorPlusScore", {-150, 150});
  // In the lower right corner, as in a single-player game: out of the way of the clock and the
  // swipe, and in a corner in landscape too.
  ui::Button* pause = style::MakeButton(hud, "PauseBtn", style::ButtonKind::Icon, "pause", {84, 84});
  ui::RectTransform::Of(pause->GetObject())->Place({1, 0}, {84, 84}, {-30, 30});
  engine::Ref<VersusPlayScreen> self(this);
  // The click looks up the running controller instead of capturing `c`, so the button holds no
  // reference to the controller it was wired with.
  pause->onClick.Subscribe([self] {
    if (VersusPlayScreen* s = self.Get()) s->PauseBtnCallback();
  });
}

void VersusPlayScreen::PauseBtnCallback() {
  if (MultiModelController* c = Controller()) c->PauseBtnCallback();
}

void VersusPlayScreen::ResumeBtnCallback() {
  if (MultiModelController* c = Controller()) c->ResumeBtnCallback();
}

void VersusPlayScreen::HomeBtnCallback() {
  // The controller is told first, while the match still exists. The main menu is requested even
  // when there is no controller, so the button still leads out.
  if (MultiModelController* c = Controller()) c->Leave();
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

}  // namespace game
