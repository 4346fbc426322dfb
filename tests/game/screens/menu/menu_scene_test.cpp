// The menu scene played through its widgets: which menu opens, every entry of the main menu,
// the settings over it, and the back key.
#include "game/screens/menu/menu_scene_core.h"
#include "engine/core/messages.h"

#include "engine/input/input.h"
#include "engine/ui/animator.h"
#include "engine/ui/text.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/economy/energy_assistant.h"
#include "game/economy/reward_core.h"
#include "game/flow/game_scene_manager.h"
#include "game/flow/main_menu_manager.h"
#include "game/panels/panel_manager.h"
#include "game/player/global_data.h"
#include "game/screens/dialogs/coming_panel.h"
#include "game/screens/screens_fixture.h"
#include "game/screens/social/facebook_dialog.h"
#include "game/screens/social/google_dialog.h"
#include "game/screens/social/leaderboard_panel.h"

namespace {
using game::MenuType;
using screens_test::ScreensTest;

using MenuSceneTest = ScreensTest;

// One engine run serves all the rows, so each menu is reached from the one before it. SinglePalyer
// expects the same panel as Main and comes right after ClassicSelect, so a panel left open by the
// previous row cannot pass for it.
TEST_F(MenuSceneTest, EachMenuTypeOpensItsMenu) {
  const struct {
    MenuType type;
    const char* panel;
  } cases[] = {{MenuType::Main, "MainMenu"},
               {MenuType::Missions, "Missions"},
               {MenuType::CSMath, "CS_Match"},
               {MenuType::ClassicSelect, "Classic_Select"},
               {MenuType::SinglePalyer, "MainMenu"}};
  Open("StartScene");
  // Drops what the host recorded while the start scene opened, so that the banner count at the end
  // covers the five menu visits alone.
  host->requests.clear();
  for (const auto& c : cases) {
    game::GameSceneManager::share->GotoMainMenuScene(c.type);
    ui.Step(30);
    ASSERT_EQ(Active(), "MenuScene");
    // Looked up again in each pass, because the pointer belongs to the scene that is active now
    // and must not be carried over a scene change.
    auto* manager = engine.Scenes().ActiveScene()->FindComponent<game::PanelManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->OpenPanelNow(), nullptr);
    // The type is printed as a number because two rows share the name "MainMenu", and the panel
    // name alone would not tell which one failed.
    EXPECT_EQ(manager->OpenPanelNow()->GetObject()->Name(), c.panel) << static_cast<int>(c.type);
    EXPECT_TRUE(Shown(std::string("Canvas/") + c.panel));
  }
  // The menus' music and the banner each time the menu scene shows.
  EXPECT_EQ(host->Count("showBanner", {true}), 5);
}

// The offer needs three things together: a plain entry (-1, -1), a video, and watches left for
// today. The first row has them all, and each later journey row takes one away; the last row shows
// that the main menu does not offer it even with a video there.
TEST_F(MenuSceneTest, TheJourneyEnteredPlainlyOffersTheRewardCenterWhileAVideoIsThere) {
  const struct {
    const char* what;
    int from, to;  // -2: the main menu, not the journey
    bool video, allUsed, offered;
  } cases[] = {{"plainly, a video there", -1, -1, true, false, true},
               {"after passing level 5", 5, -1, true, false, false},
               {"from the tutorial", 0, -1, true, false, false},
               {"no video", -1, -1, false, false, false},
               {"today's videos used up", -1, -1, true, true, false},
               {"the main menu", -2, -2, true, false, false}};
  Open("StartScene");
  for (const auto& c : cases) {
    game::RewardCore* keeper = game::RewardCore::share;
    ASSERT_NE(keeper, nullptr);
    // Both counters are written in every row, to 0 or to the maximum, since the previous row's
    // values would otherwise carry over: the used-up row is followed by one that needs them back
    // at 0. This comes before the scene change, whose result is what the row checks.
    keeper->SetCoinVideoTimes(c.allUsed ? keeper->coinVideoMaxTimes : 0);
    keeper->SetCashVideoTimes(c.allUsed ? keeper->cashVideoMaxTimes : 0);
    // The answer travels as text, and its case matters: the shop test sends "True" and expects the
    // offers to close.
    game::GameSDKManager::share->OnMessageCheckVideo(c.video ? "true" : "false");
    // -2 is only this table's marker and is never passed on as a level number.
    if (c.from == -2) game::GameSceneManager::share->GotoMainMenuScene(MenuType::Main);
    else game::GameSceneManager::share->GotoLevelScene(c.from, c.to);
    ui.Step(30);
    ASSERT_EQ(Active(), "MenuScene") << c.what;
    EXPECT_EQ(Shown("Canvas/RewardCenter"), c.offered) << c.what;
    EXPECT_EQ(Shown("Canvas/Journey"), c.from != -2) << c.what;
  }
}

TEST_F(MenuSceneTest, ALevelStartedWithNoEnergyOpensTheEnergyShopAndSpendsNothing) {
  Open("StartScene");
  game::GameSceneManager::share->GotoLevelScene(-1, -1);
  ui.Step(30);
  ASSERT_EQ(Active(), "MenuScene");
  game::EnergyAssistant* energy = game::EnergyAssistant::share;
  ASSERT_NE(energy, nullptr);
  // Adding the negated count empties the store whatever it held: with 10 in stock it adds -10.
  energy->AddEnergy(-energy->EnergyCount());  // spent: the refill timer starts, as in play
  ASSERT_EQ(energy->EnergyCount(), 0);
  ASSERT_TRUE(ui.Tap("Canvas/Journey/Map/Page/Level1")) << ui.LastError();
  ui.Step(60);
  ASSERT_TRUE(ui.Tap("Canvas/Journey/LevelStart/Frame/PlayBtn")) << ui.LastError();
  ui.Step(60);
  EXPECT_TRUE(Shown("Canvas/Shop/Column/Panel_Energy"));
  // Still exactly 0: the refused start must not take the count below zero either.
  EXPECT_EQ(energy->EnergyCount(), 0);
  EXPECT_EQ(Active(), "MenuScene");
  EXPECT_TRUE(Shown("Canvas/Journey/LevelStart/Frame/PlayBtn")) << "the level waits under the shop";
}

TEST_F(MenuSceneTest, EveryEntryOfTheMainMenuOpensItsScreenAndComesBack) {
  Open("MenuScene", 30);
  const struct {
    const char* button;
    const char* panel;
    const char* title;
    bool coming;
  } entries[] = {{"SinglePlayerBtn", "SinglePlayer", "SINGLE PLAYER", false},
                 {"MissionsBtn", "Missions", "MISSIONS", false},
                 {"ClassicBtn", "Classic_Select", "CLASSIC MATCH", false},
                 {"TournamentBtn", "CS_Select", "TOURNAMENT", false}};
  // Each pass starts and ends on the main menu, so the next button can be tapped; an entry that
  // failed to come back would make the following tap fail.
  for (const auto& e : entries) {
    const std::string panel = std::string("Canvas/") + e.panel;
    ASSERT_TRUE(ui.Tap(std::string("Canvas/MainMenu/") + e.button)) << ui.LastError();
    ui.Step(30);
    EXPECT_TRUE(Shown(panel)) << e.panel;
    EXPECT_FALSE(Shown("Canvas/MainMenu")) << "the main menu closed under " << e.panel;
    EXPECT_EQ(engine::ui::UiDriver::Find(panel + "/Title")->GetComponent<engine::ui::Text>()->GetText(), e.title);
    if (e.coming) {
      engine::Object* coming = engine::ui::UiDriver::Find(panel + "/Body/Coming");
      ASSERT_NE(coming, nullptr) << e.panel;
      EXPECT_EQ(coming->GetComponent<engine::ui::Text>()->GetText(), engine::Tr(game::ComingPanel::kComing));
    }
    ASSERT_TRUE(ui.Tap(panel + "/BackBtn")) << ui.LastError();
    ui.Step(30);
    EXPECT_TRUE(Shown("Canvas/MainMenu"));
    EXPECT_FALSE(Shown(panel));
  }

  // The settings open over the menu, which stays.
  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/SettingBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_TRUE(Shown("Canvas/SettingPanel"));
  EXPECT_TRUE(Shown("Canvas/MainMenu"));
  ASSERT_TRUE(ui.Tap("Canvas/SettingPanel/Frame/CloseBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_FALSE(Shown("Canvas/SettingPanel"));

  // The request must reach the host during the tap itself, as the count is read with no further
  // step.
  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/RankBtn")) << ui.LastError();
  EXPECT_EQ(host->Count("googleLB"), 1);
  EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(MenuSceneTest, TheLeaderboardShowsTheRecordsAndLeadsToGoogleAndFacebook) {
  Open("MenuScene", 30);
  // The records are stored before the board opens. 1234 is expected as "1,234" in the ARCADE row,
  // while the row with no record shows "0".
  game::GlobalData::share->SingleRecordFlush(game::SingleType::ARCADE, 1234);
  // The board shows one less than the current level: with level 4 current, the journey value reads
  // "3".
  game::GlobalData::share->SetCurrentJourneyLevel(4);
  const auto text = [](const std::string& path) {
    engine::Object* o = engine::ui::UiDriver::Find(path);
    auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->GetText() : std::string("<none>");
  };
  // Counts the message dialogs directly under the canvas. A destroyed one can still be listed
  // among the children, so it is left out.
  const auto messages = [] {
    int n = 0;
    if (engine::Object* canvas = engine::ui::UiDriver::Find("Canvas"))
      for (engine::Object* child : canvas->Children()) n += child->Name() == "MessageDialog" && !child->IsDestroyed();
    return n;
  };
  ASSERT_TRUE(ui.Tap("Canvas/MainMenu/RankBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_EQ(host->Count("googleLB"), 1) << "the host's own board is asked for as well";
  ASSERT_TRUE(Shown("Canvas/Leaderboard"));
  EXPECT_EQ(text("Canvas/Leaderboard/Frame/Record1/Value"), "1,234");
  EXPECT_EQ(text("Canvas/Leaderboard/Frame/Record0/Value"), "0");
  EXPECT_EQ(text("Canvas/Leaderboard/Frame/Journey/Value"), "3");
  EXPECT_EQ(text("Canvas/Leaderboard/Frame/FriendsText"), game::LeaderboardPanel::FriendsText(false));

  // The dialogs on the desktop's host: they say the service is not here, and a tap says so too.
  struct Case {
    const char* dialog;
    const char* opener;
    std::vector<std::pair<const char*, const char*>> buttons;  // widget, host method
    // The expected text comes from the dialog's own function, so rewording it does not break the
    // test. As the later checks show, the first argument is whether the host has the service and
    // the second whether the player is logged in.
    std::string status;
  };
  const Case cases[] = {
      {"GoogleDialog", "GoogleBtn",
       {{"LoginBtn", "googleLogin"}, {"LikeBtn", "googleLike"}, {"ShareBtn", "googleShare"}, {"RankBtn", "googleLB"}},
       game::GoogleDialog::StatusText(false, false)},
      {"FacebookDialog", "FacebookBtn",
       {{"LoginBtn", "facebookLogin"}, {"LikeBtn", "facebookLike"}, {"ShareBtn", "facebookShare"}},
       game::FacebookDialog::StatusText(false, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    const std::string dialog = std::string("Canvas/") + c.dialog;
    ASSERT_TRUE(ui.Tap(std::string("Canvas/Leaderboard/Frame/") + c.opener)) << ui.LastError();
    ui.Step(2);
    ASSERT_TRUE(Shown(dialog));
    EXPECT_EQ(text(dialog + "/Frame/Status"), c.status);
    for (const auto& [button, method] : c.buttons) {
      // Compared with the counts just before the tap, not with fixed numbers: googleLB already
      // stands at 1 from opening the board, so the dialog's RankBtn takes it to 2.
      const int before = host->Count(method), shown = messages();
      ASSERT_TRUE(ui.Tap(dialog + "/Frame/" + button)) << ui.LastError();
      EXPECT_EQ(host->Count(method), before + 1) << button;
      EXPECT_EQ(messages(), shown + 1) << button << " did nothing visible on a host without the service";
      // Without this wait an old message could vanish between the two readings of the next button
      // and hide the new one.
      ui.Step(200);  // the message goes by itself
    }
    ASSERT_TRUE(ui.Tap(dialog + "/Frame/CloseBtn")) << ui.LastError();
    ui.Step(2);
    EXPECT_FALSE(Shown(dialog));
  }
  EXPECT_EQ(host->Count("facebookGetScore"), 1) << "the Facebook dialog asks for the friends' scores as it shows";

  // On a phone's host: no message, and the status follows the log-in answer.
  host->served = {"googleLogin", "googleLike"};
  ASSERT_TRUE(ui.Tap("Canvas/Leaderboard/Frame/GoogleBtn")) << ui.LastError();
  ui.Step(2);
  EXPECT_EQ(text("Canvas/GoogleDialog/Frame/Status"), game::GoogleDialog::StatusText(true, false));
  const int shown = messages();
  ASSERT_TRUE(ui.Tap("Canvas/GoogleDialog/Frame/LikeBtn")) << ui.LastError();
  EXPECT_EQ(messages(), shown);
  // Delivered by name, the way a host answers. The status is read with no step in between, so the
  // open dialog has to update its text within this call.
  game::GameSDKManager::share->OnMessage("OnMessageGoogleLogin", "true");
  EXPECT_EQ(text("Canvas/GoogleDialog/Frame/Status"), game::GoogleDialog::StatusText(true, true));
  ASSERT_TRUE(ui.Tap("Canvas/GoogleDialog/Frame/CloseBtn")) << ui.LastError();
  ASSERT_TRUE(ui.Tap("Canvas/Leaderboard/Frame/CloseBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_FALSE(Shown("Canvas/Leaderboard"));
  EXPECT_TRUE(Shown("Canvas/MainMenu"));
}

TEST_F(MenuSceneTest, TheJourneysLeaderboardShowsTheRecordsAndBackLeavesForTheStartScreen) {
  Open("StartScene");
  game::GameSceneManager::share->GotoLevelScene(-1, -1);
  ui.Step(30);
  ASSERT_TRUE(Shown("Canvas/Journey"));
  ASSERT_TRUE(ui.Tap("Canvas/Journey/RankBtn")) << ui.LastError();
  ui.Step(30);
  EXPECT_EQ(host->Count("googleLB"), 1);
  EXPECT_TRUE(Shown("Canvas/Leaderboard"));
  EXPECT_TRUE(Shown("Canvas/Journey")) << "the records open over the map";
  ASSERT_TRUE(ui.Tap("Canvas/Leaderboard/Frame/CloseBtn")) << ui.LastError();
  ui.Step(30);
  ASSERT_TRUE(ui.Tap("Canvas/Journey/BackBtn")) << ui.LastError();
  // Leaving goes through a scene change of no fixed length, so the test polls for up to 600 frames
  // and, on failure, prints the scene it was left in.
  EXPECT_TRUE(ui.StepUntil([&] { return Active() == "StartScene"; }, 600)) << "BACK went to " << Active();
}

TEST_F(MenuSceneTest, TheBackKeyAsksTheHostToLeave) {
  Open("MenuScene", 5);
  // The scripted press is only seen once frames run. Two are stepped and one exitGame is expected,
  // so a single press must not ask again on the second frame.
  script.PressKey(engine::Key::Back);
  ui.Step(2);
  EXPECT_EQ(host->Count("exitGame"), 1);
  EXPECT_TRUE(engine.QuitRequested()) << "the desktop host ends the run";
}

}  // namespace

namespace {
// The development tour opens every screen and dialog and ends on the loading screen.
TEST_F(MenuSceneTest, TheScreensTourReachesEveryScreen) {
  // The log is shared by the whole process, so step lines from an earlier run would be added to
  // the count below.
  engine::Log::ClearTail();
  Open("screens-tour");
  int steps = 0;
  // The limit allows 90 frames for each of the 14 steps plus 30 spare: 14 * 90 + 30 = 1290.
  ASSERT_TRUE(ui.StepUntil([&] { return Active() == "LoadingScene"; }, 14 * 90 + 30));
  // rfind with position 0 can match only at the start of the line, so a line that merely mentions
  // the prefix further on is not counted. The tail must still hold all 14 step lines when the tour
  // ends.
  for (const auto& line : engine::Log::Tail()) steps += line.rfind("screens-tour: ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(steps, 14);
}
}  // namespace
