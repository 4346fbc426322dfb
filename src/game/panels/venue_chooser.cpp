/*
 * Builds a pager of venue cards, fills them and routes their taps. BuildPager lays out the
 * viewport and buttons, stores the pager in pageView and calls InitPages, which has the derived
 * class make each card through MakeCard. Start then has the same class fill those cards through
 * FillCard and connects their clicks to SelectScene. The methods share pageView, so it must be set
 * before cards are made, and _pagesMade, which keeps them from being made twice.
 */
#include "game/panels/venue_chooser.h"

#include "engine/core/messages.h"
#include "game/bridge/game_sdk_manager.h"

#include <cctype>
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
#include "game/panels/scene_page.h"
#include "game/panels/style.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

namespace {
// A page is 80 wider than its card, room that keeps neighbouring cards apart.
constexpr float kCardWidth = 480, kCardHeight = 560, kPageWidth = 560;
}  // namespace

// The table's name in capitals is only the fallback, used when no translation exists under the key
// built from the record's number. A page without a record gives an empty string before any lookup.
std::string VenueChooser::VenueName(int page) {
  const VenueRecord* venue = VenueTable::Current().AtIndex(page);
  if (!venue) return {};
  std::string name = venue->name;
  // The cast to unsigned char matters: std::toupper is undefined for negative values, which bytes
  // outside ASCII can have.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return engine::TrOr(engine::Str("venue.", venue->number, ".name"), name);
}

// The anchor is the middle of the parent's top edge, so `y` is negative to go down: the cards put
// their number at -30 and their name at -80.
ui::Text* VenueChooser::Line(Object* parent, const char* name, std::string text, float y, int size,
                             engine::Color color) {
  ui::Text* t = style::MakeTitle(parent, name, std::move(text), {440, 50}, size, color);
  ui::RectTransform::Of(t->GetObject())->Place({0.5f, 1}, {440, 50}, {0, y});
  return t;
}

void VenueChooser::BuildPager(Object* panel) {
  Object* viewport = ui::CreateUIObject(panel, "Pages");
  ui::RectTransform::Of(viewport)->Place({0.5f, 0.5f}, {kPageWidth, kCardHeight + 20}, {0, 10});
  viewport->AddComponent<ui::RectMask>();
  // Fully transparent, so it draws nothing, yet it covers the whole viewport, including the strips
  // beside a card.
  ui::Image* hit = viewport->AddComponent<ui::Image>();
  hit->SetColor(engine::Color(0, 0, 0, 0));
  auto* pager = viewport->AddComponent<ui::PageView>();
  Object* row = ui::CreateUIObject(viewport, "Content");
  ui::RectTransform::Of(row)->Place({0.5f, 0.5f}, {kPageWidth, kCardHeight}, {0, 0});
  pager->content = row;
  pager->pageWidth = kPageWidth;
  // Must precede InitPages below: both it and NewCardOf reach the pager through this field and
  // give up when it is empty.
  pageView = pager;

  engine::Ref<VenueChooser> self(this);
  // The click handler outlives this call, so it copies `self` and `fn` rather than referring to
  // them. A click after the chooser is gone finds `self` empty and does nothing.
  auto button = [&](const char* name, const std::string& label, engine::Vector2 anchor, engine::Vector2 size,
                    engine::Vector2 at, auto fn) {
    ui::Button* b = style::MakeButton(panel, name, style::ButtonKind::Secondary, label);
    ui::RectTransform::Of(b->GetObject())->Place(anchor, size, at);
    b->onClick.Subscribe([self, fn] {
      if (VenueChooser* c = self.Get()) fn(*c);
    });
  };
  // At -285 and 70 wide it spans -320 to -250: from the edge of the 640 column to 10 short of a
  // centred card, whose side is at -240. NextBtn mirrors it.
  button("PrevBtn", "<", {0.5f, 0.5f}, {70, 90}, {-285, 10},
         [](VenueChooser& c) { if (c.pageView) c.pageView->Prev(); });
  button("NextBtn", ">", {0.5f, 0.5f}, {70, 90}, {285, 10},
         [](VenueChooser& c) { if (c.pageView) c.pageView->Next(); });
  button("BackBtn", engine::Tr("venue_chooser.back"), {0.5f, 0}, {300, 80}, {0, 50}, [](VenueChooser& c) { c.BackBtnCallback(); });
  InitPages();
}

// Without a pager `cardObject` stays null, which NewCard takes as the sign to add no component.
// Pages count from 0 and labels from 1, so page 0 makes "Venue1".
VenueChooser::Card VenueChooser::NewCardOf(int page, Object*& cardObject) {
  ui::PageView* pager = pageView.Get();
  cardObject = nullptr;
  if (!pager) return {};
  ui::Image* card = style::MakeCard(pager->content.Get(), engine::Str("Venue", page + 1), {kCardWidth, kCardHeight});
  Object* o = card->GetObject();
  Card faces;
  faces.front = ui::CreateUIObject(o, "Front");
  ui::RectTransform::Of(faces.front)->Stretch();
  faces.back = ui::CreateUIObject(o, "Back");
  ui::RectTransform::Of(faces.back)->Stretch();
  faces.back->SetActive(false);
  Line(faces.front, "Venue", engine::Str(engine::Tr("venue_chooser.venue"), page + 1), -30, style::kBodySize, style::kTextDim);
  Line(faces.front, "Name", VenueName(page), -80, style::kHeadingSize, style::kText);
  cardObject = o;
  return faces;
}

// The flag is set only once a pager exists, so a call that came too early leaves the work to a
// later one. After that, further calls return at once instead of adding a second set of cards.
void VenueChooser::InitPages() {
  ui::PageView* pager = pageView.Get();
  if (!pager || _pagesMade) return;
  _pagesMade = true;
  std::vector<Object*> pages;
  for (int i = 0; i < kVenues; ++i)
    if (ScenePage* page = MakeCard(i)) pages.push_back(page->GetObject());
  pager->InitPageWithList(pages);
}

// Subscribes only if pageView is already set when the chooser is enabled.
void VenueChooser::OnEnable() {
  if (ui::PageView* pager = pageView.Get()) Listen(pager->onPageChanged, &VenueChooser::OnPageChanged);
}

void VenueChooser::Start() {
  InitPages();
  ui::PageView* pager = pageView.Get();
  if (!pager) return;
  int i = 0;
  for (const auto& ref : pager->GetPageList()) {
    Object* o = ref.Get();
    ScenePage* page = o ? o->GetComponent<ScenePage>() : nullptr;
    if (page) {
      // Drawn whatever the host, so a run and its replay draw alike; the server's count, where
      // it has answered, is what the card shows.
      int online = engine::Random::Range(100, 2000);
      // -1 stands for no manager, and a negative count keeps the random number. A count of 0 is an
      // answer and replaces it.
      if (const int counted = GameSDKManager::share ? GameSDKManager::share->OnlinePlayers() : -1; counted >= 0) online = counted;
      FillCard(*page, i, online);
      // Set after FillCard, so this text replaces anything FillCard wrote there.
      if (page->_onlineText) page->_onlineText->SetText(engine::TrN("venue_chooser.online", online));
      engine::Ref<VenueChooser> self(this);
      page->AddClickListener([self](int index) {
        if (VenueChooser* c = self.Get()) c->SelectScene(index);
      });
    }
    // Counts entries without a ScenePage too, so `i` stays the position in the page list.
    ++i;
  }
  pager->SetPage(0, false);
}

void VenueChooser::OnPageChanged(int page) {
  ui::PageView* pager = pageView.Get();
  if (!pager) return;
  int i = 0;
  for (const auto& ref : pager->GetPageList()) {
    // The increment happens in the test, so skipped and empty entries still count. With five cards
    // and page 2, cards 0, 1, 3 and 4 turn.
    if (i++ == page) continue;
    if (Object* o = ref.Get())
      if (ScenePage* card = o->GetComponent<ScenePage>()) card->TurnToFront();
  }
}

void VenueChooser::BackBtnCallback() {
  PanelManager* manager = _menuMgr.Get();
  if (!manager) return;
  manager->ButtonClick();
  manager->OpenPanel(_backTo.Get());
}

}  // namespace game
