/*
 * Builds the venue cards of the tournament and decides what a chosen card leads to. The base class
 * calls back into MakeCard for a card's widgets and FillCard for its numbers, while SelectScene
 * handles the choice. CSMatchCore supplies the fee and prize, and its `share` pointer tells
 * whether a tournament is already running. Card indexes count from 0 and venue numbers from 1, so
 * the code adds 1 wherever it crosses over.
 */
#include "game/screens/versus/cs_scene_page_manager.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/panels/scene_page.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"
#include "game/screens/shop/shop_panel.h"
#include "game/versus/cs_match_core.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

CSScenePageManager* CSScenePageManager::Build(Object* canvas) {
  ui::Animator* anim = style::MakeMainPanel(canvas, "CS_Select");
  Object* panel = anim->GetObject();
  auto* manager = panel->AddComponent<CSScenePageManager>();
  ui::Text* heading = style::MakeTitle(panel, "Title", engine::Tr("cs_scene_page_manager.tournament"), {560, 70}, style::kHeadingSize, style::kAccent);
  ui::RectTransform::Of(heading->GetObject())->Place({0.5f, 1}, {560, 70}, {0, -style::kMoneyBarHeight - 30});
  manager->BuildPager(panel);
  return manager;
}

ScenePage* CSScenePageManager::MakeCard(int index) {
  ScenePage* page = nullptr;
  // NewCard hands the page back through its second argument, so `page` can be tested only after
  // this call.
  Card card = NewCard(index, page);
  if (!page) return nullptr;
  ui::Image* cup = style::MakeIcon(card.front, "Cup", "cup", 90);
  ui::RectTransform::Of(cup->GetObject())->Place({0.5f, 1}, {90, 90}, {0, -145});
  Line(card.front, "PrizeLabel", engine::Tr("cs_scene_page_manager.champions_prize"), -230, style::kBodySize, style::kTextDim);
  // The texts kept in the page's fields start empty; their values come later, through FillCard and
  // InitPage.
  page->_moneyCountText = Line(card.front, "Prize", "", -275, style::kHeadingSize, style::kGold);
  Line(card.front, "FeeLabel", engine::Tr("cs_scene_page_manager.entry_fee"), -350, style::kBodySize, style::kTextDim);
  page->_payText = Line(card.front, "Fee", "", -395, style::kHeadingSize - 6, style::kText);
  page->_onlineText = Line(card.front, "Online", "", -480, style::kBodySize - 4, style::kTextDim);
  Line(card.back, "Rules", engine::Tr("cs_scene_page_manager.eight_players"), -40, style::kHeadingSize - 6, style::kText);
  page->_backDescText = Line(card.back, "Desc", "", -150, style::kBodySize, style::kTextDim);
  page->_backPrizeText = Line(card.back, "Prize", "", -330, style::kHeadingSize, style::kGold);
  return page;
}

void CSScenePageManager::FillCard(ScenePage& card, int index, int online) {
  // Index 0 is venue 1 in the fee table, while InitPage still gets the index counted from 0.
  const int fee = CSMatchCore::EntryFee(index + 1);
  card.InitPage(index, fee, CSMatchCore::Prize(fee), online, "");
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
    // The chosen page number is ignored on this path: no fee is checked and sceneID stays as it
    // was.
    manager->ButtonClick();
    manager->OpenPanel(match);
    return true;
  }
  const GlobalData* data = GlobalData::share;
  const int fee = CSMatchCore::EntryFee(page + 1);
  // The range test comes before the coin test, since a fee of 0 or less would let any balance
  // pass.
  if (page < 0 || page >= kVenues || fee <= 0) {
    engine::Log::Line(engine::Str("tournament: venue page ", page, " is not in the venue table"));
    return false;
  }
  // Missing player data is treated like too few coins, so the shop opens in that case too.
  if (!data || data->GetUserMoney(MoneyType::Coin) < fee) {
    ShopPanel::Show(ShopPanel::kCoinPage);
    return false;
  }
  // This `manager` hides the panel manager only within the if; the two calls below go to the panel
  // stack again. The venue is stored before the page opens, so whatever runs on opening already
  // finds it: page 2 gives sceneID 3.
  if (GameManager* manager = engine::Share<GameManager>::Need()) manager->sceneID = page + 1;
  manager->ButtonClick();
  manager->OpenPanel(match);
  return true;
}

}  // namespace game
