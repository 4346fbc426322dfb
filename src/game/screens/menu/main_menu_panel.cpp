/*
 * Builds the main menu's buttons and sends each tap to the screen it leads to. Build places the
 * pieces twice, once for the upright layout and once through PlaceWide for the two-column one, and
 * binds each button to a member callback through a checked Ref. Most callbacks go through Open,
 * which needs the panel manager. The shop and the reward center are overlays switched on directly,
 * with a panel on the stack as their fallback. The targets are scene data that Build leaves unset,
 * so they must be filled in before the buttons can lead anywhere.
 */
#include "game/screens/menu/main_menu_panel.h"

#include "engine/core/messages.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/screens/menu/menu_scene_core.h"
#include "game/screens/shop/shop_panel.h"

namespace game {
namespace ui = engine::ui;
using engine::Color;

namespace {
using Callback = void (MainMenuPanel::*)();

// One row of the entry grid: the button's object name, its translated caption, its picture and
// color, and the member function a tap runs on the menu.
struct Entry {
  const char* name;
  std::string label;
  const char* icon;
  Color color;
  Callback callback;
};

// On a landscape window the menu takes two columns: the name, single player and the round
// buttons on the left, the grid of entries on the right, each centred in the height under the
// money bar.
constexpr float kWideLeft = -320, kWideRight = 320;

// An entry card: its picture above its label.
ui::Button* Card(engine::Object* parent, const Entry& e, engine::Vector2 size, engine::Vector2 at, MainMenuPanel* menu) {
  ui::Button* b = style::MakeColorButton(parent, e.name, e.label, e.color, size, style::kBodySize);
  ui::RectTransform::Of(b->GetObject())->Place({0.5f, 1}, size, at);
  // The wide layout shifts the same grid into the right column: a card at y -312 goes to -298, and
  // its x grows by 320.
  style::PlaceWide(b->GetObject(), {0.5f, 1}, size, {at.x + kWideRight, at.y + 14});
  // The label keeps to the foot of the card: with a height of 140 the insets are 12 below and 82
  // above, which leaves 46 for the text. This relies on the button having a child named "Text".
  ui::RectTransform::Of(b->GetObject()->Find("Text"))->Stretch({12, 12}, {12, size.y - 58});
  ui::Image* icon = style::MakeIcon(b->GetObject(), "Icon", e.icon, 64);
  ui::RectTransform::Of(icon->GetObject())->SetAnchoredPosition({0, 22});
  engine::Ref<MainMenuPanel> self(menu);
  // Copied out because e refers to the table inside Build, which no longer exists when a click
  // arrives.
  const Callback cb = e.callback;
  b->onClick.Subscribe([self, cb] {
    if (MainMenuPanel* m = self.Get()) (m->*cb)();
  });
  return b;
}
}  // namespace

MainMenuPanel* MainMenuPanel::Build(engine::Object* parent) {
  ui::Animator* anim = style::MakeMainPanel(parent, "MainMenu");
  engine::Object* panel = anim->GetObject();
  auto* menu = panel->AddComponent<MainMenuPanel>();
  ui::Text* title = style::MakeTitle(panel, "Title", engine::Tr("main_menu_panel.hoop_flick"), {560, 72}, style::kTitleSize - 16, style::kGold);
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {560, 72}, {0, -style::kMoneyBarHeight - 6});
  style::WidenColumn(panel);
  style::PlaceWide(title->GetObject(), {0.5f, 1}, {560, 72}, {kWideLeft, -337});

  // Single player leads: the widest card, with its picture beside its label.
  ui::Button* single = style::MakeColorButton(panel, "SinglePlayerBtn", engine::Tr("main_menu_panel.single_player"), style::kPrimary, {560, 120},
                                              style::kHeadingSize - 4);
  ui::RectTransform::Of(single->GetObject())->Place({0.5f, 1}, {560, 120}, {0, -176});
  style::PlaceWide(single->GetObject(), {0.5f, 1}, {560, 120}, {kWideLeft, -433});
  // The wide left inset of 120 keeps the label clear of the picture, which takes up 24 to 116.
  ui::RectTransform::Of(single->GetObject()->Find("Text"))->Stretch({120, 10}, {24, 6});
  ui::Image* singleIcon = style::MakeIcon(single->GetObject(), "Icon", "ball", 92);
  ui::RectTransform::Of(singleIcon->GetObject())->Place({0, 0.5f}, {92, 92}, {24, 2});
  engine::Ref<MainMenuPanel> self(menu);
  single->onClick.Subscribe([self] {
    if (MainMenuPanel* m = self.Get()) m->SinglePlayerBtnCallback();
  });

  // The order here is the order on screen, left to right and then down. The loop below counts to
  // six, so a new entry needs that bound changed too.
  const Entry grid[] = {
      {"MissionsBtn", engine::Tr("main_menu_panel.missions_journey"), "star", Color::Hex(0x8e44ad), &MainMenuPanel::MissionsBtnCallback},
      {"ClassicBtn", engine::Tr("main_menu_panel.classic_match"), "coin", style::kSecondary, &MainMenuPanel::ClassicBtnCallback},
      {"TournamentBtn", engine::Tr("main_menu_panel.tournament"), "cup", style::kAccent, &MainMenuPanel::TournamentBtnCallback},
      {"BallStoreBtn", engine::Tr("main_menu_panel.ball_store"), "ball", Color::Hex(0x16a085), &MainMenuPanel::BallStoreBtnCallback},
      {"ShopBtn", engine::Tr("main_menu_panel.shop"), "cash", Color::Hex(0x2c7a4b), &MainMenuPanel::ShopBtnCallback},
      {"RewardCenterBtn", engine::Tr("main_menu_panel.reward_center"), "video", Color::Hex(0xc0396b), &MainMenuPanel::RewardCenterBtnCallback},
  };
  constexpr engine::Vector2 kCell{272, 140};
  constexpr float kRowGap = 14;
  for (int i = 0; i < 6; ++i) {
    // Even indexes go left and odd ones right, each half a cell plus half a gap from the middle,
    // so the columns stand exactly kGap apart.
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * (kCell.x / 2 + style::kGap / 2);
    // The integer division gives each pair one row: indexes 0 and 1 sit at -312, 2 and 3 at -466,
    // 4 and 5 at -620.
    const float y = -312.0f - static_cast<float>(i / 2) * (kCell.y + kRowGap);
    ui::Button* card = Card(panel, grid[i], kCell, {x, y}, menu);
    // Compared as string_view so that the characters are matched, not the pointers.
    if (std::string_view(grid[i].name) == "RewardCenterBtn") {
      // Shown by the reward keeper while a video offer is open today.
      ui::Image* badge = style::MakeCard(card->GetObject(), "FreeBadge", {96, 36}, style::kGold);
      ui::RectTransform::Of(badge->GetObject())->Place({1, 1}, {96, 36}, {-8, -8});
      // The badge and its text let taps through, so the corner they cover still presses the card.
      badge->SetRaycastTarget(false);
      ui::Text* free = style::MakeTitle(badge->GetObject(), "Text", engine::Tr("main_menu_panel.free"), {96, 36}, style::kSmallSize, style::kNavyDeep);
      free->SetRaycastTarget(false);
      badge->GetObject()->SetActive(false);
    }
  }

  // The settings and the leaderboard: round buttons under the grid, with their names.
  const struct {
    const char* name;
    const char* icon;
    std::string label;
    Callback callback;
    float x;
  } round[] = {{"SettingBtn", "gear", engine::Tr("main_menu_panel.settings"), &MainMenuPanel::SettingBtnCallback, -90},
               {"RankBtn", "medal1", engine::Tr("main_menu_panel.leaderboard"), &MainMenuPanel::RankBtnCallback, 90}};
  for (const auto& r : round) {
    ui::Button* b = style::MakeButton(panel, r.name, style::ButtonKind::Icon, r.icon, {80, 80});
    ui::RectTransform::Of(b->GetObject())->Place({0.5f, 1}, {80, 80}, {r.x, -782});
    // The offset of 90 either side is kept around the left column's center: -410 and -230.
    style::PlaceWide(b->GetObject(), {0.5f, 1}, {80, 80}, {kWideLeft + r.x, -593});
    ui::Text* label = style::MakeBody(b->GetObject(), "Label", r.label, {200, 30}, style::kSmallSize, style::kTextDim);
    // The negative offset from the button's bottom edge hangs the name below the circle instead of
    // over the picture.
    ui::RectTransform::Of(label->GetObject())->Place({0.5f, 0}, {200, 30}, {0, -34});
    const Callback cb = r.callback;
    b->onClick.Subscribe([self, cb] {
      if (MainMenuPanel* m = self.Get()) (m->*cb)();
    });
  }
  return menu;
}

// Without a manager nothing happens, not even the click sound.
void MainMenuPanel::Open(const engine::Ref<ui::Animator>& target) {
  PanelManager* manager = _menuManager.Get();
  if (!manager) return;
  manager->ButtonClick();
  manager->OpenPanel(target.Get());
}

void MainMenuPanel::SinglePlayerBtnCallback() { Open(_singlePlayerPanel); }
void MainMenuPanel::MissionsBtnCallback() { Open(_missionsPanel); }
void MainMenuPanel::ClassicBtnCallback() { Open(_classicPanel); }
void MainMenuPanel::TournamentBtnCallback() { Open(_tournamentPanel); }
// Uses the overlay when the shop object exists and carries a ShopPanel; otherwise the fallback
// goes on the panel stack. Here the manager only supplies the click, so the overlay opens without
// one as well.
void MainMenuPanel::ShowShop(int page, const engine::Ref<ui::Animator>& fallback) {
  engine::Object* shop = _shop.Get();
  ShopPanel* panel = shop ? shop->GetComponent<ShopPanel>() : nullptr;
  if (!panel) {
    Open(fallback);
    return;
  }
  if (PanelManager* manager = _menuManager.Get()) manager->ButtonClick();
  // The shop is switched on before its page is chosen, so OpenPanel works on an active object.
  shop->SetActive(true);
  panel->OpenPanel(page);
}

void MainMenuPanel::BallStoreBtnCallback() { ShowShop(ShopPanel::kBallPage, _ballStorePanel); }
void MainMenuPanel::ShopBtnCallback() { ShowShop(ShopPanel::kMainPage, _shopPanel); }

// Follows the same scheme as ShowShop, except that the overlay needs no page and so no component
// is looked up.
void MainMenuPanel::RewardCenterBtnCallback() {
  engine::Object* center = _rewardCenter.Get();
  if (!center) {
    Open(_rewardCenterPanel);
    return;
  }
  if (PanelManager* manager = _menuManager.Get()) manager->ButtonClick();
  center->SetActive(true);
}

void MainMenuPanel::SettingBtnCallback() {
  PanelManager* manager = _menuManager.Get();
  if (!manager) return;
  manager->ButtonClick();
  manager->OpenSubPanel(_settingPanel.Get());
}

// The steps don't depend on each other: the host's leaderboard is asked for even without a
// manager, and the records open only when both the manager and their panel are set.
void MainMenuPanel::RankBtnCallback() {
  if (PanelManager* manager = _menuManager.Get()) manager->ButtonClick();
  if (MenuSceneCore* core = _menuCore.Get()) core->gPlusRank();
  if (PanelManager* manager = _menuManager.Get(); manager && _rankPanel) manager->OpenSubPanel(_rankPanel.Get());
}

}  // namespace game
