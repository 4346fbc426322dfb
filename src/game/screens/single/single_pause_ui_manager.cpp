/*
 * Shows the figures of a running single-player game on a pause panel and offers continue, replay
 * and home. Activating the panel drives it: OnEnable finds the current controller, fills the
 * labels and then pauses the game. The buttons look up what they need again at the click and pass
 * the request on. MakeInfoRows and FillInfoTexts share one index order for the eight figures, so a
 * change of order in one has to be made in the other.
 */
#include "game/screens/single/single_pause_ui_manager.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/flow/game_scene_manager.h"
#include "game/modes/single_model_controller.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

// Multiplying before dividing keeps whole percentages exact: 29 of 100 gives 2900 / 100 = 29,
// while 0.29 * 100 would fall just below 29 and truncate to 28. Truncation also means 199 of 200
// shows 99, so 100 appears only when no shot missed.
int SuccessRate(int goals, int shots) {
  if (shots <= 0) return 0;
  return static_cast<int>(static_cast<double>(goals) * 100.0 / static_cast<double>(shots));
}

std::string SuccessText(int goals, int shots) { return engine::Str(SuccessRate(goals, shots), "%"); }

// The position in this array is the figure's index in `texts`, and it must match kCaptions in
// MakeInfoRows. A label that no longer exists is skipped and the others are still filled.
void FillInfoTexts(const InfoTexts& texts, SingleModelController& c, int record) {
  const GamePlayer& p = c.Player();
  const std::string values[8] = {std::to_string(c.GetScore()), std::to_string(record),
                                 std::to_string(p.Shots()),    std::to_string(p.Goals()),
                                 std::to_string(p.ClearGoals()), SuccessText(p.Goals(), p.Shots()),
                                 std::to_string(c.GetScore()), std::to_string(p.MaxCombs())};
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (ui::Text* t = texts[i].Get()) t->SetText(values[i]);
}

void MakeInfoRows(Object* parent, float top, InfoTexts& texts) {
  // The score heads the card in large type (index 0); the rest in two columns of three, and the
  // repeated score (index 6) stays on the row under the record.
  const std::string kCaptions[8] = {engine::Tr("single_pause_ui_manager.score"), engine::Tr("single_pause_ui_manager.best"), engine::Tr("single_pause_ui_manager.shots"), engine::Tr("single_pause_ui_manager.goals"), engine::Tr("single_pause_ui_manager.clean"), engine::Tr("single_pause_ui_manager.success"), engine::Tr("single_pause_ui_manager.points"), engine::Tr("single_pause_ui_manager.max_combo")};
  ui::Text* score = style::MakeTitle(parent, "Info0", "0", {440, 80}, 76, style::kGold);
  ui::RectTransform::Of(score->GetObject())->Place({0.5f, 1}, {440, 80}, {0, top});
  texts[0] = score;
  // Maps the drawing position k to a figure's index. k = 0 and 1 put the record (1) and the
  // repeated score (6) side by side, and k = 6 puts the max combo (7) alone on the fourth row.
  constexpr int kOrder[7] = {1, 6, 2, 3, 4, 5, 7};
  for (int k = 0; k < 7; ++k) {
    const int i = kOrder[k];
    const float x = k % 2 == 0 ? -110.0f : 110.0f;
    // k / 2 is the row: with top = -110 the rows start at -200, -278, -356 and -434. The step of
    // 78 leaves 8 between cells 70 high.
    const float y = top - 90 - 78.0f * static_cast<float>(k / 2);
    ui::Image* cell = style::MakeCard(parent, engine::Str("Cell", i), {200, 70});
    ui::RectTransform::Of(cell->GetObject())->Place({0.5f, 1}, {200, 70}, {x, y});
    cell->SetRaycastTarget(false);
    ui::Text* cap = style::MakeBody(cell->GetObject(), "Caption", kCaptions[i], {190, 24}, style::kSmallSize - 4);
    ui::RectTransform::Of(cap->GetObject())->Place({0.5f, 1}, {190, 24}, {0, -6});
    ui::Text* value = style::MakeTitle(cell->GetObject(), engine::Str("Info", i), "0", {190, 40}, style::kBodySize);
    ui::RectTransform::Of(value->GetObject())->Place({0.5f, 0}, {190, 40}, {0, 4});
    // Stored under the figure's index, not the drawing position k, so FillInfoTexts can ignore the
    // layout.
    texts[static_cast<std::size_t>(i)] = value;
  }
}

SinglePauseUIManager* SinglePauseUIManager::Build(Object* parent) {
  Object* base = style::MakeDialogBase(parent, "Pause", {520, 760});
  style::MakePanelAnimator(base);
  // Made inactive before the component is added, because OnEnable pauses the game and that must
  // wait until the panel is opened.
  base->SetActive(false);
  auto* pause = base->AddComponent<SinglePauseUIManager>();
  Object* frame = base->Find("Frame");
  ui::Text* title = style::MakeTitle(frame, "Title", engine::Tr("single_pause_ui_manager.paused"), {460, 60});
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {460, 60}, {0, -48});
  MakeInfoRows(frame, -110, pause->_infoTexts);

  // The click handlers outlive Build, so they copy this handle and the method pointer; the outer
  // lambda's references are used only during Build. A click after the component is gone does
  // nothing.
  engine::Ref<SinglePauseUIManager> self(pause);
  auto button = [&](const char* name, style::ButtonKind kind, const std::string& label, engine::Vector2 at,
                    void (SinglePauseUIManager::*fn)()) {
    ui::Button* b = style::MakeButton(frame, name, kind, label, {220, 80});
    ui::RectTransform::Of(b->GetObject())->Place({0.5f, 0}, {220, 80}, at);
    b->onClick.Subscribe([self, fn] {
      if (SinglePauseUIManager* p = self.Get()) (p->*fn)();
    });
  };
  button("ContinueBtn", style::ButtonKind::Primary, engine::Tr("single_pause_ui_manager.continue"), {0, 130}, &SinglePauseUIManager::Continue);
  button("ReplayBtn", style::ButtonKind::Secondary, engine::Tr("single_pause_ui_manager.replay"), {-115, 36}, &SinglePauseUIManager::Replay);
  button("HomeBtn", style::ButtonKind::Secondary, engine::Tr("single_pause_ui_manager.home"), {115, 36}, &SinglePauseUIManager::Home);
  return pause;
}

void SinglePauseUIManager::Awake() { _anim = GetObject()->GetComponent<ui::Animator>(); }

// The pointer is kept only while the panel is up; OnDisable clears it. With no running game the
// labels keep their old texts and nothing is paused. The interstitial is asked for last, once the
// game is already paused.
void SinglePauseUIManager::OnEnable() {
  _controller = SingleModelController::Current();
  if (!_controller) return;
  const int record = GlobalData::share ? GlobalData::share->GetSingleRecord(_controller->_singleType) : 0;
  FillInfoTexts(_infoTexts, *_controller, record);
  _controller->Pause();
  if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(0);
}

// Leaves the panel as it is; resuming is the controller's work. The controller is looked up
// afresh, so this doesn't depend on _controller.
void SinglePauseUIManager::Continue() {
  if (SingleModelController* c = SingleModelController::Current()) c->ResumeBtnCallback();
}

// Lifts the pause made in OnEnable before asking for the menu scene, so the game isn't left paused
// on the way out.
void SinglePauseUIManager::Home() {
  if (GameController* c = GameController::share) c->Resume();
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

// Returns before closing anything when no game is running, so the panel stays up. Otherwise the
// panel closes first, by way of the manager that SinglePlayScreen::Build hands over, and then the
// controller retries.
void SinglePauseUIManager::Replay() {
  SingleModelController* c = SingleModelController::Current();
  if (!c) return;
  if (PanelManager* m = _panelManager.Get()) m->CloseSubPanel(_anim.Get());
  // A journey level replays through its start panel (an energy unit for the new game; closed,
  // the pause comes back); a game without a level starts again at once.
  c->Retry(1);
}

}  // namespace game
