#include "game/boot/start_scene.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_bmg_controller.h"
#include "game/audio/game_sound_controller.h"
#include "game/boot/global_scene.h"

namespace game {
namespace {
using engine::Color;
using engine::Vector2;
namespace ui = engine::ui;

const Color kVenueColors[5] = {Color::Hex(0xc8833c), Color::Hex(0x5a6470), Color::Hex(0xd9b26f),
                               Color::Hex(0x3f6f8f), Color::Hex(0x8a2f3c)};

void BuildStart(engine::Scene& scene) {
  EnsureGlobalObject();
  ui::CreateEventSystem(scene);
  ui::Canvas* canvas = ui::CreateCanvas(scene);
  engine::Object* root = canvas->GetObject();
  auto* core = root->AddComponent<StartSceneCore>();

  auto* bg = ui::CreateImage(root, "Background", {640, 960}, {}, Color::Hex(0x1b2a49));
  bg->GetObject()->GetComponent<ui::RectTransform>()->SetAnchors({0, 0}, {1, 1});
  bg->GetObject()->GetComponent<ui::RectTransform>()->SetSizeDelta({0, 0});
  bg->SetRaycastTarget(false);

  auto* ball = ui::CreateImage(root, "Ball", {220, 220}, "ball");
  ball->GetObject()->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 250});
  auto* title = ui::CreateText(root, "Title", "HOOP FLICK", 84, {600, 120}, Color::Hex(0xffd34d), true);
  title->GetObject()->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, 60});
  auto* hint = ui::CreateText(root, "Hint", "Swipe up to shoot", 30, {600, 50}, Color(1, 1, 1, 0.8f));
  hint->GetObject()->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, -10});

  ui::Button* play = ui::CreateButton(root, "PlayBtn", "PLAY", {320, 100}, Color::Hex(0x3cb44b), 44);
  play->GetObject()->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, -150});
  play->onClick.Subscribe([core] { core->PlayBtnCallback(); });

  auto* label = ui::CreateText(root, "CourtLabel", "Court", 28, {600, 40}, Color(1, 1, 1, 0.8f));
  label->GetObject()->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0, -270});
  for (int v = 1; v <= 5; ++v) {
    ui::Button* b = ui::CreateButton(root, engine::Str("Venue", v), std::to_string(v), {84, 84},
                                     kVenueColors[v - 1], 36);
    b->GetObject()->GetComponent<ui::RectTransform>()->SetAnchoredPosition(
        {static_cast<float>((v - 3) * 100), -340});
    b->onClick.Subscribe([core, v] { core->SetVenue(v); });
  }
}
}  // namespace

void StartSceneCore::Start() {
  if (GameBMGController::share) GameBMGController::share->PlayOutGame();
  SetVenue(_venue);
}

void StartSceneCore::SetVenue(int venue) {
  if (venue < 1 || venue > 5) return;
  _venue = venue;
  // The chosen court's button stands out.
  for (int v = 1; v <= 5; ++v) {
    engine::Object* b = GetObject()->Find(engine::Str("Venue", v));
    if (!b) continue;
    const float s = v == venue ? 1.15f : 1.0f;
    b->SetLocalScale({s, s, 1});
  }
}

void StartSceneCore::PlayBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayStart();
  const std::string scene = engine::Str("S", _venue);
  if (engine::SceneManager::IsRegistered(scene)) engine::SceneManager::Get().LoadScene(scene);
}

HF_REGISTER_SCENE("StartScene", BuildStart);

}  // namespace game
