// The five match scenes "S1" to "S5": the court of that venue, the main camera with its shot
// path, and the controller creator that makes the match controller the menus chose. The
// single-player controller carries the six modes as inactive children and the in-game screen;
// the tutorial's controller carries its guide layer.
//
// "practice" is the development court: venue 1 with the practice court and its ledger, no
// clock and no end.
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/math/animation_curve.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/procedural_texture.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/boot/global_scene.h"
#include "game/boot/start_choice.h"
#include "game/common/options/game_options.h"
#include "game/court/court_builder.h"
#include "game/match/game_manager.h"
#include "game/modes/challenge_controller.h"
#include "game/modes/controller_creator.h"
#include "game/modes/mode_bot.h"
#include "game/modes/new_guide_controller.h"
#include "game/modes/practice_court.h"
#include "game/modes/practice_scoring.h"
#include "game/modes/single_modes.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"
#include "game/screens/dialogs/rate_dialog.h"
#include "game/screens/progress/level_detail_panel.h"
#include "game/screens/progress/level_target_panel.h"
#include "game/screens/progress/mission_display.h"
#include "game/screens/progress/mission_failed.h"
#include "game/screens/progress/mission_succeed.h"
#include "game/screens/shop/shop_panel.h"
#include "game/screens/single/new_guide_screen.h"
#include "game/screens/single/single_play_screen.h"
#include "game/screens/versus/cs_game_over_layer.h"
#include "game/screens/versus/cs_round_panel.h"
#include "game/screens/versus/versus_play_screen.h"
#include "game/shot/main_camera_core.h"
#include "game/versus/championships_controller.h"
#include "game/versus/classic_model_controller.h"

namespace game {
namespace {

/// Share of the path covered over the seconds since launch: the camera trails the ball, about
/// three quarters of the way when the ball reaches the ring (1.1 to 1.5 s), settled at 1.9 s.
engine::AnimationCurve ShotPathProgress() {
  return engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.8f}, {1.3f, 0.78f, 0.45f, 0.45f}, {1.9f, 1.0f, 0.0f, 0.0f}});
}

/// Height share over the progress: the camera lifts early, then glides in towards the ring.
engine::AnimationCurve ShotPathHeight() {
  return engine::AnimationCurve({{0.0f, 0.0f, 2.2f, 2.2f}, {1.0f, 1.0f, 0.2f, 0.2f}});
}

/// Height above the ring's parent origin (ball height) the resting camera looks at: about a
/// metre under the ring, so the hoop sits in the upper third of the picture and the ball low.
constexpr float kRestLookHeight = 1.2f;

/// The court, the camera, the event system and the canvas of a venue.
engine::Object* BuildVenue(engine::Scene& scene, int venue) {
  // Started straight at a venue (development, tests): the player data, the sounds and the
  // ball catalogue come from the persistent object the global scene would have made.
  EnsureGlobalObject();
  const Court court = BuildCourt(scene, venue);
  if (court.hoop) court.hoop->CreateChild("CameraRestLook")->SetLocalPosition({0, kRestLookHeight, 0});

  engine::Object* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->SetPosition({0, 1.75f, -6.2f});
  cameraObject->LookAt(court.cameraLook ? court.cameraLook->Position() : engine::Vector3(0, 3, 0));
  auto* camera = cameraObject->AddComponent<engine::render::Camera>();
  camera->fieldOfView = 60;
  camera->nearClipPlane = 0.05f;
  auto* core = cameraObject->AddComponent<MainCameraCore>();
  core->_curve = ShotPathProgress();
  core->_movePath = ShotPathHeight();
  core->_moveSpeed = 12;

  engine::ui::CreateEventSystem(scene);
  engine::Object* canvas = engine::ui::CreateCanvas(scene, "Canvas")->GetObject();
  canvas->SetTag("Canvas");
  return canvas;
}

/// The practice court with its ledger and the way back to the menus.
engine::Object* BuildPracticeCourt(engine::Scene& scene, engine::Object* parent) {
  engine::Object* canvas = scene.Find("Canvas");
  auto* practice = scene.CreateObject("PracticeCourt", parent)->AddComponent<PracticeCourt>();
  if (canvas) {
    engine::ui::Button* home = engine::ui::CreateButton(canvas, "HomeBtn", "HOME", {130, 56},
                                                        engine::Color::Hex(0x3a8ee6), 26);
    engine::ui::RectTransform::Of(home->GetObject())->Place({1, 1}, {130, 56}, {-20, -20});
    engine::Ref<PracticeCourt> courtRef(practice);
    home->onClick.Subscribe([courtRef] {
      if (PracticeCourt* c = courtRef.Get()) c->HomeBtnCallback();
    });
  }
  practice->bot = GameOptions::Bot();
  practice->GetObject()->AddComponent<PracticeScoring>();
  return practice->GetObject();
}

/// The panels of a game with a target: its progress in play and its two results.
struct TargetScreens {
  MissionSucceed* succeed = nullptr;
  MissionFailed* failed = nullptr;
  MissionDisplay* briefing = nullptr;
};

template <class T>
engine::Object* ModeChild(engine::Object* root, const char* name, const SinglePlayScreen* screen,
                          const TargetScreens& targets) {
  engine::Object* child = root->CreateChild(name);
  child->SetActive(false);
  T* controller = child->AddComponent<T>();
  if (screen) screen->Wire(*controller);
  controller->_levelStartPanel = &LevelDetailPanel::ShowOver;
  if (targets.succeed) controller->_missionSucceed = targets.succeed->GetObject()->template GetComponent<engine::ui::Animator>();
  if (targets.failed) controller->_missionFailed = targets.failed->GetObject()->template GetComponent<engine::ui::Animator>();
  if (targets.briefing)
    controller->_missionDisplay = targets.briefing->GetObject()->template GetComponent<engine::ui::Animator>();
  return child;
}

/// The single-player controller: the mode selector over the six modes, and the in-game screen.
engine::Object* BuildSingleController(engine::Scene& scene, engine::Object* parent) {
  engine::Object* canvas = scene.Find("Canvas");
  const SinglePlayScreen* screen = canvas ? SinglePlayScreen::Build(canvas) : nullptr;
  // The shop over the game, for a relive or a retry the player is short of cash for.
  if (canvas) ShopPanel::Build(canvas);
  TargetScreens targets;
  if (canvas && screen) {
    engine::Object* play = screen->GetObject();
    if (engine::Object* hud = play->Find("Main")) LevelTargetPanel::Build(hud);
    targets.succeed = MissionSucceed::Build(play);
    targets.failed = MissionFailed::Build(play);
    targets.briefing = MissionDisplay::Build(play);
    targets.failed->_panelManager = screen->_menuManager;
    targets.succeed->rateDialog = RateDialog::Build(canvas)->GetObject();
  }
  engine::Object* root = scene.CreateObject("SingleController", parent);
  auto* select = root->AddComponent<ModelSelectController>();
  select->_challengeController = ModeChild<ChallengeController>(root, "Challenge", screen, targets);
  select->_arcadeController = ModeChild<ArcadeController>(root, "Arcade", screen, targets);
  select->_timeattackController = ModeChild<TimeAttackController>(root, "TimeAttack", screen, targets);
  select->_notmissController = ModeChild<NotMissController>(root, "NotMiss", screen, targets);
  select->_freethrowController = ModeChild<FreeThrowController>(root, "FreeThrow", screen, targets);
  select->_3PointController = ModeChild<ThreePointController>(root, "ThreePoint", screen, targets);
  if (GameOptions::Bot()) root->AddComponent<ModeBot>();
  return root;
}

/// A controller on its own object, with its screen built on the scene's canvas and wired to it.
/// The screen is null when the scene has no canvas.
template <class Screen, class Controller>
std::pair<Controller*, Screen*> ControllerWithScreen(engine::Scene& scene, engine::Object* parent, const char* name) {
  engine::Object* canvas = scene.Find("Canvas");
  Screen* screen = canvas ? Screen::Build(canvas) : nullptr;
  auto* controller = scene.CreateObject(name, parent)->template AddComponent<Controller>();
  if (screen) screen->Wire(*controller);
  return {controller, screen};
}

/// The tutorial's controller with its guide layer.
engine::Object* BuildNewGuideController(engine::Scene& scene, engine::Object* parent) {
  return ControllerWithScreen<NewGuideScreen, NewGuideController>(scene, parent, "NewGuideController")
      .first->GetObject();
}

/// The classic match controller with its in-match screen.
engine::Object* BuildClassicController(engine::Scene& scene, engine::Object* parent) {
  return ControllerWithScreen<VersusPlayScreen, ClassicModelController>(scene, parent, "ClassicController")
      .first->GetObject();
}

/// The burst of gold sparks over a set marker as the cup lands on it: drawn in screen pixels
/// over the UI, a burst once when played.
engine::render::ParticleSystem* MakeCupEffect(engine::Object* hud) {
  namespace render = engine::render;
  engine::Object* o = engine::ui::CreateUIObject(hud, "CupEffect");
  auto* p = o->AddComponent<render::ParticleSystem>();
  p->simulationSpace = render::ParticleSimulationSpace::Screen;
  p->looping = false;
  p->playOnAwake = false;
  p->duration = 0.5f;
  p->rateOverTime = 0;
  p->bursts = {render::ParticleBurst{0.0f, 26, 1, 0.1f}};
  p->startLifetime = {0.45f, 0.8f};
  p->startSpeed = {90.0f, 240.0f};
  p->startSize = {10.0f, 22.0f};
  p->startColor = style::kGold;
  p->startColorB = engine::Color::White();
  p->randomBetweenTwoColors = true;
  p->drag = 2.5f;
  p->shape = render::ParticleShape::Circle;
  p->shapeRadius = 6.0f;
  p->randomDirection = true;
  p->sizeOverLifetimeEnd = 0.2f;
  p->blend = render::BlendMode::Additive;
  static const render::TexturePtr sparkle = render::textures::Sparkle();
  p->texture = sparkle;
  return p;
}

/// A tournament tie: the versus screen with each side's three set markers under its card, the
/// set line, the flying cup, the set announcement and the tie's result.
engine::Object* BuildTourController(engine::Scene& scene, engine::Object* parent) {
  namespace ui = engine::ui;
  auto [tie, screen] = ControllerWithScreen<VersusPlayScreen, ChampionshipsController>(scene, parent, "TourController");
  engine::Object* root = tie->GetObject();
  if (!screen) return root;
  // The entrants' names are longer than "YOU" and "OPPONENT": a size smaller keeps them off the
  // scores under them.
  for (GamePlayer* side : {&tie->_player, &tie->_competitor})
    if (ui::Text* name = side->nameText.Get()) name->SetBestFit(true, style::kSmallSize / 2, style::kSmallSize);
  engine::Object* hud = screen->_mainMenu ? screen->_mainMenu->GetObject() : nullptr;
  if (hud) {
    const engine::Color empty = engine::Color::Hex(0xc7d6f2, 0.25f);
    for (int k = 0; k < 3; ++k) {
      const float dx = -44.0f + 44.0f * static_cast<float>(k);
      ui::Image* mine = style::MakeIcon(hud, engine::Str("PlayerCup", k + 1), "cup", 36, empty);
      // Under each side's card, in its corner.
      ui::RectTransform::Of(mine->GetObject())->Place({1, 1}, {36, 36}, {dx - 132, -232});
      tie->_playerCups[k] = mine;
      ui::Image* theirs = style::MakeIcon(hud, engine::Str("CompetitorCup", k + 1), "cup", 36, empty);
      ui::RectTransform::Of(theirs->GetObject())->Place({0, 1}, {36, 36}, {dx + 132, -232});
      tie->_competitorCups[k] = theirs;
    }
    tie->_roundText = style::MakeTitle(hud, "SetText", "SET 1", {200, 40}, style::kBodySize, style::kAccent);
    ui::RectTransform::Of(tie->_roundText->GetObject())->Place({0.5f, 1}, {200, 40}, {0, -250});
    ui::Image* cup = style::MakeIcon(hud, "ActionCup", "cup", 140);
    cup->GetObject()->SetActive(false);
    tie->_actionCup = cup;
    tie->_winCup = ui::Sprites::Get("cup");
    tie->_cupEffect = MakeCupEffect(hud);
  }
  engine::Object* play = screen->GetObject();
  CSRoundPanel* round = CSRoundPanel::Build(play);
  round->_controller = tie;
  tie->_roundPanel = round->GetObject()->GetComponent<ui::Animator>();
  CSGameOverLayer* over = CSGameOverLayer::Build(play);
  over->_controller = tie;
  tie->_overPanel = over->GetObject()->GetComponent<ui::Animator>();
  return root;
}

void BuildMatchScene(engine::Scene& scene, int venue) {
  BuildVenue(scene, venue);
  // `--mode`, `--mission` or `--level` start their game the first time the venue loads; later
  // loads follow the menus.
  StartChoice::Apply(venue);
  auto* creator = scene.CreateObject("ControllerCreator")->AddComponent<ControllerCreator>();
  creator->_singleController = &BuildSingleController;
  creator->_classicController = &BuildClassicController;
  creator->_touramentController = &BuildTourController;
  creator->_newGuideController = &BuildNewGuideController;
}

void BuildS1(engine::Scene& scene) { BuildMatchScene(scene, 1); }
void BuildS2(engine::Scene& scene) { BuildMatchScene(scene, 2); }
void BuildS3(engine::Scene& scene) { BuildMatchScene(scene, 3); }
void BuildS4(engine::Scene& scene) { BuildMatchScene(scene, 4); }
void BuildS5(engine::Scene& scene) { BuildMatchScene(scene, 5); }

void BuildPractice(engine::Scene& scene) {
  BuildVenue(scene, 1);
  BuildPracticeCourt(scene, nullptr);
}

}  // namespace

HF_REGISTER_SCENE("S1", BuildS1);
HF_REGISTER_SCENE("S2", BuildS2);
HF_REGISTER_SCENE("S3", BuildS3);
HF_REGISTER_SCENE("S4", BuildS4);
HF_REGISTER_SCENE("S5", BuildS5);
HF_REGISTER_SCENE("practice", BuildPractice);

}  // namespace game
