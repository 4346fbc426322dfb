/*
 * Draws the level map a page at a time and leads from a stop on it to the level's start dialog.
 * One set of buttons is built once and relabelled for each page: ShowPage clears the
 * level-to-button map, LevelPage::Init gives the buttons their levels, and SetLevel enters them in
 * the map again through JourneyPanel::share. Lock states and the marker are worked out afresh from
 * Level::Current() each time a page is shown. On enabling, the panel may also play the passage
 * from the level just passed, which ends by opening the new level's dialog.
 */
#include "game/screens/progress/journey_panel.h"

#include "game/screens/social/facebook_rank_layer.h"

#include "engine/core/messages.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/flow/game_scene_manager.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/panels/wire.h"
#include "game/player/global_data.h"
#include "game/progress/level.h"
#include "game/screens/menu/menu_scene_core.h"
#include "game/screens/progress/level_detail_panel.h"
#include "game/screens/shop/shop_panel.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;
using engine::Vector2;

namespace {
constexpr Vector2 kButton{76, 76};
constexpr int kColumns = 5;
constexpr Vector2 kMarkerLift{0, 44};
// The grid steps between neighbouring stops; the trail and the trees are laid out from the same
// steps, so they follow when these change.
constexpr float kColumnStep = 106, kRowStep = 96;


// May lie past Level::Last() once the last level is passed, so callers check for that before they
// treat it as a level on the map.
int CurrentJourneyLevel() { return Level::Current(); }
// Pages count from 1. With 29 levels a page, level 29 gives 28 / 29 + 1 = 1 and level 30 gives 29
// / 29 + 1 = 2; a level below 1 counts as level 1.
int PageOf(int level) { return (std::max(1, level) - 1) / Level::kPerPage + 1; }
}  // namespace

// ---- LevelButton ----

LevelButton* LevelButton::Create(Object* parent, int index) {
  // A stop on the path: a round plate in the colour of its state, the number on it.
  ui::Button* b = style::MakeColorButton(parent, "Level" + std::to_string(index + 1), "", engine::Color::White(), kButton,
                                         style::kBodySize);
  ui::RectTransform::Of(b->GetObject())->Place({0.5f, 0.5f}, kButton, LevelPage::ButtonPosition(index));
  if (auto* img = b->GetObject()->GetComponent<ui::Image>()) {
    img->SetSprite(ui::Sprites::Get("stop_locked"));
    img->SetType(ui::Image::Type::Simple);
  }
  // A locked stop says so by its picture: no fading it into the grass.
  ui::ColorBlock colors = b->Colors();
  colors.disabled = engine::Color::White();
  b->SetColors(colors);
  auto* lb = b->GetObject()->AddComponent<LevelButton>();
  lb->_button = b;
  if (Object* text = b->GetObject()->Find("Text")) {
    lb->_levelText = text->GetComponent<ui::Text>();
    lb->_levelText->SetOutline(engine::Color::Hex(0x0b1020, 0.7f), 2);
  }
  lb->_lockIcon = style::MakeIcon(b->GetObject(), "Lock", "lock", 30);
  // The icon lies on top of the plate and must not take the pointer from the button under it.
  lb->_lockIcon->SetRaycastTarget(false);
  engine::Ref<LevelButton> self(lb);
  b->onClick.Subscribe([self] {
    if (LevelButton* l = self.Get()) l->Click();
  });
  return lb;
}

// The status is derived here from the player's current level, so a button shows progress as it was
// at the last ShowPage; a later change shows when the page is laid out again.
void LevelButton::SetLevel(int l) {
  level = l;
  if (ui::Text* t = _levelText.Get()) t->SetText(std::to_string(l));
  SetStatus(Level::StatusOf(l, CurrentJourneyLevel()));
  if (JourneyPanel::share) JourneyPanel::share->AddLevelButton(l, this);
}

// The number and the lock take turns: a locked stop hides its number and shows the lock, and any
// other status does the reverse. Interactability follows the same test, so picture and behaviour
// agree.
void LevelButton::SetStatus(LevelStatus s) {
  status = s;
  const bool open = s != LevelStatus::LOCK;
  if (ui::Button* b = _button.Get()) {
    b->SetInteractable(open);
    if (auto* img = b->GetObject()->GetComponent<ui::Image>())
      img->SetSprite(ui::Sprites::Get(s == LevelStatus::PASSED   ? "stop_done"
                                      : s == LevelStatus::UNLOCK ? "stop_open"
                                                                 : "stop_locked"));
  }
  if (ui::Text* t = _levelText.Get()) t->GetObject()->SetActive(open);
  if (ui::Image* i = _lockIcon.Get()) i->GetObject()->SetActive(!open);
}

void LevelButton::Click() {
  // Checked here as well as on the button, because Click is public and can be called without a
  // press.
  if (status == LevelStatus::LOCK) return;
  if (_clickListener) _clickListener(level);
}

// ---- LevelPage ----

Vector2 LevelPage::ButtonPosition(int index) {
  // A winding path from the bottom up: left to right, then right to left.
  // A row's middle stops lie a little lower than its ends, so the path swings as it winds.
  const int row = index / kColumns;
  // Odd rows are mirrored so that the path goes on directly above where the row below ended. Index
  // 4 is row 0, column 4, at (212, -270); index 5 is row 1, column 0, mirrored to column 4, at
  // (212, -174).
  int col = index % kColumns;
  if (row % 2 == 1) col = kColumns - 1 - col;
  const float sag = col == 0 || col == kColumns - 1 ? 0.f : col == 2 ? -14.f : -9.f;
  return {(static_cast<float>(col) - 2.0f) * kColumnStep, -270.0f + static_cast<float>(row) * kRowStep + sag};
}

namespace {
// The scenery under the stops: grass, a few hills, the trail from each stop to the next in
// dots, trees in the gaps between the rows.
void Scenery(Object* page) {
  ui::Image* grass = style::MakeCard(page, "Grass", {552, 632}, engine::Color::Hex(0x2f8f4e));
  grass->SetRaycastTarget(false);
  // The hills are children of the grass so that this mask cuts them at its edge: the first reaches
  // x = -190 - 130 = -320, while the grass ends at -276.
  grass->GetObject()->AddComponent<ui::RectMask>();
  const struct {
    Vector2 at;
    float size;
    engine::Color color;
  } hills[] = {{{-190, -250}, 260, engine::Color::Hex(0x3aa35c)},
               {{170, -40}, 300, engine::Color::Hex(0x35995a)},
               {{-150, 200}, 280, engine::Color::Hex(0x3aa35c)}};
  for (const auto& h : hills) {
    ui::Image* hill = ui::CreateImage(grass->GetObject(), "Hill", {h.size, h.size * 0.6f}, "circle", h.color);
    hill->SetRaycastTarget(false);
    ui::RectTransform::Of(hill->GetObject())->SetAnchoredPosition(h.at);
  }
  Object* trail = ui::CreateUIObject(page, "Trail");
  ui::RectTransform::Of(trail)->Stretch();
  // Each pass joins stop i to stop i + 1, so the loop ends one short of the last stop, which has
  // no successor on the page.
  for (int i = 0; i + 1 < Level::kPerPage; ++i) {
    const Vector2 a = LevelPage::ButtonPosition(i), b = LevelPage::ButtonPosition(i + 1);
    // One dot about every 16 units. Two stops 106 apart give 106 / 16 = 6 parts and so 5 dots,
    // since k leaves out both ends, where the stops themselves stand. The minimum of 2 keeps one
    // dot between stops that are very close and keeps the division below off zero.
    const int dots = std::max(2, static_cast<int>(glm::length(b - a) / 16));
    for (int k = 1; k < dots; ++k) {
      const Vector2 at = a + (b - a) * (static_cast<float>(k) / static_cast<float>(dots));
      ui::Image* dot = ui::CreateImage(trail, "Dot", {9, 9}, "circle", engine::Color::Hex(0xf4e3b5, 0.9f));
      dot->SetRaycastTarget(false);
      ui::RectTransform::Of(dot->GetObject())->SetAnchoredPosition(at);
    }
  }
  // Trees where four stops leave room, between the rows' middles.
  for (int row = 0; row < 5; ++row)
    for (int gap = 0; gap < kColumns - 1; ++gap) {
      // Every other gap stays empty, in a chequered pattern: row 0 has trees in gaps 1 and 3, row
      // 1 in gaps 0 and 2.
      if ((row + gap) % 2 == 0) continue;
      // Midway between two columns and two rows: gap 0 gives -1.5 * 106 = -159, between the
      // columns at -212 and -106, and -222 is half a row step above the first row at -270. The
      // last 6 units allow for the sag of the rows.
      const Vector2 at{(static_cast<float>(gap) - 1.5f) * kColumnStep, -222.0f + static_cast<float>(row) * kRowStep - 6};
      ui::Image* tree = style::MakeIcon(page, "Tree", "tree", 40);
      tree->SetRaycastTarget(false);
      ui::RectTransform::Of(tree->GetObject())->SetAnchoredPosition(at);
    }
}
}  // namespace

// The scenery goes in before the buttons so that the stops lie over it. The buttons start inactive
// and stay without a level until Init runs.
LevelPage* LevelPage::Create(Object* parent) {
  Object* o = ui::CreateUIObject(parent, "Page");
  ui::RectTransform::Of(o)->Place({0.5f, 0.5f}, {560, 640}, {0, 0});
  Scenery(o);
  auto* page = o->AddComponent<LevelPage>();
  for (int i = 0; i < Level::kPerPage; ++i) {
    LevelButton* b = LevelButton::Create(o, i);
    b->GetObject()->SetActive(false);
    page->_buttons.emplace_back(b);
  }
  return page;
}

void LevelPage::Init(int id, int levelCount) {
  _pageId = id;
  // The count is held to the buttons there are; zero or less hides them all, and a short last page
  // hides only its tail.
  const int n = std::clamp(levelCount, 0, static_cast<int>(_buttons.size()));
  for (int i = 0; i < static_cast<int>(_buttons.size()); ++i) {
    LevelButton* b = _buttons[i].Get();
    if (!b) continue;
    b->GetObject()->SetActive(i < n);
    if (i >= n) continue;
    // Page 2, button 0 gives 1 * 29 + 0 + 1 = level 30.
    b->SetLevel((id - 1) * Level::kPerPage + i + 1);
    // Init runs again for each page shown, and AddClickListener replaces the former listener, so a
    // press is answered once. The listener gets the level from Click and finds the panel through
    // share, so it captures nothing.
    b->AddClickListener([](int level) {
      if (JourneyPanel::share) JourneyPanel::share->LevelClickCallback(level);
    });
  }
}

// ---- JourneyPanel ----

JourneyPanel* JourneyPanel::Build(Object* parent) {
  ui::Animator* anim = style::MakeMainPanel(parent, "Journey");
  Object* panel = anim->GetObject();
  auto* journey = panel->AddComponent<JourneyPanel>();
  // On a landscape window the map stands in the left column, and the title, the pages and the
  // buttons in the right one.
  style::WidenColumn(panel);
  // The middle of the right column in the wide layout, measured from the panel's middle; the
  // title, the page text and the buttons take their wide x from it, so the column moves as one.
  constexpr float kSide = 340;
  ui::Text* heading = style::MakeTitle(panel, "Title", engine::Tr("journey_panel.journey"), {560, 64});
  ui::RectTransform::Of(heading->GetObject())->Place({0.5f, 1}, {560, 64}, {0, -style::kMoneyBarHeight - 28});
  style::PlaceWide(heading->GetObject(), {0.5f, 0.5f}, {500, 64}, {kSide, 230});
  journey->_pageText = style::MakeBody(panel, "PageText", "", {300, 36}, style::kBodySize, style::kTextDim);
  ui::RectTransform::Of(journey->_pageText->GetObject())->Place({0.5f, 1}, {300, 36}, {0, -style::kMoneyBarHeight - 76});
  style::PlaceWide(journey->_pageText->GetObject(), {0.5f, 0.5f}, {420, 36}, {kSide, 164});

  Object* map = style::MakeFrame(panel, "Map", {580, 660})->GetObject();
  ui::RectTransform::Of(map)->SetAnchoredPosition({0, 10});
  style::PlaceWide(map, {0.5f, 0.5f}, {580, 660}, {-250, -36});
  journey->_page = LevelPage::Create(map);
  // The marker belongs to the map, not to the page. The page is centred in the map without an
  // offset, so ButtonPosition is valid for both; moving the page inside the map would part the
  // marker from its stop.
  ui::Image* marker = style::MakeIcon(map, "CurrentTag", "pin", 40);
  marker->SetRaycastTarget(false);
  journey->currentTag = marker->GetObject();

  struct Bottom {
    const char* name;
    std::string label;
    Vector2 size, at;
    void (JourneyPanel::*callback)();
    Vector2 wideSize, wideAt;  // from the panel's middle
  };
  for (const Bottom& b : {Bottom{"PrevBtn", "<", {110, 70}, {-200, 170}, &JourneyPanel::PrevBtnCallback, {110, 70}, {kSide - 90, 86}},
                          Bottom{"NextBtn", ">", {110, 70}, {200, 170}, &JourneyPanel::NextBtnCallback, {110, 70}, {kSide + 90, 86}},
                          Bottom{"ShopBtn", engine::Tr("journey_panel.shop"), {176, 80}, {-192, 60}, &JourneyPanel::ShopBtnCallback,
                                 {300, 80}, {kSide, -50}},
                          Bottom{"RankBtn", engine::Tr("journey_panel.leaderboard"), {200, 80}, {0, 60}, &JourneyPanel::gPlusRank,
                                 {300, 80}, {kSide, -146}},
                          Bottom{"BackBtn", engine::Tr("journey_panel.back"), {176, 80}, {192, 60}, &JourneyPanel::ReturnStartScene,
                                 {300, 80}, {kSide, -242}}}) {
    ui::Button* button = Wire(style::MakeButton(panel, b.name, style::ButtonKind::Secondary, b.label, b.size),
                              journey, b.callback);
    ui::RectTransform::Of(button->GetObject())->Place({0.5f, 0}, b.size, b.at);
    style::PlaceWide(button->GetObject(), {0.5f, 0.5f}, b.wideSize, b.wideAt);
  }

  // Over everything while the marker travels.
  Object* mask = ui::CreateImage(panel, "Mask", {10, 10})->GetObject();
  ui::RectTransform::Of(mask)->Stretch();
  // Nearly transparent: the map stays visible while the stretched image takes the taps. It is
  // created last so that it covers the buttons made above.
  mask->GetComponent<ui::Image>()->SetColor(engine::Color(0, 0, 0, 0.01f));
  mask->SetActive(false);
  journey->maskPanel = mask;
  return journey;
}

void JourneyPanel::AddLevelButton(int level, LevelButton* lb) {
  // The first button entered for a level stays. ShowPage therefore has to empty the map before the
  // buttons are relabelled, or a level shown a second time would keep its old entry.
  if (!_levelButtonList.contains(level)) _levelButtonList.emplace(level, engine::Ref<LevelButton>(lb));
}

void JourneyPanel::ShowPage(int page) {
  // At least one page, so that the clamp below has a valid range even when there are no levels.
  const int pages = std::max(1, Level::Pages());
  _shownPage = std::clamp(page, 1, pages);
  _levelButtonList.clear();
  if (LevelPage* p = _page.Get()) {
    const int first = (_shownPage - 1) * Level::kPerPage;
    // The last page may be short: if the last level were 100, page 4 would start after 87 and show
    // 100 - 87 = 13 buttons.
    p->Init(_shownPage, std::min(Level::kPerPage, Level::Last() - first));
  }
  if (ui::Text* t = _pageText.Get()) {
    // Only the page's first level needs testing, as the later ones are higher: with level 29
    // current, page 2 starts at 30 and is locked as a whole.
    const bool locked = (_shownPage - 1) * Level::kPerPage + 1 > CurrentJourneyLevel();
    t->SetText(engine::Str(engine::Tr("journey_panel.page"), _shownPage, " / ", pages, locked ? engine::Tr("journey_panel.locked") : ""));
  }
  PlaceMarker();
}

// Gives the place within a page and does not check that the level's page is the one shown; callers
// compare pages first. Levels start at 1, so level 30 has index 0.
Vector2 JourneyPanel::MarkerPosition(int level) const {
  const int index = (level - 1) % Level::kPerPage;
  return LevelPage::ButtonPosition(index) + kMarkerLift;
}

void JourneyPanel::PlaceMarker() {
  Object* tag = currentTag.Get();
  if (!tag) return;
  // The bobbing has no end and writes the position each step, so it has to stop before the marker
  // is placed or hidden; otherwise it would go on moving the marker from its old spot.
  engine::Tweens::Kill(tag);
  const int c = CurrentJourneyLevel();
  const bool here = c <= Level::Last() && PageOf(c) == _shownPage;
  tag->SetActive(here);
  if (!here) return;
  ui::RectTransform::Of(tag)->SetAnchoredPosition(MarkerPosition(c));
  Bob();
}

// Moves 10 units up from wherever the marker stands and back, half a second each way, without end.
// The move is relative, so the marker must be at its stop, with no earlier tween running, when
// this is called.
void JourneyPanel::Bob() {
  Object* tag = currentTag.Get();
  if (!tag) return;
  auto* rect = ui::RectTransform::Of(tag);
  engine::Tweens::To<Vector2>(
      tag, [rect] { return rect->AnchoredPosition(); }, [rect](Vector2 v) { rect->SetAnchoredPosition(v); },
      Vector2{0, 10}, 0.5f)
      .SetRelative()
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void JourneyPanel::OnEnable() {
  const int c = CurrentJourneyLevel();
  // The passage the scene was entered with plays once; coming back to the map later is plain.
  const int from = !_passageTaken && engine::Share<GameManager>::Need() ? GameManager::share->fromLevel : -1;
  _passageTaken = true;
  // With all levels passed the current level lies beyond the last, so the last level's page is
  // shown instead.
  ShowPage(PageOf(std::min(c, std::max(1, Level::Last()))));
  if (GameSDKManager::share) GameSDKManager::share->ShowBanner(true);
  Object* tag = currentTag.Get();
  if (!tag || c > Level::Last()) return;
  // Travels only when the player has moved on by exactly one level: from 5 with 6 current it does,
  // from 5 with 8 current the map just shows.
  const bool travel = from > 0 && c == from + 1;
  if (from != 0 && !travel) return;
  // ShowPage has already set the marker bobbing, and that tween would fight the one started below.
  engine::Tweens::Kill(tag);
  if (Object* mask = maskPanel.Get()) mask->SetActive(true);
  auto* rect = ui::RectTransform::Of(tag);
  // From 29 to 30 the page changes: the target is (-212, -270) + (0, 44) = (-212, -226) and the
  // marker rises to it from (-212, -360). From 4 to 5 it moves along the row instead, from (106,
  // -235) to (212, -226).
  const Vector2 target = MarkerPosition(c);
  // From the level just passed; from below the page when that level is on the page before.
  const Vector2 start = !travel ? target : PageOf(from) == PageOf(c) ? MarkerPosition(from) : Vector2{target.x, -360};
  rect->SetAnchoredPosition(start);
  engine::Ref<JourneyPanel> self(this);
  engine::Tweens::To<Vector2>(
      tag, [rect] { return rect->AnchoredPosition(); }, [rect](Vector2 v) { rect->SetAnchoredPosition(v); }, target,
      travel ? 2.0f : 0.0f)
      .OnComplete([self, c] {
        JourneyPanel* p = self.Get();
        if (!p) return;
        p->Bob();
        // The dialog is opened before the mask goes, so the map takes no tap between the marker's
        // arrival and the dialog.
        p->LevelClickCallback(c);
        if (Object* mask = p->maskPanel.Get()) mask->SetActive(false);
      });
}

// The panel may be left while the marker travels. The mask is dropped here too, so that it cannot
// still block the map when the panel is enabled again.
void JourneyPanel::OnDisable() {
  if (Object* tag = currentTag.Get()) engine::Tweens::Kill(tag);
  if (Object* mask = maskPanel.Get()) mask->SetActive(false);
}

// Each call makes a new dialog under this panel, and that dialog destroys itself when hidden, so
// the returned pointer is not one to keep.
LevelDetailPanel* JourneyPanel::LevelClickCallback(int level) {
  const LevelProfile* profile = Level::Find(level);
  if (!profile) return nullptr;
  if (GameSoundController::share) GameSoundController::share->PlayJump(0);
  LevelDetailPanel* panel = LevelDetailPanel::Create(GetObject());
  if (panel) panel->Init(*profile);
  return panel;
}

void JourneyPanel::PrevBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  // ShowPage clamps, so PREV on the first page lays out the same page again; NEXT on the last page
  // does likewise.
  ShowPage(_shownPage - 1);
}

void JourneyPanel::NextBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  ShowPage(_shownPage + 1);
}

void JourneyPanel::ReturnStartScene() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoStartScene();
}

void JourneyPanel::gPlusRank() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  // A host that answers the journey's board (the game's server) has it shown in the ranking
  // layer, which asks for it; any other is asked itself and the player's own records show.
  FacebookRankLayer* layer = _rankLayer.Get() ? _rankLayer.Get()->GetObject()->GetComponent<FacebookRankLayer>() : nullptr;
  const bool served = GameSDKManager::share && GameSDKManager::share->HostServes("googleLB") && layer;
  if (served) {
    // Set before the layer is opened below, so that the flag is already in place when it shows.
    layer->journeyBoard = true;
  } else if (MenuSceneCore* core = _menuCore.Get()) {
    core->gPlusRank();
  } else if (GameSDKManager::share) {
    GameSDKManager::share->GoogleLB();
  }
  engine::ui::Animator* shown = served ? _rankLayer.Get() : _rankPanel.Get();
  // The board has been asked for by now in any case; without a manager or a panel to show, nothing
  // opens over the map.
  if (PanelManager* manager = _menuMgr.Get(); manager && shown) manager->OpenSubPanel(shown);
}

void JourneyPanel::ShopBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  Object* shop = shopPanel.Get();
  if (ShopPanel* s = shop ? shop->GetComponent<ShopPanel>() : nullptr) {
    // The shop is activated before a page is chosen, and an object without a ShopPanel is left
    // hidden.
    shop->SetActive(true);
    s->OpenPanel(ShopPanel::kMainPage);
  }
}

}  // namespace game
