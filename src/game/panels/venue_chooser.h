#pragma once
// VenueChooser: the five venue cards of a match chooser (the classic match's and the
// tournament's), in a PageView that drags and snaps, with buttons to the previous and the next
// venue and BACK. The chooser makes the pager and the cards' two faces; each kind of match fills
// a card's faces with its own lines, gives its amounts and decides what choosing a venue does.
//
// Every time the chooser starts, each card is filled afresh (the amounts may have changed and
// the players online are drawn anew) and the first card shows; turning to a card turns every
// other card back to its front.
#include <string>

#include "engine/math/color.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/animator.h"
#include "game/common/venues/venue_table.h"

namespace engine::ui {
class PageView;
class Text;
}  // namespace engine::ui

namespace game {

class PanelManager;
class ScenePage;

class VenueChooser : public engine::Component {
 public:
  static constexpr int kVenues = VenueTable::kVenues;

  // ---- scene data ----
  engine::Ref<engine::ui::PageView> pageView;
  engine::Ref<PanelManager> _menuMgr;
  /// The page a chosen venue opens.
  engine::Ref<engine::ui::Animator> _matchPage;
  engine::Ref<engine::ui::Animator> _backTo;

  void OnEnable() override;
  void Start() override;

  /// Turns every card but `page` to its front.
  void OnPageChanged(int page);
  /// A venue page chosen. True when the page it leads to opened.
  virtual bool SelectScene(int page) = 0;
  void BackBtnCallback();

  /// The venue's name in capitals, "SCHOOL GYM" for venue page 0, and so on; "" outside the five.
  static std::string VenueName(int page);

 protected:
  /// The two faces of a new card, its ScenePage-derived component already added.
  struct Card {
    engine::Object* front = nullptr;
    engine::Object* back = nullptr;
  };

  /// Makes the pager and its three buttons on `panel`, then the cards.
  void BuildPager(engine::Object* panel);
  /// Makes the card of venue page `page` with `page` as its component (added by the caller's
  /// MakeCard through NewCard), with the venue's number and name on its front.
  template <class Page>
  Card NewCard(int page, Page*& out);
  /// One centred line of a card's face, `y` down from the top.
  static engine::ui::Text* Line(engine::Object* parent, const char* name, std::string text, float y, int size,
                                engine::Color color);

  /// Makes venue page `page`'s card and returns its page component.
  virtual ScenePage* MakeCard(int page) = 0;
  /// Fills venue page `page`'s card with this match's amounts.
  virtual void FillCard(ScenePage& card, int page, int online) = 0;

 private:
  Card NewCardOf(int page, engine::Object*& cardObject);
  void InitPages();
  bool _pagesMade = false;
};

template <class Page>
VenueChooser::Card VenueChooser::NewCard(int page, Page*& out) {
  engine::Object* o = nullptr;
  Card card = NewCardOf(page, o);
  out = o ? o->template AddComponent<Page>() : nullptr;
  if (out) {
    out->_frontSide = card.front;
    out->_backSide = card.back;
  }
  return card;
}

}  // namespace game
