#include "game/scenes/global_scene.h"

#include "engine/app/app.h"
#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/audio/sound_bank.h"
#include "game/economy/ball_catalogue.h"
#include "game/economy/global_data.h"

namespace game {
namespace {
constexpr const char* kGlobalObjectName = "GlobalData";

engine::Object* BuildGlobalObject(engine::Scene& scene) {
  engine::Object* o = scene.CreateObject(kGlobalObjectName);
  o->AddComponent<GlobalData>();
  SoundBank::AddPlayers(*o);
  // The ball catalogue registers itself from its container and removes the container.
  BallCatalogue::BuildFromFile(scene, o);
  return o;
}

void BuildLogo(engine::Scene& scene) { scene.CreateObject("Logo")->AddComponent<LogoScene>(); }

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
  engine::App::SetFirstScene("LogoScene");
  engine::App::SetStartupHook([] {
    engine::AudioDevice::Open(engine::App::Options().headless ? engine::AudioBackendKind::Null
                                                             : engine::AudioBackendKind::Auto);
    // The clips are rendered on worker threads while the logo shows.
    SoundBank::Prepare();
  });
  return true;
}();
}  // namespace

void LogoScene::Start() { StartRoutine(WaitAndLoad()); }

engine::Routine LogoScene::WaitAndLoad() {
  co_await engine::WaitForSeconds(_waitSeconds);
  engine::SceneManager::Get().LoadScene("GloabalScene");
}

void GlobalSceneCore::Start() {
  if (engine::Object* o = _globalData.Get()) engine::SceneManager::Get().DontDestroyOnLoad(o);
  StartRoutine(GotoStart());
}

engine::Routine GlobalSceneCore::GotoStart() {
  // One frame's duration, as the start-up order asks, then the start screen.
  co_await engine::WaitForSecondsRealtime(engine::Time::UnscaledDeltaTime());
  if (engine::SceneManager::IsRegistered("StartScene")) engine::SceneManager::Get().LoadScene("StartScene");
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
