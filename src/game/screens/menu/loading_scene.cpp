/*
 * Lays out the loading screen in code and runs a background scene load behind it. Build fills the
 * references the other methods use, Start asks for the load, and Update moves the count on and
 * finally lets the scene in. Show turns _nowprocess into the text and the bar's length. Fail swaps
 * the progress group for the fail panel and sets _failed, which stops Update from then on; the
 * panel's button is then the way to the main menu.
 */
#include "game/screens/menu/loading_scene.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/flow/game_scene_manager.h"
#include "game/panels/style.h"

namespace game {
namespace ui = engine::ui;

LoadingScene* LoadingScene::Build(engine::Object* canvas) {
  auto* loading = canvas->AddComponent<LoadingScene>();
  engine::Object* design = style::MakeScreen(canvas);
  engine::Object* progress = ui::CreateUIObject(design, "Progress");
  ui::RectTransform::Of(progress)->Stretch();
  loading->_progress = progress;
  ui::Image* ball = style::MakeIcon(progress, "Ball", "ball", 180);
  ui::RectTransform::Of(ball->GetObject())->SetAnchoredPosition({0, 150});
  ui::Text* title = style::MakeTitle(progress, "Title", engine::Tr("loading_scene.loading"), {500, 70}, style::kHeadingSize, style::kGold);
  ui::RectTransform::Of(title->GetObject())->SetAnchoredPosition({0, -10});

  ui::Image* track = ui::CreateImage(progress, "ProcessTrack", {440, 36}, "pill", engine::Color(0, 0, 0, 0.45f));
  ui::RectTransform::Of(track->GetObject())->SetAnchoredPosition({0, -90});
  // The bar grows from the left with the percentage, keeping its round ends.
  ui::Image* bar = ui::CreateImage(track->GetObject(), "ProcessBar", {440, 36}, "pill", style::kPrimary);
  ui::RectTransform::Of(bar->GetObject())->Stretch({4, 4}, {4, 4});
  loading->_processBar = bar;
  ui::Text* percent = style::MakeTitle(progress, "ProcessText", "0%", {300, 56}, style::kBodySize + 4);
  ui::RectTransform::Of(percent->GetObject())->SetAnchoredPosition({0, -150});
  loading->processText = percent;

  // The way out of a load that cannot finish.
  ui::Image* fail = style::MakeFrame(design, "FailPanel", {540, 400});
  ui::Text* failTitle = style::MakeTitle(fail->GetObject(), "Title", engine::Tr("loading_scene.loading_failed"), {460, 60}, style::kHeadingSize - 4);
  ui::RectTransform::Of(failTitle->GetObject())->Place({0.5f, 1}, {460, 60}, {0, -style::kPad});
  ui::Text* failText = style::MakeBody(fail->GetObject(), "FailText", "", {470, 120});
  ui::RectTransform::Of(failText->GetObject())->Place({0.5f, 0.5f}, {470, 120}, {0, 20});
  ui::Button* back = style::MakeButton(fail->GetObject(), "BackBtn", style::ButtonKind::Primary, engine::Tr("loading_scene.main_menu"));
  ui::RectTransform::Of(back->GetObject())->Place({0.5f, 0}, {360, 96}, {0, style::kPad});
  // The click handler holds a Ref and checks it, so a click after the component is gone does
  // nothing.
  engine::Ref<LoadingScene> self(loading);
  back->onClick.Subscribe([self] {
    if (LoadingScene* l = self.Get()) l->BackBtnCallback();
  });
  fail->GetObject()->SetActive(false);
  loading->_failPanel = fail->GetObject();
  loading->_failText = failText;
  return loading;
}

void LoadingScene::Start() {
  if (GameSDKManager::share) GameSDKManager::share->ShowBanner(false);
  if (GameBMGController::share) GameBMGController::share->PlayInGame();
  _nowprocess = 0;
  Show();
  GameSceneManager* scenes = engine::Share<GameSceneManager>::Need();
  const std::string next = scenes ? scenes->NextScene() : std::string();
  async = engine::SceneManager::Get().LoadSceneAsync(next);
  // No operation means the load could not begin. The name is also empty when there is no
  // GameSceneManager. The return below keeps the code after it from using a null async.
  if (!async) {
    if (next.empty()) Fail("nothing to load", engine::Tr("loading_scene.nothing_to_load"));
    else Fail(engine::Str("there is no court called \"", next, "\""), engine::TrF("loading_scene.no_court_called", {next}));
    return;
  }
  // Held until the count reaches 100; otherwise the new scene could take over while the screen
  // still shows a low percentage.
  async->SetAllowSceneActivation(false);
}

void LoadingScene::Update() {
  if (!async || _failed) return;
  if (async->Failed()) {
    Fail("the court could not be set up", engine::Tr("loading_scene.the_court_could_not_be"));
    return;
  }
  const float progress = async->Progress();
  // A progress of 0.5 gives a target of 50. From 0.9 on the target is 100, so it can jump from 89
  // to 100 while the shown count still climbs one by one.
  const int target = progress >= 0.9f ? 100 : static_cast<int>(progress * 100);
  if (_nowprocess < target) ++_nowprocess;
  Show();
  // Update keeps running at 100, and _isOver makes it request the activation once.
  if (_nowprocess == 100 && !_isOver) {
    _isOver = true;
    async->SetAllowSceneActivation(true);
  }
}

void LoadingScene::Show() {
  if (processText) processText->SetText(engine::Str(_nowprocess, "%"));
  if (ui::Image* bar = _processBar.Get()) {
    // Under its own height the pill would lose its shape: it shows from a few per cent on.
    constexpr float kShortest = 0.07f;
    const float share = static_cast<float>(_nowprocess) / 100.0f;
    // At 6 the share is 0.06 and the bar is hidden; at 7 it appears.
    bar->GetObject()->SetActive(share >= kShortest);
    // Moving the upper anchor alone keeps the left end in place: at 50 the bar reaches the middle
    // of the track, less its inset.
    ui::RectTransform::Of(bar->GetObject())->SetAnchorMax({share, 1});
  }
}

void LoadingScene::Fail(const std::string& why, const std::string& shown) {
  _failed = true;
  engine::Log::Line(engine::Str("loading screen: ", why));
  // Whatever the reason, the same translated ending follows it.
  if (_failText) _failText->SetText(shown + engine::Tr("loading_scene.back_to_the_menu_and"));
  if (engine::Object* panel = _failPanel.Get()) panel->SetActive(true);
  if (engine::Object* group = _progress.Get()) group->SetActive(false);
}

void LoadingScene::BackBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

}  // namespace game
