// The tournament's screens played through the real UI: the venue's coin check, the search and
// the fee, the bracket on every visit with its message and its payment, and a tie in the match
// scene from the set announcement to the result and back to the bracket.
#include <gtest/gtest.h>

#include "../screens/screens_fixture.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/saves/settings_keys.h"
#include "game/match/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/player/global_data.h"
#include "game/screens/shop/shop_panel.h"
#include "game/screens/versus/cs_game_over_layer.h"
#include "game/screens/versus/cs_match_start.h"
#include "game/screens/versus/cs_math_layer.h"
#include "game/screens/versus/cs_scene_page_manager.h"
#include "game/shot/shoot_ai.h"
#include "game/versus/championships_controller.h"
#include "game/versus/cs_match_core.h"
#include "game/common/venues/venue_table.h"

namespace {

using game::CSMatchCore;
using game::CSStatus;
using screens_test::ScreensTest;

struct TournamentScreens : ScreensTest {
  game::CSScenePageManager* venues = nullptr;

  void SetUp() override {
    ScreensTest::SetUp();
    Open("MenuScene", 30);
    ASSERT_TRUE(ui.Tap("Canvas/MainMenu/TournamentBtn")) << ui.LastError();
    ui.Step(30);
    engine::Object* o = engine::ui::UiDriver::Find("Canvas/CS_Select");
    ASSERT_TRUE(o && Shown("Canvas/CS_Select"));
    venues = o->GetComponent<game::CSScenePageManager>();
    ASSERT_NE(venues, nullptr);
  }
  static int Fee() { return game::GlobalData::share->GetTouramentEntryFee(0); }
  static int Coins() { return game::GlobalData::share->GetUserMoney(game::MoneyType::Coin); }
  static void SetCoins(int n) { game::keys::CoinCount.SetInt(n); }
  void Seconds(double s) { ui.Step(static_cast<int>(s * 60 + 0.5)); }
  static std::string Text(const std::string& path) {
    engine::Object* o = engine::ui::UiDriver::Find(path);
    auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->GetText() : "<none>";
  }
  static std::string Message() {
    auto* bracket = engine::ui::UiDriver::Find("Canvas/CS_Match/Bracket")->GetComponent<game::CSMathLayer>();
    return bracket->Dialog() && bracket->Dialog()->_tipsText ? bracket->Dialog()->_tipsText->GetText() : "<no dialog>";
  }
  /// A tournament at its draw with the fee paid, as the search leaves it.
  CSMatchCore* Drawn() {
    SetCoins(Fee());
    EXPECT_TRUE(venues->SelectScene(0));
    Seconds(3.3);
    return CSMatchCore::share;
  }
  /// Leaves the tournament page for the venues and comes back, as a return from a tie does.
  void Revisit() {
    venues->_menuMgr->OpenPanel(venues->GetObject()->GetComponent<engine::ui::Animator>());
    Seconds(1);
    ASSERT_TRUE(venues->SelectScene(0));
    Seconds(0.5);
  }
};

TEST_F(TournamentScreens, TheVenueTheSearchAndTheFee) {
  // One coin short: the shop's coin page; no search, no tournament.
  SetCoins(Fee() - 1);
  ASSERT_TRUE(ui.Tap("Canvas/CS_Select/Pages/Content/Venue1")) << ui.LastError();
  ui.Step(10);
  EXPECT_FALSE(Shown("Canvas/CS_Match"));
  ASSERT_NE(game::ShopPanel::share, nullptr);
  EXPECT_EQ(game::ShopPanel::share->OpenPage(), game::ShopPanel::kCoinPage);
  EXPECT_EQ(CSMatchCore::share, nullptr);
  game::ShopPanel::share->Return();
  ui.Step(30);

  // Exactly the fee: the search starts a tournament and takes nothing; BACK ends it.
  SetCoins(Fee());
  ASSERT_TRUE(venues->SelectScene(0));
  ui.Step(5);
  EXPECT_TRUE(Shown("Canvas/CS_Match/Search"));
  ASSERT_NE(CSMatchCore::share, nullptr);
  EXPECT_EQ(game::GameManager::share->sceneID, 1);
  Seconds(2);
  ASSERT_TRUE(ui.Tap("Canvas/CS_Match/Search/ReturnBtn")) << ui.LastError();
  ui.Step(3);
  EXPECT_EQ(CSMatchCore::share, nullptr);
  EXPECT_EQ(Coins(), Fee());
  EXPECT_TRUE(Shown("Canvas/CS_Select"));

  // Back at once, while the page is still closing: a fresh search, then the fee once, then the
  // first bracket: four quarter-finals with names and no marks, nothing above them yet, and
  // the start of the player's tie 3 s later.
  ASSERT_TRUE(venues->SelectScene(0));
  ui.Step(2);
  EXPECT_TRUE(Shown("Canvas/CS_Match/Search"));
  EXPECT_NE(CSMatchCore::share, nullptr);
  Seconds(2.9);
  EXPECT_EQ(Coins(), Fee());
  Seconds(0.4);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(Shown("Canvas/CS_Match/Bracket"));
  EXPECT_EQ(Message(), "The quarter-final will begin!");
  EXPECT_FALSE(Shown("Canvas/CS_Match/Bracket/ReturnBtn"));
  for (int i = 1; i <= 4; ++i) {
    const std::string tie = "Canvas/CS_Match/Bracket/Quarter" + std::to_string(i);
    EXPECT_NE(Text(tie + "/Entrant1/Name"), "???");
    EXPECT_NE(Text(tie + "/Entrant2/Name"), "???");
    EXPECT_FALSE(Shown(tie + "/Entrant1/Head/Medal"));
  }
  EXPECT_EQ(Text("Canvas/CS_Match/Bracket/Semi1/Entrant1/Name"), "???");
  EXPECT_EQ(Text("Canvas/CS_Match/Bracket/Final/Entrant2/Name"), "???");
  CSMatchCore* core = CSMatchCore::share;
  ASSERT_NE(core, nullptr);
  Seconds(2.5);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Active(), "MenuScene");
  Seconds(0.6);
  EXPECT_EQ(game::GameManager::share->playMode, game::ControllerMode::Tourament);
  for (const game::CSMatchGroup& g : core->QuarterfinalGroups())
    EXPECT_EQ(&g == core->MyselfGroup() ? 0 : 2, std::max(g.score1, g.score2));
  EXPECT_EQ(Coins(), 0);
}

TEST_F(TournamentScreens, CoinsSpentDuringTheSearchEndTheTournamentAndTakeNothing) {
  SetCoins(Fee());
  ASSERT_TRUE(venues->SelectScene(0));
  Seconds(1);
  SetCoins(Fee() - 1);
  Seconds(2.5);
  EXPECT_EQ(CSMatchCore::share, nullptr);
  EXPECT_EQ(Coins(), Fee() - 1);
  EXPECT_FALSE(Shown("Canvas/CS_Match"));
  ASSERT_NE(game::ShopPanel::share, nullptr);
  EXPECT_EQ(game::ShopPanel::share->OpenPage(), game::ShopPanel::kCoinPage);
}

TEST_F(TournamentScreens, AVenueNoSceneCanPlayEndsTheTournamentWithTheFeeBack) {
  ASSERT_NE(Drawn(), nullptr);
  ASSERT_EQ(Coins(), 0);
  game::GameManager::share->sceneID = 9;
  Seconds(3.5);
  EXPECT_EQ(Active(), "MenuScene");
  EXPECT_EQ(CSMatchCore::share, nullptr);
  EXPECT_EQ(Coins(), Fee());
}

TEST_F(TournamentScreens, EveryVisitToTheBracketSaysWhereThePlayerStandsAndPaysOnce) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> ties;  // the player's sets and the opponent's, stage by stage
    const char* message;
    bool returnShown;
    int paidInFees;
  };
  const Case cases[] = {
      {"knocked out in the quarter-final", {{1, 2}}, "You lose! Try again to win the reward!", true, 0},
      {"on to the semi-final", {{2, 0}}, "Congratulations! You will move on to the next round!", false, 0},
      {"knocked out in the semi-final", {{2, 1}, {0, 2}}, "You lose! Try again to win the reward!", true, 0},
      {"runner-up", {{2, 0}, {2, 1}, {1, 2}}, "Congratulations! You are the runner-up!", true, 1},
      {"champion", {{2, 0}, {2, 1}, {2, 0}}, "Congratulations! You won the tournament!", true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSMatchCore* core = Drawn();
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(Coins(), 0);
    for (auto [mine, theirs] : c.ties) {
      core->DoAI();
      core->RecordMyTie(mine, theirs);
      core->DoGroup();
    }
    // Shown twice: the same message both times, the payment only once.
    for (int visit = 0; visit < 2; ++visit) {
      Revisit();
      EXPECT_EQ(Message(), c.message);
      EXPECT_EQ(Shown("Canvas/CS_Match/Bracket/ReturnBtn"), c.returnShown);
      EXPECT_EQ(Coins(), c.paidInFees * Fee());
    }
    if (c.ties.size() == 1 && c.ties[0].first < 2) {
      // Out in the quarter-final: the other results are marked, the semi-finals formed but
      // never decided.
      int marked = 0;
      for (int i = 1; i <= 4; ++i)
        marked += Shown("Canvas/CS_Match/Bracket/Quarter" + std::to_string(i) + "/Entrant1/Head/Medal") +
                  Shown("Canvas/CS_Match/Bracket/Quarter" + std::to_string(i) + "/Entrant2/Head/Medal");
      EXPECT_EQ(marked, 4);
      EXPECT_NE(Text("Canvas/CS_Match/Bracket/Semi1/Entrant1/Name"), "???");
      EXPECT_NE(Text("Canvas/CS_Match/Bracket/Semi2/Entrant2/Name"), "???");
      EXPECT_FALSE(Shown("Canvas/CS_Match/Bracket/Semi1/Entrant1/Head/Medal"));
      EXPECT_FALSE(Shown("Canvas/CS_Match/Bracket/Semi1/Entrant2/Head/Medal"));
    }
    if (!c.returnShown) {
      // Promoted: the page would leave for the match; that tournament ends here instead.
      game::CSMatchCore::End();
      Seconds(4);
      EXPECT_EQ(Active(), "MenuScene");
      venues->_menuMgr->OpenPanel(venues->GetObject()->GetComponent<engine::ui::Animator>());
      Seconds(1);
      continue;
    }
    ASSERT_TRUE(ui.Tap("Canvas/CS_Match/Bracket/TextDialogPanel/Frame/OkBtn")) << ui.LastError();
    Seconds(0.5);
    ASSERT_TRUE(ui.Tap("Canvas/CS_Match/Bracket/ReturnBtn")) << ui.LastError();
    Seconds(1);
    EXPECT_EQ(CSMatchCore::share, nullptr);
    EXPECT_TRUE(Shown("Canvas/CS_Select"));
  }
}

TEST_F(TournamentScreens, TheMoneyBarOpensNoShopFromTheSearchToTheTie) {
  SetCoins(Fee());
  ASSERT_TRUE(venues->SelectScene(0));
  // The search, then the bracket counting down to the quarter-final.
  for (const double at : {1.0, 2.6, 1.0, 1.5}) {
    Seconds(at);
    ui.Tap("Canvas/MoneyBar/Coin/PlusBtn");
    ui.Step(2);
    EXPECT_FALSE(Shown("Canvas/Shop")) << "the shop opened with a tie on its way";
  }
  for (int i = 0; i < 600 && Active() != "S1"; ++i) ui.Step(1);
  EXPECT_EQ(Active(), "S1");
  EXPECT_EQ(Coins(), 0);
}

TEST(TournamentAim, TheOpponentsStrengthScalesTheComputersAim) {
  struct Case {
    int force;
    float offset;
  };
  for (const Case c : {Case{100, 5}, Case{125, 4}, Case{80, 6.25f}, Case{0, 5}, Case{-3, 5}})
    EXPECT_FLOAT_EQ(game::ChampionshipsController::AimErrorFor(5, c.force), c.offset) << c.force;
}

TEST_F(TournamentScreens, ATieFromTheAnnouncementToTheResultAndBackToTheBracket) {
  CSMatchCore* core = Drawn();
  ASSERT_NE(core, nullptr);
  const game::PlayerInfo opponent = *core->Competitor();
  // The bracket loads the venue's match for the player's tie.
  Seconds(3.1);
  for (int i = 0; i < 600 && Active() != "S1"; ++i) ui.Step(1);
  ASSERT_EQ(Active(), "S1");
  ui.Step(2);
  auto* tie = dynamic_cast<game::ChampionshipsController*>(game::GameController::share);
  ASSERT_NE(tie, nullptr);
  EXPECT_TRUE(Shown("Canvas/VersusPlay/Round"));
  EXPECT_EQ(Text("Canvas/VersusPlay/Round/Band/RoundText"), "Round 1");
  EXPECT_EQ(Text("Canvas/VersusPlay/Main/CompetitorCard/Name"), opponent.name);
  auto* ai = dynamic_cast<game::ShootAI*>(tie->CompetitorShooter());
  ASSERT_NE(ai, nullptr);
  // The venue's aim, scaled by the opponent's strength; both sides shoot from the venue's spots,
  // as in a classic match there: spot 0 at its distance.
  const game::VenueRecord& venue = game::VenueTable::Current().Of(1);
  EXPECT_FLOAT_EQ(ai->_shootOffset, game::ChampionshipsController::AimErrorFor(venue.opponentAimError, opponent.force));
  ASSERT_EQ(tie->_shootPoints.size(), venue.spots.size());
  for (game::ShootBase* side : {tie->PlayerShooter(), tie->CompetitorShooter()})
    EXPECT_NEAR(engine::math::Distance(side->ShootPointWorld(), side->GetObject()->Position()), venue.spots[0].z, 1e-3);
  Seconds(2.2);
  EXPECT_TRUE(Shown("Canvas/VersusPlay/Main/PauseBtn"));
  EXPECT_GT(tie->CountDown(), 0);

  // Won 2:0: two cups in the player's row, the third set's line 0 and 0, the tie recorded.
  tie->SetOver(9, 4);
  // The cup lands on the player's first marker after 1.6 s, and the effect bursts there.
  ASSERT_NE(tie->_cupEffect.Get(), nullptr);
  Seconds(1.5);
  EXPECT_EQ(tie->_cupEffect->ParticleCount(), 0u) << "the effect before the cup arrived";
  Seconds(0.2);
  EXPECT_GT(tie->_cupEffect->ParticleCount(), 0u) << "no effect where the cup landed";
  const engine::Vector3 at = tie->_cupEffect->GetObject()->Position();
  const engine::Vector3 marker = tie->_playerCups[0]->GetObject()->Position();
  EXPECT_NEAR(at.x, marker.x, 0.5f);
  EXPECT_NEAR(at.y, marker.y, 0.5f);
  Seconds(1.3);
  EXPECT_EQ(Text("Canvas/VersusPlay/Round/Band/RoundText"), "Round 2");
  tie->SetOver(7, 6);
  Seconds(3);
  ASSERT_TRUE(Shown("Canvas/VersusPlay/CSGameOver"));
  auto* over = engine::ui::UiDriver::Find("Canvas/VersusPlay/CSGameOver")->GetComponent<game::CSGameOverLayer>();
  EXPECT_EQ(Text("Canvas/VersusPlay/CSGameOver/ResultTag"), "VICTORY");
  EXPECT_EQ(Text("Canvas/VersusPlay/CSGameOver/PlayerWin"), "2");
  EXPECT_EQ(Text("Canvas/VersusPlay/CSGameOver/CompetitorWin"), "0");
  EXPECT_EQ(Text("Canvas/VersusPlay/CSGameOver/Set1/PlayerScore"), "9");
  EXPECT_EQ(Text("Canvas/VersusPlay/CSGameOver/Set3/PlayerScore"), "0");
  EXPECT_EQ(Text("Canvas/VersusPlay/CSGameOver/Set3/CompetitorScore"), "0");
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(over->_player._cupImage[k]->GetColor().a == 1, k < 2) << k;
    EXPECT_LT(over->_competitor._cupImage[k]->GetColor().a, 1) << k;
  }
  EXPECT_TRUE(Shown("Canvas/VersusPlay/CSGameOver/Player/WinTag"));
  EXPECT_FALSE(Shown("Canvas/VersusPlay/CSGameOver/Competitor/WinTag"));
  // The result shown, the tie is the bracket's: written and moved on at once.
  EXPECT_EQ(core->Status(), CSStatus::SEMIFINAL);
  int recorded = 0;
  for (const game::CSMatchGroup& g : core->QuarterfinalGroups())
    if (g.player1.id == core->Player().id || g.player2.id == core->Player().id) {
      EXPECT_EQ(g.player1.id == core->Player().id ? g.score1 : g.score2, 2);
      EXPECT_EQ(std::min(g.score1, g.score2), 0);
      ++recorded;
    }
  EXPECT_EQ(recorded, 1);

  // 3 s later: back on the tournament page's bracket, at the semi-final.
  for (int i = 0; i < 900 && Active() != "MenuScene"; ++i) ui.Step(1);
  ASSERT_EQ(Active(), "MenuScene");
  Seconds(1);
  EXPECT_EQ(core->Status(), CSStatus::SEMIFINAL);
  EXPECT_TRUE(Shown("Canvas/CS_Match/Bracket"));
  EXPECT_EQ(Message(), "Congratulations! You will move on to the next round!");

  // Quitting the next tie from the pause ends the tournament; the fee stays spent.
  for (int i = 0; i < 600 && Active() != "S1"; ++i) ui.Step(1);
  ASSERT_EQ(Active(), "S1");
  Seconds(5.5);
  ASSERT_TRUE(ui.Tap("Canvas/VersusPlay/Main/PauseBtn")) << ui.LastError();
  Seconds(0.5);
  ASSERT_TRUE(ui.Tap("Canvas/VersusPlay/Pause/Frame/HomeBtn")) << ui.LastError();
  for (int i = 0; i < 600 && Active() != "MenuScene"; ++i) ui.Step(1);
  ui.Step(5);
  EXPECT_EQ(CSMatchCore::share, nullptr);
  EXPECT_EQ(Coins(), 0);
}

}  // namespace
