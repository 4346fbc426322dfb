/*
 * Builds the start screen and handles its buttons. BuildStart, registered as "StartScene", lays
 * out the canvas and attaches a StartSceneCore, to which the button clicks lead. Start then sets
 * up music, banner and the more-games button, and Update listens for the back key. Play reads the
 * tutorial marker afresh at the click to choose between the main menu and the tutorial scene.
 * Calls to the host and to sound are skipped when their shared object does not exist.
 */
#include "game/boot/start_scene.h"

#include "engine/core/messages.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/boot/global_scene.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/saves/settings_keys.h"
#include "game/flow/game_scene_manager.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"

namespace game {
namespace {
namespace ui = engine::ui;

/// The scene the tutorial plays in.
constexpr const char* kTutorialScene = "S2";

bool TutorialPending() { return keys::NewGuide.GetOnceMarker(0) == 1; }

/// A host without a store to list other games (the desktop's) would make MORE GAMES a button
/// that does nothing: it is shown only where the host serves "showMore".
bool HostListsMoreGames() { return GameSDKManager::share && GameSDKManager::share->HostServes("showMore"); }

// Sends one "newplayer" event under the given key, and nothing when there is no host bridge. The
// callers decide whether the tutorial is pending.
void Analytics(const char* key) {
  if (GameSDKManager::share) GameSDKManager::share->UmengOnEventValue("newplayer", key, "1", 1);
}

void BuildStart(engine::Scene& scene) {
  EnsureGlobalObject();
  ui::CreateEventSystem(scene);
  engine::Object* root = ui::CreateCanvas(scene)->GetObject();
  auto* core = root->AddComponent<StartSceneCore>();
  core->panelManager = scene.CreateObject("PanelManager", root)->AddComponent<PanelManager>();

  engine::Object* design = style::MakeScreen(root);
  ui::Image* ball = style::MakeIcon(design, "Ball", "ball", 240);
  ui::RectTransform::Of(ball->GetObject())->SetAnchoredPosition({0, 250});
  // Starts at 0.8 so that the tween below has room to grow: it reaches 1 in 0.6 seconds, and
  // OutBack overshoots a little before settling.
  ball->GetObject()->SetLocalScale({0.8f, 0.8f, 1});
  ui::TweenScale(ball->GetObject(), 1, 0.6f).SetEase(engine::Ease::OutBack);
  ui::Text* title = style::MakeTitle(design, "Title", engine::Tr("start_scene.hoop_flick"), {600, 110}, style::kTitleSize + 12, style::kGold);
  ui::RectTransform::Of(title->GetObject())->SetAnchoredPosition({0, 60});
  ui::Text* tagline = style::MakeBody(design, "Tagline", engine::Tr("start_scene.flick_the_ball_sink_the"), {560, 44});
  ui::RectTransform::Of(tagline->GetObject())->SetAnchoredPosition({0, -8});

  ui::Button* play = style::MakeButton(design, "PlayBtn", style::ButtonKind::Primary, engine::Tr("start_scene.play"), {380, 112});
  ui::RectTransform::Of(play->GetObject())->SetAnchoredPosition({0, -150});
  // The click handlers hold this handle instead of a raw pointer and look the component up at each
  // click, so a click does nothing once it is gone.
  engine::Ref<StartSceneCore> self(core);
  play->onClick.Subscribe([self] {
    if (StartSceneCore* c = self.Get()) c->PlayBtnCallback();
  });
  ui::Button* more = style::MakeButton(design, "MoreGameBtn", style::ButtonKind::Secondary, engine::Tr("start_scene.more_games"));
  ui::RectTransform::Of(more->GetObject())->SetAnchoredPosition({0, -286});
  more->onClick.Subscribe([self] {
    if (StartSceneCore* c = self.Get()) c->MoreGameBtnCallback();
  });
  // A first answer, so the button already matches the host when the screen is built; Start asks
  // once more.
  more->GetObject()->SetActive(HostListsMoreGames());
}
}  // namespace

void StartSceneCore::Start() {
  // Asked again: the host may have changed since the screen was made.
  if (engine::Scene* scene = GetScene())
    if (engine::Object* more = scene->Find("Canvas/Design/MoreGameBtn")) more->SetActive(HostListsMoreGames());
  if (GameBMGController::share) GameBMGController::share->PlayOutGame();
  if (GameSDKManager::share) GameSDKManager::share->ShowBanner(true);
  // Asked when the screen starts, so a player who returns with the tutorial still pending is
  // counted again.
  if (TutorialPending()) Analytics("enter");
}

void StartSceneCore::Update() {
  _timer = engine::math::MoveTowards(_timer, 1.0f, engine::Time::DeltaTime());
  if (engine::Input::BackPressed() && GameSDKManager::share) GameSDKManager::share->ExitGame();
}

void StartSceneCore::PlayBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayStart();
  GameSceneManager* scenes = engine::Share<GameSceneManager>::Need();
  // Without a scene manager the press ends here, after the sound, with no mode changed and no
  // event sent.
  if (!scenes) return;
  if (!TutorialPending()) {
    scenes->GotoMainMenuScene(MenuType::Main);
    return;
  }
  // The mode is written before the load is asked for, so the tutorial scene can find it while it
  // is being built. A missing manager does not stop the load.
  if (GameManager* manager = engine::Share<GameManager>::Need()) manager->playMode = ControllerMode::NewGuide;
  scenes->Loading(kTutorialScene);
  Analytics("play");
}

void StartSceneCore::MoreGameBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSDKManager::share) GameSDKManager::share->ShowMore();
}

// Ties the name to the builder, so loading "StartScene" runs BuildStart.
HF_REGISTER_SCENE("StartScene", BuildStart);

}  // namespace game
