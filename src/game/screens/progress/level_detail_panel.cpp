/*
 * Builds a level's start dialog, takes one energy unit when the player presses play, and starts
 * the level. Create lays out the dialog, and Init has to follow before Play can do anything, since
 * it supplies the profile. Play pays first, lets the unit fly to its slot and then calls
 * StartGame, which either restarts the running game or loads the level's scene. Hiding the dialog
 * destroys it, so an instance serves one showing.
 */
#include "game/screens/progress/level_detail_panel.h"

#include "engine/core/messages.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/economy/energy_assistant.h"
#include "game/flow/game_scene_manager.h"
#include "game/match/game_controller.h"
#include "game/match/game_manager.h"
#include "game/modes/single_model_controller.h"
#include "game/panels/style.h"
#include "game/progress/level.h"
#include "game/screens/shop/shop_panel.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

namespace {
// One picture a mode (1 to 5), as the title's and the scene's sprites.
constexpr const char* kModeSprites[5] = {"ball", "video", "star", "coin", "cup"};
// Catalogue ids.
constexpr const char* kModeNames[5] = {"level_detail_panel.arcade", "level_detail_panel.time_attack", "level_detail_panel.not_miss", "level_detail_panel.free_throw", "level_detail_panel.3_point"};
}  // namespace

LevelDetailPanel* LevelDetailPanel::Create(Object* parent) {
  if (!parent) return nullptr;
  Object* base = style::MakeDialogBase(parent, "LevelStart", {520, 560});
  Object* frame = base->Find("Frame");
  auto* panel = base->AddComponent<LevelDetailPanel>();
  // The shop is looked up once, here; if there is none, Play only logs when the energy is out.
  if (engine::Scene* scene = base->GetScene())
    if (Object* canvas = scene->FindWithTag("Canvas")) panel->_shop = canvas->Find("Shop");
  ui::Text* stage = style::MakeTitle(frame, "Stage", "", {460, 60}, style::kHeadingSize, style::kGold);
  ui::RectTransform::Of(stage->GetObject())->Place({0.5f, 1}, {460, 60}, {0, -50});
  panel->stageText = stage;
  panel->titleImage = style::MakeIcon(frame, "TitleImage", "ball", 90);
  ui::RectTransform::Of(panel->titleImage->GetObject())->Place({0.5f, 1}, {90, 90}, {-150, -140});
  ui::Text* mode = style::MakeBody(frame, "Mode", "", {260, 50}, style::kBodySize);
  ui::RectTransform::Of(mode->GetObject())->Place({0.5f, 1}, {260, 50}, {40, -140});
  // Kept hidden: the field is set, but this picture takes no part in the layout.
  panel->sceneImage = style::MakeIcon(frame, "SceneImage", "ball", 1);
  panel->sceneImage->GetObject()->SetActive(false);
  ui::Text* intro = style::MakeBody(frame, "Intro", "", {440, 100});
  ui::RectTransform::Of(intro->GetObject())->Place({0.5f, 1}, {440, 100}, {0, -215});
  panel->introText = intro;

  // The energy: the unit flies from the play button to its slot by the count.
  Object* slot = style::MakeCard(frame, "EnergyBg", {200, 56})->GetObject();
  ui::RectTransform::Of(slot)->Place({0.5f, 0}, {200, 56}, {0, 180});
  panel->energyBg = slot;
  ui::Image* slotIcon = style::MakeIcon(slot, "Icon", "energy", 44);
  ui::RectTransform::Of(slotIcon->GetObject())->Place({0, 0.5f}, {44, 44}, {40, 0});
  // The count starts after the icon, never under it.
  panel->energyText = style::MakeTitle(slot, "Count", "", {90, 50}, style::kBodySize);
  panel->energyText->SetAlignment(ui::TextAnchor::MiddleLeft);
  ui::RectTransform::Of(panel->energyText->GetObject())->Place({0, 0.5f}, {90, 50}, {96, 0});
  ui::Image* tag = style::MakeIcon(frame, "EnergyTag", "energy", 44);
  // Anchored to the bottom middle like the slot, because Play moves the tag's anchored position to
  // the slot's, and the two compare only under the same anchor. The tag rises from 96 to 180, or
  // from 126 to 230 in the wide layout.
  ui::RectTransform::Of(tag->GetObject())->Place({0.5f, 0}, {44, 44}, {0, 96});
  tag->SetRaycastTarget(false);
  tag->GetObject()->SetActive(false);
  panel->energyTag = tag->GetObject();

  ui::Button* play = style::MakeButton(frame, "PlayBtn", style::ButtonKind::Primary, engine::Tr("level_detail_panel.play"));
  ui::RectTransform::Of(play->GetObject())->Place({0.5f, 0}, {300, 80}, {0, 70});
  panel->playButton = play;
  ui::Button* close = style::MakeCloseButton(frame);
  panel->closeButton = close;
  engine::Ref<LevelDetailPanel> self(panel);
  play->onClick.Subscribe([self] {
    if (LevelDetailPanel* p = self.Get()) p->Play();
  });
  close->onClick.Subscribe([self] {
    if (LevelDetailPanel* p = self.Get()) p->CloseDialog();
  });
  // On a landscape window the card is wide and low: the level on the left, the energy and play
  // on the right.
  constexpr float kLeft = -230, kRight = 250;
  style::PlaceWide(frame, {0.5f, 0.5f}, {980, 420}, {0, -20});
  style::PlaceWide(stage->GetObject(), {0.5f, 1}, {460, 60}, {kLeft, -50});
  style::PlaceWide(panel->titleImage->GetObject(), {0.5f, 1}, {90, 90}, {kLeft - 150, -140});
  style::PlaceWide(mode->GetObject(), {0.5f, 1}, {260, 50}, {kLeft + 40, -140});
  style::PlaceWide(intro->GetObject(), {0.5f, 1}, {440, 100}, {kLeft, -235});
  style::PlaceWide(slot, {0.5f, 0}, {200, 56}, {kRight, 230});
  style::PlaceWide(tag->GetObject(), {0.5f, 0}, {44, 44}, {kRight, 126});
  style::PlaceWide(play->GetObject(), {0.5f, 0}, {300, 80}, {kRight, 100});
  base->SetAsLastSibling();
  return panel;
}

void LevelDetailPanel::Init(const LevelProfile& profile) {
  // Only the address is kept, so the profile must outlive the dialog; Play and StartGame read it
  // later.
  _profile = &profile;
  if (ui::Text* t = stageText.Get()) t->SetText(engine::Str(engine::Tr("level_detail_panel.stage"), profile.id));
  if (ui::Text* t = introText.Get()) t->SetText(profile.Describe());
  // Modes count from 1 and the tables from 0: mode 3 gives index 2, the star and the not-miss
  // name. A value outside 1 to 5 falls to the nearest end rather than outside the tables.
  const int k = std::clamp(static_cast<int>(profile.singleType) - 1, 0, 4);
  if (ui::Image* img = titleImage.Get()) img->SetSprite(ui::Sprites::Get(kModeSprites[k]));
  // The mode text has no field of its own and is found by name, so "Frame" and "Mode" must match
  // the names used in Create.
  if (Object* frame = GetObject()->Find("Frame"))
    if (Object* mode = frame->Find("Mode"))
      if (auto* t = mode->GetComponent<ui::Text>()) t->SetText(engine::Tr(kModeNames[k]));
  if (ui::Text* t = energyText.Get()) t->SetText(engine::Str(EnergyAssistant::share ? EnergyAssistant::share->EnergyCount() : 0));
}

void LevelDetailPanel::OnEnable() { GetObject()->SetAsLastSibling(); }

// Any way of hiding the dialog ends its life, which is why code that deactivates it must not count
// on its members afterwards.
void LevelDetailPanel::OnDisable() { GetObject()->Destroy(); }

void LevelDetailPanel::CloseDialog() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  // Moved to a local first, because deactivating the object leads to its destruction through
  // OnDisable. The listener runs last, when the dialog is already out of the way.
  std::function<void()> listener = std::move(_closeListener);
  GetObject()->SetActive(false);
  if (listener) listener();
}

// Returns true once the unit is paid and the start is under way, and false without a profile or
// without energy; in those cases nothing is spent and the buttons keep working.
bool LevelDetailPanel::Play() {
  if (GameSoundController::share) GameSoundController::share->PlayStart();
  EnergyAssistant* energy = EnergyAssistant::share;
  if (!_profile) return false;
  // A missing energy assistant counts as having no energy.
  if (!energy || energy->EnergyCount() <= 0) {
    Object* shop = _shop.Get();
    if (ShopPanel* s = shop ? shop->GetComponent<ShopPanel>() : nullptr) {
      shop->SetActive(true);
      s->OpenPanel(ShopPanel::kEnergyPage);
    } else {
      engine::Log::Line("level: no energy; the shop's energy page would open");
    }
    return false;
  }
  // Paid at the press, before the flight; if the scene turns out not to exist, StartGame gives the
  // unit back.
  energy->AddEnergy(-1);
  _energySpent = true;
  if (ui::Text* t = energyText.Get()) t->SetText(engine::Str(energy->EnergyCount()));
  // Both buttons are shut for the second the unit flies: another press on play would pay again,
  // and close would destroy the dialog before the game starts.
  if (ui::Button* b = playButton.Get()) b->SetInteractable(false);
  if (ui::Button* b = closeButton.Get()) b->SetInteractable(false);
  Object* tag = energyTag.Get();
  Object* slot = energyBg.Get();
  engine::Ref<LevelDetailPanel> self(this);
  // Without the pieces for the flight the game starts at once; the unit is paid either way.
  if (!tag || !slot) {
    StartGame();
    return true;
  }
  tag->SetActive(true);
  auto* rect = ui::RectTransform::Of(tag);
  const engine::Vector2 to = ui::RectTransform::Of(slot)->AnchoredPosition();
  // Real time: a replay opened over the paused game still flies.
  engine::Tweens::To<engine::Vector2>(
      tag, [rect] { return rect->AnchoredPosition(); }, [rect](engine::Vector2 v) { rect->SetAnchoredPosition(v); },
      to, 1.0f)
      .SetEase(engine::Ease::OutQuad)
      .SetRealTime()
      .OnComplete([self] {
        // The tween may finish after the dialog is gone, so the handle is asked again; in that
        // case no game starts.
        if (LevelDetailPanel* p = self.Get()) p->StartGame();
      });
  return true;
}

void LevelDetailPanel::StartGame() {
  const LevelProfile* level = _profile;
  if (!level) return;
  if (GameController* running = GameController::share) {
    // Opened over the game to replay: the same scene, a new game.
    if (GameManager* m = engine::Share<GameManager>::Need()) m->levelEnergySpent = _energySpent;
    // This destroys the dialog through OnDisable, so the spent flag is handed over before it and
    // only the local pointer is used after it.
    GetObject()->SetActive(false);
    running->StartGame();
    return;
  }
  // Captures nothing, because it is also handed to Loading and has to work without this dialog.
  const auto refund = [] {
    if (EnergyAssistant::share) EnergyAssistant::share->AddEnergy(1);
    if (GameManager* manager = engine::Share<GameManager>::Need()) manager->levelEnergySpent = false;
  };
  const std::string scene = level->Scene();
  if (GameManager* m = engine::Share<GameManager>::Need()) {
    m->ChoosePlainGame(level->singleType, static_cast<int>(level->singleType));
    m->currentLevel = level;
    m->levelEnergySpent = _energySpent;
  }
  // Checked before loading: with 3 units, Play left 2, and the refund makes it 3 again. The level
  // choice is then cleared and the player is sent to the level scene.
  if (!engine::SceneManager::IsRegistered(scene)) {
    engine::Log::Line(engine::Str("level ", level->id, ": no scene '", scene, "'; the energy unit is back"));
    refund();
    if (GameManager* m = engine::Share<GameManager>::Need()) m->currentLevel = nullptr;
    if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoLevelScene(-1, -1);
    return;
  }
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->Loading(scene, refund);
}

// Without a canvas nothing is shown and onClose is dropped unheard. It runs from CloseDialog only;
// a dialog that goes away because play was pressed does not call it.
void LevelDetailPanel::ShowOver(engine::Object* canvas, const LevelProfile& level, std::function<void()> onClose) {
  if (LevelDetailPanel* panel = Create(canvas)) {
    panel->Init(level);
    panel->AddCloseListener(std::move(onClose));
  }
}

}  // namespace game
