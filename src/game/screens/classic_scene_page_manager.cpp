/*
 * Builds the classic match's venue selection and decides whether a chosen venue may be entered.
 * Build lays out the panel and calls InitPages, which makes a two-sided card per venue with its
 * number texts still empty; Start later fills them from GlobalData and ties each card's click to
 * SelectScene. The zero-based page index links a card to its fee, its prize and the match panel
 * that opens. While the screen is enabled it listens for page changes, so that cards scrolled away
 * turn back to their front.
 */
#include "game/screens/classic_scene_page_manager.h"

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
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"
#include "game/screens/classic_match_panel.h"
#include "game/screens/shop_panel.h"
#include "game/versus/versus_tables.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

namespace {
// A page is 80 units wider than a card, so a centred card has 40 units free on each side inside
// the viewport.
constexpr float kCardWidth = 480, kCardHeight = 560, kPageWidth = 560;
// Indexed by page in InitPages, so it needs an entry for each of the kVenues pages.
const char* const kVenueNames[] = {"SCHOOL GYM", "STREET COURT", "BEACH COURT", "ROOFTOP COURT", "GRAND ARENA"};

// The line hangs from the middle of the parent's top edge, so a negative y moves it down: -30 lies
// 30 units below the top.
ui::Text* Line(Object* parent, const char* name, std::string text, float y, int size, engine::Color color) {
  ui::Text* t = style::MakeTitle(parent, name, std::move(text), {440, 50}, size, color);
  ui::RectTransform::Of(t->GetObject())->Place({0.5f, 1}, {440, 50}, {0, y});
  return t;
}
}  // namespace

void ClassicScenePage::InitClassicPage(int index, int fee, int prize, int online, const std::string& desc) {
  InitPage(index, fee, prize, online, desc);
  // VersusTables is asked for index + 1: page 0 shows the opponent text of entry 1.
  if (_opponentText) _opponentText->SetText(VersusTables::Current().Of(index + 1).OpponentText());
}

// _menuMgr, _matchPage and _backTo are left for the caller to fill; until the first two are set,
// SelectScene refuses every venue.
ClassicScenePageManager* ClassicScenePageManager::Build(Object* canvas) {
  ui::Animator* anim = style::MakeMainPanel(canvas, "Classic_Select");
  Object* panel = anim->GetObject();
  auto* manager = panel->AddComponent<ClassicScenePageManager>();
  ui::Text* heading = style::MakeTitle(panel, "Title", "CLASSIC MATCH", {560, 70});
  ui::RectTransform::Of(heading->GetObject())->Place({0.5f, 1}, {560, 70}, {0, -style::kMoneyBarHeight - 30});

  Object* viewport = ui::CreateUIObject(panel, "Pages");
  ui::RectTransform::Of(viewport)->Place({0.5f, 0.5f}, {kPageWidth, kCardHeight + 20}, {0, 10});
  viewport->AddComponent<ui::RectMask>();
  ui::Image* hit = viewport->AddComponent<ui::Image>();
  // Alpha 0 keeps this image from showing over the panel behind the cards.
  hit->SetColor(engine::Color(0, 0, 0, 0));
  auto* pager = viewport->AddComponent<ui::PageView>();
  Object* row = ui::CreateUIObject(viewport, "Content");
  ui::RectTransform::Of(row)->Place({0.5f, 0.5f}, {kPageWidth, kCardHeight}, {0, 0});
  pager->content = row;
  pager->pageWidth = kPageWidth;
  manager->pageView = pager;

  engine::Ref<ClassicScenePageManager> self(manager);
  // The click handler outlives Build, so it copies self and fn instead of referring to them, and
  // looks the manager up again at each click; if the manager is gone the click does nothing.
  auto button = [&](const char* name, style::ButtonKind kind, const char* label, engine::Vector2 anchor,
                    engine::Vector2 size, engine::Vector2 at, auto fn) {
    ui::Button* b = style::MakeButton(panel, name, kind, label);
    ui::RectTransform::Of(b->GetObject())->Place(anchor, size, at);
    b->onClick.Subscribe([self, fn] {
      if (ClassicScenePageManager* m = self.Get()) fn(*m);
    });
  };
  button("PrevBtn", style::ButtonKind::Secondary, "<", {0.5f, 0.5f}, {70, 90}, {-285, 10},
         [](ClassicScenePageManager& m) { if (m.pageView) m.pageView->Prev(); });
  button("NextBtn", style::ButtonKind::Secondary, ">", {0.5f, 0.5f}, {70, 90}, {285, 10},
         [](ClassicScenePageManager& m) { if (m.pageView) m.pageView->Next(); });
  button("BackBtn", style::ButtonKind::Secondary, "BACK", {0.5f, 0}, {300, 80}, {0, 50},
         [](ClassicScenePageManager& m) { m.BackBtnCallback(); });
  // Needs pageView, which is why it comes after the pager is set up.
  manager->InitPages();
  return manager;
}

void ClassicScenePageManager::InitPages() {
  ui::PageView* pager = pageView.Get();
  // Both Build and Start call this; the flag keeps the second call from adding another set of
  // cards. Without a pager the flag stays false, so a later call can still make them.
  if (!pager || _pagesMade) return;
  _pagesMade = true;
  std::vector<Object*> pages;
  for (int i = 0; i < kVenues; ++i) {
    ui::Image* card = style::MakeCard(pager->content.Get(), engine::Str("Venue", i + 1), {kCardWidth, kCardHeight});
    Object* o = card->GetObject();
    auto* page = o->AddComponent<ClassicScenePage>();
    Object* front = ui::CreateUIObject(o, "Front");
    ui::RectTransform::Of(front)->Stretch();
    Object* back = ui::CreateUIObject(o, "Back");
    ui::RectTransform::Of(back)->Stretch();
    back->SetActive(false);
    page->_frontSide = front;
    page->_backSide = back;
    Line(front, "Venue", engine::Str("VENUE ", i + 1), -30, style::kBodySize, style::kTextDim);
    Line(front, "Name", kVenueNames[i], -80, style::kHeadingSize, style::kText);
    Line(front, "PotLabel", "POT", -170, style::kBodySize, style::kTextDim);
    // The texts made empty here are kept in the page's fields, because their values are known only
    // when Start reads them.
    page->_moneyCountText = Line(front, "Pot", "", -215, style::kHeadingSize, style::kGold);
    Line(front, "FeeLabel", "ENTRY FEE", -290, style::kBodySize, style::kTextDim);
    page->_payText = Line(front, "Fee", "", -335, style::kHeadingSize - 6, style::kText);
    page->_opponentText = Line(front, "Opponent", "", -410, style::kBodySize, style::kAccent);
    page->_onlineText = Line(front, "Online", "", -470, style::kBodySize - 4, style::kTextDim);
    Line(back, "Rules", "THE RULES", -40, style::kHeadingSize - 6, style::kText);
    page->_backDescText = Line(back, "Desc", "", -150, style::kBodySize, style::kTextDim);
    // Replaces the 440 by 50 box that Line gave the text: the description is a whole sentence and
    // needs the height of several lines.
    ui::RectTransform::Of(page->_backDescText->GetObject())->Place({0.5f, 1}, {420, 160}, {0, -180});
    page->_backPrizeText = Line(back, "Pot", "", -330, style::kHeadingSize, style::kGold);
    pages.push_back(o);
  }
  // The order of this list is the venue order, and Start and OnPageChanged count through it to
  // find a card's index.
  pager->InitPageWithList(pages);
}

// pageView must be set by the time the screen is enabled, or page changes go unheard.
void ClassicScenePageManager::OnEnable() {
  if (ui::PageView* pager = pageView.Get())
    Listen(pager->onPageChanged, &ClassicScenePageManager::OnPageChanged);
}

void ClassicScenePageManager::Start() {
  InitPages();
  ui::PageView* pager = pageView.Get();
  if (!pager) return;
  const GlobalData* data = GlobalData::share;
  int i = 0;
  for (const auto& ref : pager->GetPageList()) {
    Object* o = ref.Get();
    ClassicScenePage* page = o ? o->GetComponent<ClassicScenePage>() : nullptr;
    if (page) {
      const int fee = data ? data->GetClassicEntryFee(i) : 0;
      const int prize = data ? data->GetClassicPrize(i) : 0;
      // The number of players online is drawn at random when the screen starts; it is not a
      // measured count.
      const int online = engine::Random::Range(100, 2000);
      page->InitClassicPage(i, fee, prize, online, GetDesc(i));
      // Comes after InitClassicPage so that this wording, with its suffix, is the one that stays.
      if (page->_onlineText) page->_onlineText->SetText(engine::ui::FormatN0(online) + " players online");
      engine::Ref<ClassicScenePageManager> self(this);
      page->AddClickListener([self](int index) {
        if (ClassicScenePageManager* m = self.Get()) m->SelectScene(index);
      });
    }
    // Counts entries without a page component too, so the index stays equal to the position in the
    // list.
    ++i;
  }
  pager->SetPage(0, false);
}

// The match length comes from the venue's data: 60 there gives "in 60 seconds wins". Without
// GlobalData it reads 0.
std::string ClassicScenePageManager::GetDesc(int page) {
  const int seconds = GlobalData::share ? GlobalData::share->GetClassicGameTime(page) : 0;
  return engine::Str("Player who scores the most points in ", seconds, " seconds wins.");
}

void ClassicScenePageManager::OnPageChanged(int page) {
  ui::PageView* pager = pageView.Get();
  if (!pager) return;
  int i = 0;
  for (const auto& ref : pager->GetPageList()) {
    // The increment sits in the test so that the skipped card is counted as well: for page 2,
    // cards 0, 1, 3 and 4 are turned.
    if (i++ == page) continue;
    if (Object* o = ref.Get())
      if (ScenePage* card = o->GetComponent<ScenePage>()) card->TurnToFront();
  }
}

// True means the match page was opened. The checks run before the click sound and the panel
// change, so a refused venue leaves this screen in place.
bool ClassicScenePageManager::SelectScene(int page) {
  PanelManager* manager = _menuMgr.Get();
  ui::Animator* match = _matchPage.Get();
  if (!manager || !match) return false;
  const GlobalData* data = GlobalData::share;
  const int fee = data ? data->GetClassicEntryFee(page) : 0;
  // A fee of 0 or less counts as an unknown venue, which also covers missing GlobalData, since the
  // fee is then 0.
  if (page < 0 || page >= kVenues || fee <= 0) {
    engine::Log::Line(engine::Str("classic: venue page ", page, " is not in the venue table"));
    return false;
  }
  // Coins equal to the fee are enough: at a fee of 500, 500 coins pass and 499 open the shop. The
  // coins are compared here, not deducted.
  if (!data || data->GetUserMoney(MoneyType::Coin) < fee) {
    engine::Log::Line("金币不足，无法入场");
    ShopPanel::Show(ShopPanel::kCoinPage);
    return false;
  }
  manager->ButtonClick();
  manager->OpenPanel(match);
  // The match panel learns its venue only after it has been opened, so what it does on opening
  // cannot count on this index.
  if (ClassicMatchPanel* panel = match->GetObject()->GetComponent<ClassicMatchPanel>()) panel->SetIndex(page);
  return true;
}

void ClassicScenePageManager::BackBtnCallback() {
  PanelManager* manager = _menuMgr.Get();
  if (!manager) return;
  manager->ButtonClick();
  manager->OpenPanel(_backTo.Get());
}

}  // namespace game
