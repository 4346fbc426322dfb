// "screens-tour": the menu scene showing each of its screens and dialogs in turn, 1.5 s each,
// for pictures and a look at every screen without playing to it. Each step logs its name:
//
//   0 main menu      1 single player   2 missions       3 classic match   4 tournament
//   5 ball store     6 shop            7 reward center  8 settings        9 confirm dialog
//   10 text dialog   11 message        12 rate dialog   13 the loading screen (for "S1")
//
//   hoopflick --headless --scene screens-tour --screenshot shop.png --at 10
#include <string>

#include "engine/core/component.h"

#include "engine/core/messages.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "game/flow/game_scene_manager.h"
#include "game/panels/panel_manager.h"
#include "game/scenes/menu_scene.h"
#include "game/screens/dialogs/confirm_dialog.h"
#include "game/screens/dialogs/message_dialog.h"
#include "game/screens/dialogs/rate_dialog.h"
#include "game/screens/dialogs/text_dialog_panel.h"
#include "game/screens/menu/main_menu_panel.h"
#include "game/screens/shop/shop_panel.h"

namespace game {
namespace {
namespace ui = engine::ui;

// Runs on the canvas object. BuildTour sets the three references, and Start launches one coroutine
// that walks through the whole tour, so they must be set before Start runs.
class ScreensTour : public engine::Component {
 public:
  engine::Ref<PanelManager> menus;
  engine::Ref<MainMenuPanel> mainMenu;
  engine::Ref<RateDialog> rate;
  void Start() override { StartRoutine(Tour()); }

 private:
  // Each co_await gives control back to the engine for kStep seconds while the current screen
  // stays up. mainMenu and menus are used without a test, so both must refer to live components.
  engine::Routine Tour() {
    static constexpr float kStep = 1.5f;
    engine::Object* canvas = GetObject();
    MainMenuPanel* main = mainMenu.Get();
    ui::Animator* mainAnim = main->GetObject()->GetComponent<ui::Animator>();
    // Runs parallel to names: index i picks the panel and its log line. The loop tests i against
    // 4, 5 and 6, so reordering one array means changing the other and those tests.
    const engine::Ref<ui::Animator> panels[] = {main->_singlePlayerPanel, main->_missionsPanel,
                                               main->_classicPanel,       main->_tournamentPanel,
                                               main->_ballStorePanel,     main->_shopPanel,
                                               main->_rewardCenterPanel};
    const char* names[] = {"single player", "missions", "classic match", "tournament",
                           "ball store",    "shop",     "reward center"};
    engine::Log::Line("screens-tour: main menu");
    co_await engine::WaitForSeconds(kStep);
    // Pass i starts about 1.5 x (i + 1) s into the tour. The shop, i = 5, is up from 9.0 to 10.5
    // s, which is why a picture at 10 s shows it.
    for (int i = 0; i < 7; ++i) {
      engine::Log::Line(engine::Str("screens-tour: ", names[i]));
      // The ball store and the shop are pages of the shop overlay; the reward center a dialog.
      ShopPanel* shop = main->_shop.Get() ? main->_shop.Get()->GetComponent<ShopPanel>() : nullptr;
      engine::Object* rewards = main->_rewardCenter.Get();
      if (i == 4 && shop) {
        // The overlay is activated before its page is opened and stays active through the next
        // pass, which only switches the page.
        shop->GetObject()->SetActive(true);
        shop->OpenPanel(ShopPanel::kBallPage);
      } else if (i == 5 && shop) {
        shop->OpenPanel(ShopPanel::kMainPage);
      } else if (i == 6 && rewards) {
        // Hides the overlay left from the two shop passes. Those bypassed the panel manager, whose
        // last request was the tournament panel, so the main menu is asked for again behind the
        // dialog.
        if (shop) shop->GetObject()->SetActive(false);
        menus->OpenPanel(mainAnim);
        rewards->SetActive(true);
      } else {
        // Passes 0 to 3 come here, and also 4 to 6 when the shop or the reward center is absent.
        menus->OpenPanel(panels[i].Get());
      }
      co_await engine::WaitForSeconds(kStep);
      if (i == 6 && rewards) rewards->SetActive(false);
    }
    menus->OpenPanel(mainAnim);
    engine::Log::Line("screens-tour: settings");
    // Closed below as the current sub-panel, not by pointer, so no other sub-panel may be opened
    // in between.
    menus->OpenSubPanel(main->_settingPanel.Get());
    co_await engine::WaitForSeconds(kStep);
    menus->CloseCurrentSubPanel();

    engine::Log::Line("screens-tour: confirm dialog");
    ConfirmDialog* confirm = ConfirmDialog::Create(
        canvas, engine::TrF("task_panel.skip_confirm", {"300"}));
    co_await engine::WaitForSeconds(kStep);
    // The dialog is only deactivated, so its object stays under the canvas.
    if (confirm) confirm->GetObject()->SetActive(false);

    engine::Log::Line("screens-tour: text dialog");
    TextDialogPanel* text = TextDialogPanel::Create(
        canvas, engine::Tr("cs_match_core.congratulations_you_will_move_on"));
    co_await engine::WaitForSeconds(kStep);
    if (text) text->GetObject()->SetActive(false);

    engine::Log::Line("screens-tour: message");
    // No pointer is kept: the tour does not close the message itself and moves on after the usual
    // wait.
    MessageDialog::Create(canvas, engine::Tr("classic_scene_page_manager.not_enough_coins"));
    co_await engine::WaitForSeconds(kStep);

    engine::Log::Line("screens-tour: rate dialog");
    // BuildTour made this dialog in advance, so the step just switches it on. The reference is
    // read again after the wait, because the object could have gone meanwhile.
    if (RateDialog* r = rate.Get()) r->GetObject()->SetActive(true);
    co_await engine::WaitForSeconds(kStep);
    if (RateDialog* r = rate.Get()) r->GetObject()->SetActive(false);

    engine::Log::Line("screens-tour: loading screen");
    // The last step has no wait after it: the coroutine ends once loading is requested.
    if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->Loading("S1");
  }
};

void BuildTour(engine::Scene& scene) {
  // Must come first: the lookups below search for objects and components that this call creates.
  BuildMenuScene(scene);
  engine::Object* canvas = scene.Find("Canvas");
  auto* tour = canvas->AddComponent<ScreensTour>();
  tour->menus = scene.FindComponent<PanelManager>(true);
  tour->mainMenu = scene.FindComponent<MainMenuPanel>(true);
  tour->rate = RateDialog::Build(canvas);
}

}  // namespace

HF_REGISTER_SCENE("screens-tour", BuildTour);

}  // namespace game
