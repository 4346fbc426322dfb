#include "game/boot/global_scene.h"

#include "engine/app/app.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/messages.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_tweens.h"
#include "game/audio/sound_bank.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/common/options/game_options.h"
#include "game/common/saves/settings_keys.h"
#include "game/common/text/language.h"
#include "game/economy/billing_desk.h"
#include "game/economy/cd_manager.h"
#include "game/economy/energy_assistant.h"
#include "game/economy/pack_catalogue.h"
#include "game/economy/reward_core.h"
#include "game/flow/game_scene_manager.h"
#include "game/flow/main_menu_manager.h"
#include "game/match/game_manager.h"
#include "game/player/ball_catalogue.h"
#include "game/player/global_data.h"
#include "game/progress/task.h"

namespace game {
namespace {
constexpr const char* kGlobalObjectName = "GlobalData";

engine::Object* BuildGlobalObject(engine::Scene& scene) {
  engine::Object* o = scene.CreateObject(kGlobalObjectName);
  // First, so it wakes before every component that writes a default.
  o->AddComponent<LaunchSaves>();
  o->AddComponent<GlobalData>();
  o->AddComponent<GameManager>();
  o->AddComponent<GameSceneManager>();
  o->AddComponent<MainMenuManager>();
  SoundBank::AddPlayers(*o);
  o->AddComponent<GameSDKManager>();
  // The player data reads the chosen venue's match lengths from the run state.
  // The ball catalogue registers itself from its container and removes the container.
  BallCatalogue::BuildFromFile(scene, o);
  // The economy: packs, the energy meter, the billing answers and the daily video counters
  // with the reward center's two cooldowns.
  PackCatalogue::BuildFromFile(scene, o);
  o->AddComponent<EnergyAssistant>();
  // The mission being played, for the screens that outlive its game.
  o->AddComponent<TaskManager>();
  o->AddComponent<BillingDesk>();
  auto* coinCD = o->AddComponent<CDManager>();
  coinCD->_name = &keys::FreeCoinCDStart;
  auto* cashCD = o->AddComponent<CDManager>();
  cashCD->_name = &keys::CashVideoCDStart;
  auto* rewards = o->AddComponent<RewardCore>();
  rewards->coinCD = coinCD;
  rewards->cashCD = cashCD;
  return o;
}

// The logo: the ball and the name on the game's navy, easing in while the sounds are made.
void BuildLogo(engine::Scene& scene) {
  namespace ui = engine::ui;
  using engine::Color;
  engine::Object* root = ui::CreateCanvas(scene)->GetObject();
  root->AddComponent<LogoScene>();
  ui::Image* bg = ui::CreateImage(root, "Background", {640, 960}, {}, Color::Hex(0x1b2a49));
  ui::RectTransform::Of(bg->GetObject())->Stretch();
  bg->SetRaycastTarget(false);
  ui::Image* ball = ui::CreateImage(root, "Ball", {200, 200}, "ball");
  ui::RectTransform::Of(ball->GetObject())->SetAnchoredPosition({0, 90});
  ui::Text* name = ui::CreateText(root, "Name", engine::Tr("global_scene.hoop_flick"), 72, {600, 100}, Color::Hex(0xffd34d), true);
  ui::RectTransform::Of(name->GetObject())->SetAnchoredPosition({0, -70});
  ball->GetObject()->SetLocalScale({0.6f, 0.6f, 1});
  ui::TweenScale(ball->GetObject(), 1, 0.6f).SetEase(engine::Ease::OutBack);
  name->SetColor(name->GetColor().WithAlpha(0));
  ui::TweenFade(name, 1, 0.8f).SetDelay(0.3f);
}

void BuildGlobal(engine::Scene& scene) {
  auto* core = scene.CreateObject("GlobalScene")->AddComponent<GlobalSceneCore>();
  if (engine::Object* existing = GlobalData::share ? GlobalData::share->GetObject() : nullptr) {
    core->_globalData = existing;  // a second visit keeps the one persistent object
  } else {
    core->_globalData = BuildGlobalObject(scene);
  }
}

// Opens the services the whole run shares before the first scene exists.
[[maybe_unused]] const bool kStartupRegistered = [] {
  engine::App::SetStartupHook([] {
    language::Use(language::Choose(GameOptions::Language(), keys::Language.GetString(), engine::SystemLocale()));
    // With a window from the logo, the sound device opens (loading the mixer library) and the
    // clips are made on worker threads from the logo's second frame: both would otherwise take
    // time and cores the first frame needs. Headless, or started at another scene (development,
    // tests), at once.
    if (engine::App::Options().headless) {
      engine::AudioDevice::Open(engine::AudioBackendKind::Null);
    } else if (!engine::App::Options().scene.empty()) {
      engine::AudioDevice::Open(engine::AudioBackendKind::Auto);
      SoundBank::Prepare();
    }
  });
  return true;
}();
}  // namespace

void LogoScene::Start() {
  StartRoutine(PrepareSounds());
  StartRoutine(WaitAndLoad());
}

engine::Routine LogoScene::PrepareSounds() {
  co_await engine::NextFrame();
  // A voice started meanwhile would have opened it already.
  if (!engine::AudioDevice::IsOpen()) engine::AudioDevice::Open(engine::AudioBackendKind::Auto);
  SoundBank::Prepare();
}

void LogoScene::Update() { SoundBank::PrepareSlice(); }

engine::Routine LogoScene::WaitAndLoad() {
  co_await engine::WaitForSeconds(_waitSeconds);
  engine::SceneManager::Get().LoadScene("GloabalScene");
}

void LaunchSaves::Awake() { _saves = std::make_unique<SavesTransaction>(); }

void LaunchSaves::Start() { StartRoutine(CommitAfterFirstScene()); }

engine::Routine LaunchSaves::CommitAfterFirstScene() {
  co_await engine::WaitUntil([] {
    const engine::Scene* active = engine::SceneManager::Get().ActiveScene();
    return !active || active->Name() != "GloabalScene";
  });
  co_await engine::WaitForEndOfFrame();
  _saves.reset();
}

void LaunchSaves::OnDisable() { _saves.reset(); }

void GlobalSceneCore::Awake() { GameSceneManager::setDesignContentScale(); }

void GlobalSceneCore::Start() {
  if (engine::Object* o = _globalData.Get()) engine::SceneManager::Get().DontDestroyOnLoad(o);
  StartRoutine(GotoStart());
}

engine::Routine GlobalSceneCore::GotoStart() {
  // One frame's duration, as the start-up order asks, then the start screen.
  co_await engine::WaitForSecondsRealtime(engine::Time::UnscaledDeltaTime());
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoStartScene();
}

engine::Object* EnsureGlobalObject() {
  if (GlobalData::share) return GlobalData::share->GetObject();
  engine::SceneManager& scenes = engine::SceneManager::Get();
  engine::BuildScope scope;
  return BuildGlobalObject(scenes.PersistentScene());
}

HF_REGISTER_SCENE("LogoScene", BuildLogo);
HF_REGISTER_SCENE("GloabalScene", BuildGlobal);

}  // namespace game
