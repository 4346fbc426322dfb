/*
 * Builds the classic venue cards, fills them and decides whether a chosen venue may open
 * matchmaking. The paging comes from VenueChooser; this class supplies the cards through MakeCard
 * and FillCard and the choice through SelectScene. Pages count from 0 while venues count from 1,
 * so lookups by venue add 1 and those through GlobalData take the page as it is.
 */
#include "game/screens/versus/classic_scene_page_manager.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"
#include "game/screens/shop/shop_panel.h"
#include "game/screens/versus/classic_match_panel.h"
#include "game/versus/classic_model_controller.h"
#include "game/common/venues/venue_table.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

// InitPage fills the lines shared with the other cards; the opponent line is added here, for venue
// index + 1.
void ClassicScenePage::InitClassicPage(int index, int fee, int prize, int online, const std::string& desc) {
  InitPage(index, fee, prize, online, desc);
  if (_opponentText) _opponentText->SetText(VenueTable::Current().Of(index + 1).OpponentText());
}

ClassicScenePageManager* ClassicScenePageManager::Build(Object* canvas) {
  ui::Animator* anim = style::MakeMainPanel(canvas, "Classic_Select");
  Object* panel = anim->GetObject();
  auto* manager = panel->AddComponent<ClassicScenePageManager>();
  ui::Text* heading = style::MakeTitle(panel, "Title", engine::Tr("classic_scene_page_manager.classic_match"), {560, 70});
  ui::RectTransform::Of(heading->GetObject())->Place({0.5f, 1}, {560, 70}, {0, -style::kMoneyBarHeight - 30});
  manager->BuildPager(panel);
  return manager;
}

ScenePage* ClassicScenePageManager::MakeCard(int index) {
  ClassicScenePage* page = nullptr;
  // NewCard sets page through the reference, which is why it is tested only afterwards.
  Card card = NewCard(index, page);
  if (!page) return nullptr;
  Line(card.front, "PotLabel", engine::Tr("classic_scene_page_manager.pot"), -170, style::kBodySize, style::kTextDim);
  // The lines made with empty text are kept in the page's fields, to be filled later through
  // FillCard.
  page->_moneyCountText = Line(card.front, "Pot", "", -215, style::kHeadingSize, style::kGold);
  Line(card.front, "FeeLabel", engine::Tr("classic_scene_page_manager.entry_fee"), -290, style::kBodySize, style::kTextDim);
  page->_payText = Line(card.front, "Fee", "", -335, style::kHeadingSize - 6, style::kText);
  page->_opponentText = Line(card.front, "Opponent", "", -410, style::kBodySize, style::kAccent);
  page->_onlineText = Line(card.front, "Online", "", -470, style::kBodySize - 4, style::kTextDim);
  Line(card.back, "Rules", engine::Tr("classic_scene_page_manager.the_rules"), -40, style::kHeadingSize - 6, style::kText);
  page->_backDescText = Line(card.back, "Desc", "", -150, style::kBodySize, style::kTextDim);
  ui::RectTransform::Of(page->_backDescText->GetObject())->Place({0.5f, 1}, {420, 160}, {0, -180});
  page->_backPrizeText = Line(card.back, "Pot", "", -330, style::kHeadingSize, style::kGold);
  return page;
}

void ClassicScenePageManager::FillCard(ScenePage& card, int index, int online) {
  const int fee = ClassicModelController::EntryFee(index + 1);
  const int prize = ClassicModelController::Pot(index + 1);
  // A card of another type still gets its shared lines, just no opponent line.
  if (auto* classic = dynamic_cast<ClassicScenePage*>(&card))
    classic->InitClassicPage(index, fee, prize, online, GetDesc(index));
  else
    card.InitPage(index, fee, prize, online, GetDesc(index));
}

// Without GlobalData the text is still built, with 0 seconds.
std::string ClassicScenePageManager::GetDesc(int page) {
  const int seconds = GlobalData::share ? GlobalData::share->GetClassicGameTime(page) : 0;
  return engine::Str(engine::Tr("classic_scene_page_manager.player_who_scores_the_most"), seconds, engine::Tr("classic_scene_page_manager.seconds_wins"));
}

bool ClassicScenePageManager::SelectScene(int page) {
  PanelManager* manager = _menuMgr.Get();
  ui::Animator* match = _matchPage.Get();
  if (!manager || !match) return false;
  const GlobalData* data = GlobalData::share;
  // Missing data gives a fee of 0, which the next test refuses together with pages outside the
  // table.
  const int fee = data ? data->GetClassicEntryFee(page) : 0;
  if (page < 0 || page >= kVenues || fee <= 0) {
    engine::Log::Line(engine::Str("classic: venue page ", page, " is not in the venue table"));
    return false;
  }
  // Only a check: the coins are taken at the end of matchmaking, which checks them again. With a
  // fee of 500, 500 coins pass and 499 open the shop.
  if (!data || data->GetUserMoney(MoneyType::Coin) < fee) {
    engine::Log::Line("金币不足，无法入场");
    ShopPanel::Show(ShopPanel::kCoinPage);
    return false;
  }
  manager->ButtonClick();
  manager->OpenPanel(match);
  // The panel is opened first, then SetIndex resets it and starts the search for this page.
  if (ClassicMatchPanel* panel = match->GetObject()->GetComponent<ClassicMatchPanel>()) panel->SetIndex(page);
  return true;
}

}  // namespace game
