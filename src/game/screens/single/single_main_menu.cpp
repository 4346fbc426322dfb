/*
 * Lays out the in-game panel of a single-player game and picks the counters its mode needs. Build
 * creates the widgets of all modes at once, with placeholder texts, and keeps handles to those
 * that change later; it doesn't look at the mode. Start then reads the chosen mode from
 * GameManager and switches the mode-dependent counters on or off, so the mode must be set before
 * Start runs. The running numbers are written from outside through the handles.
 */
#include "game/screens/single/single_main_menu.h"

#include "engine/core/messages.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/hud/energy_bar.h"
#include "game/hud/plus_score_text.h"
#include "game/match/game_manager.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;
using engine::Vector2;

namespace {

// Outlined, so the numbers read over the bright court as well as the dark stands.
ui::Text* Label(Object* parent, std::string name, std::string text, int size, Vector2 box, Vector2 anchor, Vector2 at) {
  ui::Text* t = style::MakeTitle(parent, std::move(name), std::move(text), box, size);
  ui::RectTransform::Of(t->GetObject())->Place(anchor, box, at);
  t->SetOutline(engine::Color::Hex(0x0b1020, 0.8f), 3);
  return t;
}

/// A counter's plate: a dim card with a caption over the number.
Object* Counter(Object* hud, const char* name, const std::string& caption, Vector2 anchor, Vector2 at, Vector2 size) {
  ui::Image* card = style::MakeCard(hud, name, size, engine::Color(0.06f, 0.09f, 0.18f, 0.55f));
  ui::RectTransform::Of(card->GetObject())->Place(anchor, size, at);
  // Keeps the plate out of raycasts, so a touch over a counter isn't caught by its background.
  card->SetRaycastTarget(false);
  ui::Text* c = style::MakeBody(card->GetObject(), "Caption", caption, {size.x, 26}, style::kSmallSize - 2, style::kTextDim);
  ui::RectTransform::Of(c->GetObject())->Place({0.5f, 1}, {size.x, 26}, {0, -10});
  return card->GetObject();
}

}  // namespace

// A mode outside this list, NONE included, gets the ball counter instead, because Start shows the
// balls exactly when this is false. A new timed mode has to be added here.
bool SingleMainMenu::ShowsClock(SingleType type) {
  return type == SingleType::TIME_ATTACK || type == SingleType::THREE_POINT || type == SingleType::CHALLENGE;
}

SingleMainMenu* SingleMainMenu::Build(Object* parent) {
  ui::Animator* main = style::MakeHudPanel(parent, "Main");
  Object* hud = main->GetObject();
  auto* menu = hud->AddComponent<SingleMainMenu>();

  // Three counters across the top, apart: score at the left, the target in the middle, the clock
  // or the balls at the right.
  Object* scorePanel = Counter(hud, "ScorePanel", engine::Tr("single_main_menu.score"), {0, 1}, {20, -20}, {210, 120});
  menu->_scoreText = Label(scorePanel, "Score", "0", 60, {196, 72}, {0.5f, 0}, {0, 8});
  EnergyBar* bar = EnergyBar::Create(hud, "EnergyBar", {190, 26});
  ui::RectTransform::Of(bar->GetObject())->Place({0, 1}, {190, 26}, {30, -150});
  menu->_energyBar = bar;

  // The clock and the balls have the same anchor, offset and size, so they lie on top of each
  // other until Start turns one of them off.
  Object* timePanel = Counter(hud, "TimePanel", engine::Tr("single_main_menu.time"), {1, 1}, {-20, -20}, {160, 120});
  menu->_timePanel = timePanel;
  menu->_timeText = Label(timePanel, "Time", "60", 56, {150, 72}, {0.5f, 0}, {0, 8});
  Object* ballPanel = Counter(hud, "BallPanel", engine::Tr("single_main_menu.balls"), {1, 1}, {-20, -20}, {160, 120});
  menu->_ballPanel = ballPanel;
  menu->_ballText = Label(ballPanel, "Balls", "10", 56, {150, 72}, {0.5f, 0}, {0, 8});
  Object* targetPanel = Counter(hud, "TargetPanel", engine::Tr("single_main_menu.target"), {0.5f, 1}, {0, -20}, {140, 120});
  menu->_targetPanel = targetPanel;
  menu->_targetText = Label(targetPanel, "Target", "0", 44, {130, 60}, {0.5f, 0}, {0, 8});
  Object* threePanel = ui::CreateUIObject(hud, "ThreeBallPanel");
  ui::RectTransform::Of(threePanel)->Place({1, 1}, {200, 50}, {-20, -150});
  menu->_threeBallPanel = threePanel;
  menu->_threeBallText = Label(threePanel, "Racks", "25 / 25", 34, {200, 50}, {0.5f, 0.5f}, {0, 0});
  menu->_playerName = Label(hud, "PlayerName", "", style::kSmallSize, {240, 30}, {0, 1}, {30, -182});

  // Sits large in the middle of the view, so it is built hidden. Setting its text alone doesn't
  // show it; the object has to be activated too.
  menu->_countDownText = Label(hud, "CountDown", "3", 160, {300, 200}, {0.5f, 0.5f}, {0, 80});
  menu->_countDownText->GetObject()->SetActive(false);
  ui::Button* pause = style::MakeButton(hud, "PauseBtn", style::ButtonKind::Icon, "pause", {84, 84});
  ui::RectTransform::Of(pause->GetObject())->Place({1, 0}, {84, 84}, {-30, 30});
  menu->_pauseButton = pause;
  menu->_plusScoreText = PlusScoreText::Create(hud, "PlusScore", {0, 170});
  return menu;
}

// Reads the mode once. THREE_POINT turns on the clock and the racks, CHALLENGE the clock and the
// target, and ARCADE leaves just the balls. With no GameManager the mode counts as NONE, which
// also shows the balls.
void SingleMainMenu::Start() {
  const SingleType type = engine::Share<GameManager>::Need() ? GameManager::share->singleModeType : SingleType::NONE;
  const bool clock = ShowsClock(type);
  if (Object* o = _timePanel.Get()) o->SetActive(clock);
  if (Object* o = _ballPanel.Get()) o->SetActive(!clock);
  if (Object* o = _targetPanel.Get()) o->SetActive(type == SingleType::CHALLENGE);
  if (Object* o = _threeBallPanel.Get()) o->SetActive(type == SingleType::THREE_POINT);
  if (ui::Text* t = _playerName.Get()) {
    // The store or its player may be missing; the label then becomes empty.
    const PlayerInfo* player = GlobalData::share ? GlobalData::share->Player() : nullptr;
    t->SetText(player ? player->name : std::string());
  }
}

}  // namespace game
