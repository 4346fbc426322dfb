/*
 * Builds the menu page with one card per single-player mode and starts the game that is picked.
 * The mode's number ties everything together: it indexes the card table, the record labels and the
 * button names, and it is cast to SingleType. OnEnable refreshes the records whenever the page is
 * shown. A play button leads to GotoScene, which first stores the choice in GameManager and then
 * asks for the scene. _menuManager and _backTo aren't set by Build, so the page's owner has to
 * provide them.
 */
#include "game/screens/single/single_player_page.h"

#include "engine/core/messages.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/play_types.h"
#include "game/flow/game_scene_manager.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"

namespace game {
namespace ui = engine::ui;

namespace {

// Holds ids instead of finished texts, because the translation is looked up when Build runs while
// the table itself is constant.
struct ModeCard {
  const char* card;
  const char* title;  // catalogue ids
  const char* line;
  engine::Color color;
};

// By SingleType number.
constexpr ModeCard kCards[SinglePlayerPage::kModes] = {
    {"Challenge", "single_player_page.challenge", "single_player_page.stage_after_stage_each_a", style::kAccent},
    {"Arcade", "single_player_page.arcade", "single_player_page.score_until_the_balls_run", style::kPrimary},
    {"TimeAttack", "single_player_page.time_attack", "single_player_page.score_all_you_can_against", style::kSecondary},
    {"NotMiss", "single_player_page.not_miss", "single_player_page.one_miss_too_many_and", style::kClose},
    {"FreeThrow", "single_player_page.free_throw", "single_player_page.every_ball_from_the_free", engine::Color::Hex(0x8e5bd6)},
    {"ThreePoint", "single_player_page.three_point", "single_player_page.five_racks_of_five_from", engine::Color::Hex(0x1fa3a3)},
};

}  // namespace

SinglePlayerPage* SinglePlayerPage::Build(engine::Object* parent) {
  ui::Animator* anim = style::MakeMainPanel(parent, "SinglePlayer");
  engine::Object* panel = anim->GetObject();
  auto* page = panel->AddComponent<SinglePlayerPage>();
  style::WidenColumn(panel);
  ui::Text* heading = style::MakeTitle(panel, "Title", engine::Tr("single_player_page.single_player"), {560, 70});
  ui::RectTransform::Of(heading->GetObject())->Place({0.5f, 1}, {560, 70}, {0, -style::kMoneyBarHeight - 40});

  // Six cards, one a mode: its name and rule on the left, the record and the play button right.
  constexpr float kCardHeight = 112, kStep = kCardHeight + style::kGap;
  // Copied into each click handler, so a click that comes after the page is gone does nothing.
  engine::Ref<SinglePlayerPage> self(page);
  // One index serves kCards, records, kButtons and SingleType, so all four must keep the same
  // order. In landscape i % 2 picks the column and i / 2 the row: card 3 goes to the right column,
  // second row.
  for (int i = 0; i < kModes; ++i) {
    const ModeCard& m = kCards[i];
    ui::Image* card = style::MakeCard(panel, m.card, {580, kCardHeight});
    ui::RectTransform::Of(card->GetObject())
        ->Place({0.5f, 1}, {580, kCardHeight}, {0, -style::kMoneyBarHeight - 150 - kStep * static_cast<float>(i)});
    // Landscape: two columns of three.
    style::PlaceWide(card->GetObject(), {0.5f, 1}, {580, kCardHeight},
                     {i % 2 == 0 ? -310.f : 310.f, -style::kMoneyBarHeight - 236 - (kStep + 24) * static_cast<float>(i / 2)});
    engine::Object* c = card->GetObject();
    ui::Text* name = style::MakeTitle(c, "Name", engine::Tr(m.title), {330, 44}, style::kBodySize + 4, m.color);
    name->SetAlignment(ui::TextAnchor::MiddleLeft);
    ui::RectTransform::Of(name->GetObject())->Place({0, 1}, {330, 44}, {24, -14});
    ui::Text* line = style::MakeBody(c, "Rule", engine::Tr(m.line), {330, 56}, style::kSmallSize);
    line->SetAlignment(ui::TextAnchor::UpperLeft);
    ui::RectTransform::Of(line->GetObject())->Place({0, 1}, {330, 56}, {24, -58});
    // Only a placeholder; OnEnable replaces it with the stored record.
    ui::Text* best = style::MakeBody(c, "Record", engine::Tr("single_player_page.best_0"), {180, 30}, style::kSmallSize, style::kGold);
    ui::RectTransform::Of(best->GetObject())->Place({1, 1}, {180, 30}, {-20, -8});
    page->records[static_cast<std::size_t>(i)] = best;
    ui::Button* play = style::MakeColorButton(c, kButtons[i], engine::Tr("single_player_page.play"), m.color, {170, 56}, style::kButtonSize - 4);
    ui::RectTransform::Of(play->GetObject())->Place({1, 0}, {170, 56}, {-20, 10});
    // Takes i by value, so each button keeps its own mode number after the loop has moved on.
    play->onClick.Subscribe([self, i] {
      if (SinglePlayerPage* p = self.Get()) p->GotoScene(i);
    });
  }

  ui::Button* back = style::MakeButton(panel, "BackBtn", style::ButtonKind::Secondary, engine::Tr("single_player_page.back"));
  ui::RectTransform::Of(back->GetObject())->Place({0.5f, 0}, {300, 80}, {0, 50});
  back->onClick.Subscribe([self] {
    if (SinglePlayerPage* p = self.Get()) p->BackBtnCallback();
  });
  return page;
}

// The upper clamp makes the last two modes share a scene: 4 and 5 both become 4 and give 5.
// Numbers out of range don't fail here; -3 gives 1 and 9 gives 5.
int SinglePlayerPage::SceneFor(int type) { return std::clamp(type, 0, 4) + 1; }

// Reads the records again each time the page is enabled, so a best score made since the last visit
// appears. Without player data each mode shows 0.
void SinglePlayerPage::OnEnable() {
  const GlobalData* data = GlobalData::share;
  for (int i = 0; i < kModes; ++i)
    if (ui::Text* t = records[static_cast<std::size_t>(i)].Get())
      t->SetText(engine::Str(engine::Tr("single_player_page.best"), data ? data->GetSingleRecord(static_cast<SingleType>(i)) : 0));
}

// Rejects a bad number before SceneFor, whose clamp would hide it: 9 would otherwise load scene 5
// with a mode that doesn't exist.
void SinglePlayerPage::GotoScene(int type) {
  if (type < 0 || type >= kModes) return;
  if (PanelManager* manager = _menuManager.Get()) manager->ButtonClick();
  const int scene = SceneFor(type);
  // A plain game: the mission and the level of an earlier visit are dropped here.
  if (GameManager* manager = engine::Share<GameManager>::Need()) manager->ChoosePlainGame(static_cast<SingleType>(type), scene);
  // Comes after the choice is stored, because the game screen reads its mode from GameManager when
  // it starts.
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->Loading(VenueScene(scene));
}

// Without a manager there is nothing to open the target panel with, so the page stays where it is.
void SinglePlayerPage::BackBtnCallback() {
  PanelManager* manager = _menuManager.Get();
  if (!manager) return;
  manager->ButtonClick();
  manager->OpenPanel(_backTo.Get());
}

}  // namespace game
