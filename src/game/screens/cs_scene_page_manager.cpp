/*
 * Builds the tournament's venue selection and leads from a chosen card to the tournament page.
 * Build creates the panel, its pager and, through InitPages, the cards; Start fills in the amounts
 * and connects the clicks, so a card has neither before the screen has started. SelectScene first
 * looks for a tournament already under way and returns to it, and applies the venue and coin
 * checks only when there is none. Panel changes go through the PanelManager, which has to be
 * supplied from outside along with the target panels.
 */
#include "game/screens/cs_scene_page_manager.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/panels/scene_page.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"
#include "game/screens/shop_panel.h"
#include "game/versus/cs_match_core.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

namespace {
// The pager moves in steps of kPageWidth, and the viewport is equally wide, so one 480-unit card
// is centred in view with 40 units to spare at either side.
constexpr float kCardWidth = 480, kCardHeight = 560, kPageWidth = 560;
const char* const kVenueNames[] = {"SCHOOL GYM", "STREET COURT", "BEACH COURT", "ROOFTOP COURT", "GRAND ARENA"};

// Fixed 440 by 50 box measured from the parent's top centre: y = -80 puts it 80 units down. Longer
// texts need another Place afterwards.
ui::Text* Line(Object* parent, const char* name, std::string text, float y, int size, engine::Color color) {
  ui::Text* t = style::MakeTitle(parent, name, std::move(text), {440, 50}, size, color);
  ui::RectTransform::Of(t->GetObject())->Place({0.5f, 1}, {440, 50}, {0, y});
  return t;
}
}  // namespace

// Leaves _menuMgr, _matchPage and _backTo unset. They are read at each click, so they may be
// filled after this returns, but before the player can use the buttons.
CSScenePageManager* CSScenePageManager::Build(Object* canvas) {
  ui::Animator* anim = style::MakeMainPanel(canvas, "CS_Select");
  Object* panel = anim->GetObject();
  auto* manager = panel->AddComponent<CSScenePageManager>();
  ui::Text* heading = style::MakeTitle(panel, "Title", "TOURNAMENT", {560, 70}, style::kHeadingSize, style::kAccent);
  ui::RectTransform::Of(heading->GetObject())->Place({0.5f, 1}, {560, 70}, {0, -style::kMoneyBarHeight - 30});

  Object* viewport = ui::CreateUIObject(panel, "Pages");
  ui::RectTransform::Of(viewport)->Place({0.5f, 0.5f}, {kPageWidth, kCardHeight + 20}, {0, 10});
  viewport->AddComponent<ui::RectMask>();
  ui::Image* hit = viewport->AddComponent<ui::Image>();
  // Fully transparent, so the image that covers the viewport adds no colour of its own.
  hit->SetColor(engine::Color(0, 0, 0, 0));
  auto* pager = viewport->AddComponent<ui::PageView>();
  Object* row = ui::CreateUIObject(viewport, "Content");
  ui::RectTransform::Of(row)->Place({0.5f, 0.5f}, {kPageWidth, kCardHeight}, {0, 0});
  pager->content = row;
  pager->pageWidth = kPageWidth;
  // Must be set before InitPages below, which returns without making cards when there is no pager.
  manager->pageView = pager;

  engine::Ref<CSScenePageManager> self(manager);
  auto button = [&](const char* name, style::ButtonKind kind, const char* label, engine::Vector2 anchor,
                    engine::Vector2 size, engine::Vector2 at, auto fn) {
    ui::Button* b = style::MakeButton(panel, name, kind, label);
    ui::RectTransform::Of(b->GetObject())->Place(anchor, size, at);
    // Copies of self and fn live on in the button after Build has returned; the Ref is checked at
    // each click in case the manager no longer exists.
    b->onClick.Subscribe([self, fn] {
      if (CSScenePageManager* m = self.Get()) fn(*m);
    });
  };
  button("PrevBtn", style::ButtonKind::Secondary, "<", {0.5f, 0.5f}, {70, 90}, {-285, 10},
         [](CSScenePageManager& m) { if (m.pageView) m.pageView->Prev(); });
  button("NextBtn", style::ButtonKind::Secondary, ">", {0.5f, 0.5f}, {70, 90}, {285, 10},
         [](CSScenePageManager& m) { if (m.pageView) m.pageView->Next(); });
  button("BackBtn", style::ButtonKind::Secondary, "BACK", {0.5f, 0}, {300, 80}, {0, 50},
         [](CSScenePageManager& m) { m.BackBtnCallback(); });
  manager->InitPages();
  return manager;
}

// Makes the cards once, however often it is called: Build makes them at once, and the call in
// Start then finds _pagesMade set.
void CSScenePageManager::InitPages() {
  ui::PageView* pager = pageView.Get();
  if (!pager || _pagesMade) return;
  _pagesMade = true;
  std::vector<Object*> pages;
  for (int i = 0; i < kVenues; ++i) {
    ui::Image* card = style::MakeCard(pager->content.Get(), engine::Str("Venue", i + 1), {kCardWidth, kCardHeight});
    Object* o = card->GetObject();
    auto* page = o->AddComponent<ScenePage>();
    Object* front = ui::CreateUIObject(o, "Front");
    ui::RectTransform::Of(front)->Stretch();
    Object* back = ui::CreateUIObject(o, "Back");
    ui::RectTransform::Of(back)->Stretch();
    // A new card shows its front, so its back begins hidden.
    back->SetActive(false);
    page->_frontSide = front;
    page->_backSide = back;
    Line(front, "Venue", engine::Str("VENUE ", i + 1), -30, style::kBodySize, style::kTextDim);
    Line(front, "Name", kVenueNames[i], -80, style::kHeadingSize, style::kText);
    ui::Image* cup = style::MakeIcon(front, "Cup", "cup", 90);
    ui::RectTransform::Of(cup->GetObject())->Place({0.5f, 1}, {90, 90}, {0, -145});
    Line(front, "PrizeLabel", "CHAMPION'S PRIZE", -230, style::kBodySize, style::kTextDim);
    // Prize, fee and online count stay empty until Start passes the figures to the page.
    page->_moneyCountText = Line(front, "Prize", "", -275, style::kHeadingSize, style::kGold);
    Line(front, "FeeLabel", "ENTRY FEE", -350, style::kBodySize, style::kTextDim);
    page->_payText = Line(front, "Fee", "", -395, style::kHeadingSize - 6, style::kText);
    page->_onlineText = Line(front, "Online", "", -480, style::kBodySize - 4, style::kTextDim);
    Line(back, "Rules", "EIGHT PLAYERS", -40, style::kHeadingSize - 6, style::kText);
    page->_backDescText = Line(back, "Desc", "", -150, style::kBodySize, style::kTextDim);
    page->_backPrizeText = Line(back, "Prize", "", -330, style::kHeadingSize, style::kGold);
    pages.push_back(o);
  }
  // A card's place in this list is its venue index from here on, so the order of creation must be
  // kept.
  pager->InitPageWithList(pages);
}

void CSScenePageManager::OnEnable() {
  // Without a pager at this moment nothing is subscribed, and cards would keep the side they were
  // left on when the page changes.
  if (ui::PageView* pager = pageView.Get()) Listen(pager->onPageChanged, &CSScenePageManager::OnPageChanged);
}

// Shows fees and prizes of 0 when GlobalData does not exist yet; they are read once here and not
// refreshed by later changes.
void CSScenePageManager::Start() {
  InitPages();
  ui::PageView* pager = pageView.Get();
  if (!pager) return;
  const GlobalData* data = GlobalData::share;
  int i = 0;
  for (const auto& ref : pager->GetPageList()) {
    Object* o = ref.Get();
    ScenePage* page = o ? o->GetComponent<ScenePage>() : nullptr;
    if (page) {
      const int fee = data ? data->GetTouramentEntryFee(i) : 0;
      const int prize = data ? data->GetTouramentPrize(i) : 0;
      // A random figure, drawn anew for each card and not taken from any server.
      const int online = engine::Random::Range(100, 2000);
      page->InitPage(i, fee, prize, online, "");
      // Written after InitPage, so the text with "players online" is what the card ends up
      // showing.
      if (page->_onlineText) page->_onlineText->SetText(ui::FormatN0(online) + " players online");
      engine::Ref<CSScenePageManager> self(this);
      page->AddClickListener([self](int index) {
        // The result is not needed: on refusal SelectScene itself has logged the reason or opened
        // the shop, or lacked the panels to act.
        if (CSScenePageManager* m = self.Get()) m->SelectScene(index);
      });
    }
    // Outside the test for a page, so an entry that has gone does not shift the venues after it.
    ++i;
  }
  pager->SetPage(0, false);
}

void CSScenePageManager::OnPageChanged(int page) {
  ui::PageView* pager = pageView.Get();
  if (!pager) return;
  int i = 0;
  for (const auto& ref : pager->GetPageList()) {
    // Post-increment compares this card's index and moves on even when the card is skipped; with
    // page 0 the cards 1 to 4 are turned.
    if (i++ == page) continue;
    if (Object* o = ref.Get())
      if (ScenePage* card = o->GetComponent<ScenePage>()) card->TurnToFront();
  }
}

bool CSScenePageManager::SelectScene(int page) {
  PanelManager* manager = _menuMgr.Get();
  ui::Animator* match = _matchPage.Get();
  if (!manager || !match) return false;
  // Left a moment ago and still closing: the page would stay up as it was (the bracket of the
  // tournament just ended); closed at once, it shows afresh and decides again what to show.
  if (match->GetObject()->ActiveSelf() && manager->OpenPanelNow() != match) match->GetObject()->SetActive(false);
  // A tournament under way keeps its venue: its page shows the bracket again.
  if (CSMatchCore::share) {
    // Neither the page nor the coins are looked at on this path: whichever card was clicked, the
    // running tournament comes back.
    manager->ButtonClick();
    manager->OpenPanel(match);
    return true;
  }
  const GlobalData* data = GlobalData::share;
  const int fee = data ? data->GetTouramentEntryFee(page) : 0;
  // Valid pages are 0 to 4. A fee that is not positive is refused too, so missing venue data
  // cannot open a free tournament.
  if (page < 0 || page >= kVenues || fee <= 0) {
    engine::Log::Line(engine::Str("tournament: venue page ", page, " is not in the venue table"));
    return false;
  }
  if (!data || data->GetUserMoney(MoneyType::Coin) < fee) {
    ShopPanel::Show(ShopPanel::kCoinPage);
    return false;
  }
  // Venue numbers in sceneID start at 1: page 0 becomes 1 and page 4 becomes 5. Set before the
  // page opens, so that page can already read it.
  if (GameManager::share) GameManager::share->sceneID = page + 1;
  manager->ButtonClick();
  manager->OpenPanel(match);
  return true;
}

void CSScenePageManager::BackBtnCallback() {
  // Without a panel stack there is nowhere to return to, so the click is ignored without a sound.
  PanelManager* manager = _menuMgr.Get();
  if (!manager) return;
  manager->ButtonClick();
  manager->OpenPanel(_backTo.Get());
}

}  // namespace game
