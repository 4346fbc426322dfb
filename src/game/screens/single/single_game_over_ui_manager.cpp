/*
 * Builds the result panel of a single-player game and fills it when it opens. The panel carries
 * one general component and five per-mode ones that point at the same labels; on opening, each
 * looks up the running controller, and a per-mode one steps back unless the controller is of its
 * mode. The general one also sets the title and the reward, starts the coin effect and, after the
 * entry delay, shows the record tag. The controller pointers are raw, taken on enable and dropped
 * on disable, so they are not to be relied on while the panel is closed.
 */
#include "game/screens/single/single_game_over_ui_manager.h"

#include "engine/core/messages.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/flow/game_scene_manager.h"
#include "game/modes/single_modes.h"
#include "game/audio/game_sound_controller.h"
#include "game/panels/coins_animate.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/panels/verified_mark.h"
#include "game/player/global_data.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

namespace {

// NONE and values outside the enum get the general "game over" title. There is no default case, so
// a compiler that warns about unhandled enumerators will point here when a type is added.
std::string ModeTitle(SingleType type) {
  switch (type) {
    case SingleType::CHALLENGE: return engine::Tr("single_game_over_ui_manager.challenge");
    case SingleType::ARCADE: return engine::Tr("single_game_over_ui_manager.arcade");
    case SingleType::TIME_ATTACK: return engine::Tr("single_game_over_ui_manager.time_attack");
    case SingleType::NOT_MISS: return engine::Tr("single_game_over_ui_manager.not_miss");
    case SingleType::FREE_THROW: return engine::Tr("single_game_over_ui_manager.free_throw");
    case SingleType::THREE_POINT: return engine::Tr("single_game_over_ui_manager.three_point");
    case SingleType::NONE: break;
  }
  return engine::Tr("single_game_over_ui_manager.game_over");
}

// T needs the label fields of ModeResultUIManager. The indices follow the order in which
// MakeInfoRows fills the set, so a change of rows there has to be matched here. Index 6 is passed
// over, as the per-mode screens have no field for it.
template <class T>
void AddMember(Object* panel, const InfoTexts& texts) {
  auto* m = panel->AddComponent<T>();
  m->_scoreText = texts[0];
  m->_highScoreText = texts[1];
  m->_shotsText = texts[2];
  m->_goalsText = texts[3];
  m->_clearGoalsText = texts[4];
  m->_successText = texts[5];
  m->_maxCombsText = texts[7];
}

}  // namespace

SingleGameOverUIManager* SingleGameOverUIManager::Build(Object* parent) {
  ui::Animator* anim = style::MakeMainPanel(parent, "GameOver");
  Object* panel = anim->GetObject();
  InfoTexts texts;
  ui::Image* frameImage = style::MakeFrame(panel, "Frame", {560, 820});
  ui::RectTransform::Of(frameImage->GetObject())->SetAnchoredPosition({0, 20});
  Object* frame = frameImage->GetObject();
  ui::Text* title = style::MakeTitle(frame, "Title", engine::Tr("single_game_over_ui_manager.game_over"), {500, 64});
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {500, 64}, {0, -50});
  // Fills `texts`, so it has to run before the set is copied into the components below.
  MakeInfoRows(frame, -120, texts);
  // On a landscape window the frame is wide and low: the game's figures on the left, the reward
  // and the buttons on the right.
  constexpr float kLeft = -230, kRight = 250;
  // Reaches the children made so far, the title and the figure rows. The tag, the reward and the
  // buttons are added later and get their own shifts near the end; made before this loop, they
  // would be shifted twice.
  for (Object* o : frame->Children()) style::ShiftWide(o, {kLeft, 0});
  style::ShiftWide(frame, {0, -20}, {1000, 600});
  // The five members receive the same labels. They do not overwrite one another, because each
  // checks the controller's type before writing.
  AddMember<ArcadeUIManager>(panel, texts);
  AddMember<TimeAttackUIManager>(panel, texts);
  AddMember<NotMissUIManager>(panel, texts);
  AddMember<FreeThrowUIManager>(panel, texts);
  AddMember<ThreePointUIManager>(panel, texts);
  auto* over = panel->AddComponent<SingleGameOverUIManager>();
  over->_infoTexts = texts;
  over->_titleText = title;

  ui::Image* tag = style::MakeCard(frame, "HighScoreTag", {220, 48}, style::kClose);
  ui::RectTransform::Of(tag->GetObject())->Place({0.5f, 1}, {220, 48}, {150, -100});
  tag->GetObject()->SetLocalEulerAngles({0, 0, 12});
  ui::Text* tagText = style::MakeTitle(tag->GetObject(), "Text", engine::Tr("single_game_over_ui_manager.new_record"), {210, 40}, style::kSmallSize + 2);
  ui::RectTransform::Of(tagText->GetObject())->Stretch();
  // Stays hidden until MoveEnd finds a new record.
  tag->GetObject()->SetActive(false);
  over->_highScoreTag = tag->GetObject();

  ui::Image* rewardCard = style::MakeCard(frame, "Reward", {300, 64});
  // The lower part is stacked from the frame's bottom edge: home takes 40 to 112, replay 140 to
  // 224 and the reward 240 to 304. A taller button needs the ones above it moved up.
  ui::RectTransform::Of(rewardCard->GetObject())->Place({0.5f, 0}, {300, 64}, {0, 240});
  ui::Image* coin = style::MakeIcon(rewardCard->GetObject(), "Coin", "coin", 48);
  ui::RectTransform::Of(coin->GetObject())->Place({0, 0.5f}, {48, 48}, {20, 0});
  ui::Text* reward = style::MakeTitle(rewardCard->GetObject(), "Amount", "+0", {200, 52}, style::kHeadingSize - 4, style::kGold);
  ui::RectTransform::Of(reward->GetObject())->Place({0.5f, 0.5f}, {200, 52}, {24, 0});
  over->_rewardText = reward;
  // Beside the last row of figures, in the cell the odd row leaves free.
  VerifiedMark::Add(frame, {110, -69}, 200);

  // A handle for the callbacks, checked at each click, so a button outliving the component does
  // nothing.
  engine::Ref<SingleGameOverUIManager> self(over);
  ui::Button* replay = style::MakeButton(frame, "ReplayBtn", style::ButtonKind::Primary, engine::Tr("single_game_over_ui_manager.play_again"), {320, 84});
  ui::RectTransform::Of(replay->GetObject())->Place({0.5f, 0}, {320, 84}, {0, 140});
  replay->onClick.Subscribe([self] {
    if (SingleGameOverUIManager* o = self.Get()) o->Replay();
  });
  ui::Button* home = style::MakeButton(frame, "HomeBtn", style::ButtonKind::Secondary, engine::Tr("single_game_over_ui_manager.home"), {320, 72});
  ui::RectTransform::Of(home->GetObject())->Place({0.5f, 0}, {320, 72}, {0, 40});
  style::ShiftWide(tag->GetObject(), {kLeft, 0});
  // The reward and both buttons take the same offset, which keeps the gaps between them on a wide
  // window.
  style::ShiftWide(rewardCard->GetObject(), {kRight, 100});
  style::ShiftWide(replay->GetObject(), {kRight, 100});
  style::ShiftWide(home->GetObject(), {kRight, 100});
  home->onClick.Subscribe([self] {
    if (SingleGameOverUIManager* o = self.Get()) o->Home();
  });
  return over;
}

void SingleGameOverUIManager::OnEnable() {
  _controller = SingleModelController::Current();
  // Done before the controller check, so a tag left from an earlier game is hidden even when there
  // is no controller and the rest is skipped.
  if (Object* tag = _highScoreTag.Get()) tag->SetActive(false);
  if (!_controller) return;
  // Without GlobalData the record row is given 0.
  const int record = GlobalData::share ? GlobalData::share->GetSingleRecord(_controller->_singleType) : 0;
  // Against the record the game started with: the stored one already holds this score.
  _isHighScore = _controller->IsNewRecord();
  FillInfoTexts(_infoTexts, *_controller, record);
  if (ui::Text* t = _titleText.Get()) t->SetText(ModeTitle(_controller->_singleType));
  // Thousands are grouped: a reward of 1200 reads "+1,200".
  if (ui::Text* t = _rewardText.Get()) t->SetText(engine::Str("+", ui::FormatN0(_controller->_lastReward)));
  if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(2);
  if (_isHighScore && GameSoundController::share) GameSoundController::share->PlayRecord();
  // A reward of 0 starts no coin effect. The effect is given the reward label's object, or the
  // panel's own when the label is gone.
  if (_controller->_lastReward > 0)
    CoinsAnimate::Pay(0, _rewardText.Get() ? _rewardText->GetObject() : GetObject());
  StartRoutine(Entry());
}

void SingleGameOverUIManager::OnDisable() { _controller = nullptr; }

// The tag waits for a fixed time and not for a signal from the animator, so kEntrySeconds has to
// be kept in step with the entry animation's length. The wait is in real time, not game time.
engine::Routine SingleGameOverUIManager::Entry() {
  co_await engine::WaitForSecondsRealtime(kEntrySeconds);
  MoveEnd();
}

void SingleGameOverUIManager::MoveEnd() {
  if (!_isHighScore) return;
  if (Object* tag = _highScoreTag.Get()) tag->SetActive(true);
}

void SingleGameOverUIManager::Home() {
  // Does nothing when no scene manager is there.
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

void SingleGameOverUIManager::Replay() {
  // Asks for the running controller again instead of using `_controller`, so it does not depend on
  // what OnEnable found.
  if (SingleModelController* c = SingleModelController::Current()) c->ReplayBtnCallback();
}

// ---- the per-mode members ----

void ModeResultUIManager::OnEnable() {
  _controller = SingleModelController::Current();
  // Clearing the pointer does two things: the members of the other modes stop here, and their
  // Restart has no effect.
  if (_controller && !Accepts(*_controller)) _controller = nullptr;
  if (!_controller) return;
  // The record row gets the larger of this score and the stored record: a score of 45 over a
  // stored 40 shows 45, a score of 30 shows 40.
  const int score = _controller->GetScore();
  // The controller stored the record as the game ended; a score above the stored one shows as
  // the record all the same.
  const int record = std::max(score, GlobalData::share ? GlobalData::share->GetSingleRecord(_controller->_singleType) : 0);
  const GamePlayer& p = _controller->Player();
  // Pairs each label with its finished text, so a further figure takes one more entry. The
  // pointers lead to this component's own fields, and a label that is gone is skipped without
  // stopping the others. SuccessText takes the goals first, then the shots.
  const std::pair<engine::Ref<ui::Text>*, std::string> rows[] = {
      {&_scoreText, std::to_string(score)},          {&_highScoreText, std::to_string(record)},
      {&_shotsText, std::to_string(p.Shots())},      {&_goalsText, std::to_string(p.Goals())},
      {&_clearGoalsText, std::to_string(p.ClearGoals())}, {&_successText, SuccessText(p.Goals(), p.Shots())},
      {&_maxCombsText, std::to_string(p.MaxCombs())}};
  for (const auto& [label, text] : rows)
    if (ui::Text* t = label->Get()) t->SetText(text);
  // Optional: with no `_buttonManager` set the figures are still written and no menu is opened.
  if (PanelManager* m = _buttonManager.Get()) m->OpenPanel(_menu.Get());
}

void ModeResultUIManager::OnDisable() {
  if (PanelManager* m = _buttonManager.Get()) m->CloseCurrent();
  _controller = nullptr;
}

void ModeResultUIManager::Home() {
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

void ModeResultUIManager::Restart() {
  // Starts the game on the controller accepted in OnEnable, unlike the general screen's Replay,
  // which goes through ReplayBtnCallback.
  if (_controller) _controller->StartGame();
}

}  // namespace game
