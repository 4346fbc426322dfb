// The score ledger: the goal credit rule, the counts, the fire meter and the widgets it drives.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/hud/energy_bar.h"
#include "game/hud/plus_score_text.h"
#include "game/hud/shown_number.h"
#include "game/scoring/game_player.h"
#include "game/scoring/ledger_fixture.h"

namespace ledger_test {
namespace {

using game::BonusOnShow;
using game::CreditRule;
using game::GamePlayer;
using game::GoalCredit;
using game::GoalType;
using game::HoopBonusType;

// ---- the goal credit rule ----

TEST(GoalCredit, TableInNormalAndFireMode) {
  // One row holds the outcome expected at factor 1, and the loops below run it again at factor 2.
  // The slot is the index in the player's hoopBonus array that the goal would count in, with -1
  // for a goal that counts in none.
  struct Case {
    GoalType type;
    BonusOnShow bonus;
    CreditRule rule;
    int points;  // at factor 1; fire mode doubles it
    bool takes;
    int slot;
  };
  const BonusOnShow none;
  const Case cases[] = {
      {GoalType::CLEAR, none, CreditRule::SinglePlayer, 3, false, -1},
      {GoalType::NORMAL, none, CreditRule::SinglePlayer, 2, false, -1},
      {GoalType::HOOP, none, CreditRule::SinglePlayer, 2, false, -1},
      // A bonus on show only pays a board goal.
      {GoalType::CLEAR, {true, HoopBonusType::SCORE, 6}, CreditRule::SinglePlayer, 3, false, -1},
      {GoalType::NORMAL, {true, HoopBonusType::SCORE, 6}, CreditRule::Versus, 2, false, -1},
      {GoalType::HOOP, {true, HoopBonusType::SCORE, 2}, CreditRule::SinglePlayer, 4, true, 0},
      {GoalType::HOOP, {true, HoopBonusType::SCORE, 4}, CreditRule::SinglePlayer, 6, true, 1},
      {GoalType::HOOP, {true, HoopBonusType::SCORE, 6}, CreditRule::Versus, 8, true, 2},
      {GoalType::HOOP, {true, HoopBonusType::BALL, 1}, CreditRule::SinglePlayer, 2, true, 3},
      {GoalType::HOOP, {true, HoopBonusType::TIME, 5}, CreditRule::SinglePlayer, 2, true, 4},
      {GoalType::HOOP, {true, HoopBonusType::BALL, 1}, CreditRule::Versus, 0, true, 3},
      {GoalType::HOOP, {true, HoopBonusType::TIME, 5}, CreditRule::Versus, 0, true, 4},
      // A bonus on show without a kind: a board goal's points, and the bonus is taken.
      {GoalType::HOOP, {true, HoopBonusType::NONE, 0}, CreditRule::SinglePlayer, 2, true, -1},
      {GoalType::HOOP, {true, HoopBonusType::NONE, 0}, CreditRule::Versus, 2, true, -1},
  };
  for (const Case& c : cases) {
    // Both factors share one expected value, which shows that the factor covers the bonus as well
    // as the goal: a board goal with +6 on show pays 2 + 6 = 8, and 16 at factor 2. A row of 0
    // points stays 0.
    for (int factor : {1, 2}) {
      const GoalCredit credit = GamePlayer::CreditFor(c.type, c.bonus, factor, c.rule);
      SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.type) << " bonus "
                                        << static_cast<int>(c.bonus.type) << "/" << c.bonus.value << " factor "
                                        << factor << " versus " << (c.rule == CreditRule::Versus));
      EXPECT_EQ(credit.points, c.points * factor);
      EXPECT_EQ(credit.takesBonus, c.takes);
      EXPECT_EQ(credit.bonusSlot, c.slot);
      // The value is compared only for a taken bonus; the rows make no promise about it otherwise.
      if (c.takes) {
        EXPECT_EQ(credit.bonusValue, c.bonus.value);
      }
    }
  }
}

TEST(GoalCredit, FloatingTextLines) {
  // 3 is a plain clean goal and 16 is the highest credit in the table above, a +6 board goal at
  // factor 2.
  EXPECT_EQ(game::PlusScoreText::ScoreLine(3), "+3 pts!");
  EXPECT_EQ(game::PlusScoreText::ScoreLine(16), "+16 pts!");
  EXPECT_EQ(game::PlusScoreText::DescFor(GoalType::CLEAR), "PERFECT SHOT!");
  EXPECT_EQ(game::PlusScoreText::DescFor(GoalType::NORMAL), "");
  EXPECT_EQ(game::PlusScoreText::DescFor(GoalType::HOOP), "");
}

TEST(GamePlayerCounts, GoalsStreaksAndBonusesTaken) {
  GamePlayer p;
  // CreditGoal comes first because CountGoal needs its result to know which bonus slot to raise.
  // No energy is charged in this test, so the factor stays 1 throughout.
  auto goal = [&](GoalType type, BonusOnShow bonus, int combs) {
    const GoalCredit credit = p.CreditGoal(type, bonus, CreditRule::SinglePlayer);
    p.CountGoal(type, credit);
    EXPECT_EQ(p.Combs(), combs) << "the run of goals, counted by the ledger itself";
  };
  goal(GoalType::CLEAR, {}, 1);
  goal(GoalType::CLEAR, {}, 2);
  EXPECT_EQ(p.ClearCombs(), 2);
  // Two runs are kept apart: a goal of another kind lengthens the run of goals to 3 but sets the
  // run of clean ones back to 0.
  goal(GoalType::HOOP, {true, HoopBonusType::SCORE, 6}, 3);  // ends the clean run, takes a +6
  EXPECT_EQ(p.ClearCombs(), 0);
  // A miss ends the run of goals, so the next goal is expected to count as 1 again, while the
  // longest run is kept.
  p.CountMiss();
  goal(GoalType::HOOP, {true, HoopBonusType::TIME, 5}, 1);
  goal(GoalType::HOOP, {true, HoopBonusType::NONE, 0}, 2);  // taken, but no counter for it
  goal(GoalType::NORMAL, {}, 3);
  // In order: two clean goals at 3, the board goal with +6 at 8, then the time bonus, the bonus
  // without a kind and the plain goal at 2 each, 20 in all.
  EXPECT_EQ(p.Score(), 3 + 3 + 8 + 2 + 2 + 2);
  EXPECT_EQ(p.Goals(), 6);
  EXPECT_EQ(p.ClearGoals(), 2);
  EXPECT_EQ(p.HoopGoals(), 3);
  EXPECT_EQ(p.MaxCombs(), 3) << "the longest run, not the last one";
  // The +6 went to slot 2 and the time bonus to slot 4. The bonus without a kind has slot -1 and
  // must leave the array alone, so the count below is 2 although three bonuses were taken.
  EXPECT_EQ(p.hoopBonus, (std::array<int, 5>{0, 0, 1, 0, 1}));
  EXPECT_EQ(p.HoopBonusCount(), 2);
  p.hoopBonus = {1, 2, 3, 4, 5};
  EXPECT_EQ(p.HoopBonusCount(), 15) << "all five kinds count";
}

// ---- the ledger on a screen ----

class LedgerWidgets : public LedgerFixture {
 protected:
  GamePlayer player_;
  game::EnergyBar* bar_ = nullptr;
  engine::ui::Text* score_ = nullptr;
  game::ShownNumber shown_;

  /// The score box as a frame leaves it: it reads the ledger, which writes no text itself.
  std::string ScoreBox() {
    // The text changes only when Show is called, so a test must read the box through this helper
    // to see the current score.
    shown_.Show(player_.Score());
    return score_->GetText();
  }

  // The base SetUp has to run first, since loading a scene needs its engine. If the load fails,
  // the ASSERT leaves here before the widget pointers, still null, are used.
  void SetUp() override {
    LedgerFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(LoadBuilt("LedgerWidgets", [this](engine::Scene& s) {
      engine::ui::Canvas* canvas = engine::ui::CreateCanvas(s);
      score_ = engine::ui::CreateText(canvas->GetObject(), "Score", "", 60, {200, 80});
      bar_ = game::EnergyBar::Create(canvas->GetObject(), "EnergyBar", {300, 36});
    }));
    shown_.text = score_;
    // The bar is attached before Reset, so that the reset reaches the widget and each test starts
    // from a bar in step with the ledger.
    player_.energyBar = bar_;
    player_.Reset();
    Frames(1);
  }

  // Runs the frame first and then drains by that frame's delta time, at 60 frames a second: 0.5
  // seconds is 30 steps. The flag is only ever set to true, so the caller must start it at false;
  // without one the meter still drains, because Step is evaluated first.
  void Decay(double seconds, game::EnergyDecay& decay, bool* fireEnded = nullptr) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (decay.Step(player_, engine::Time::DeltaTime(), 10) && fireEnded) *fireEnded = true;
    }
  }

  // Index 1 of each list is the fire look and index 0 the normal one. All three parts must match,
  // so a bar that switched only halfway satisfies neither check.
  bool FireLook() const {
    return bar_->_bar->GetSprite() == game::EnergyBar::BarSprites()[1] &&
           bar_->_barBg->GetSprite() == game::EnergyBar::BackgroundSprites()[1] &&
           bar_->_text->GetColor() == game::EnergyBar::LabelColors()[1];
  }
  bool NormalLook() const {
    return bar_->_bar->GetSprite() == game::EnergyBar::BarSprites()[0] &&
           bar_->_barBg->GetSprite() == game::EnergyBar::BackgroundSprites()[0] &&
           bar_->_text->GetColor() == game::EnergyBar::LabelColors()[0];
  }
};

TEST_F(LedgerWidgets, ThreeQuickGoalsStartFireModeWhichDrainsBackToNormal) {
  game::EnergyDecay decay;
  // Credits before charging, which is why the goal that starts fire mode is still paid at the old
  // factor. The second value tells whether this very charge started it.
  auto goal = [&](GoalType type) {
    const GoalCredit credit = player_.CreditGoal(type, {}, CreditRule::SinglePlayer);
    const bool fire = player_.ChargeEnergy(40);
    return std::pair{credit.points, fire};
  };

  EXPECT_EQ(goal(GoalType::CLEAR), std::pair(3, false));
  EXPECT_FLOAT_EQ(player_.Energy(), 40);
  EXPECT_FLOAT_EQ(bar_->_bar->FillAmount(), 0.4f);
  Decay(0.5, decay);
  EXPECT_NEAR(player_.Energy(), 35, 1.01f) << "about 10 a second";
  EXPECT_EQ(goal(GoalType::NORMAL), std::pair(2, false));
  // The meter goes from about 35 to 75 with the second goal and drains to about 70 here, so
  // another 40 takes it past 100.
  Decay(0.5, decay);
  // The third goal fills the meter (120 clamped to 100) and is still credited at factor 1.
  EXPECT_EQ(goal(GoalType::CLEAR), std::pair(3, true));
  EXPECT_FLOAT_EQ(player_.Energy(), 100);
  EXPECT_FLOAT_EQ(bar_->_bar->FillAmount(), 1.0f);
  EXPECT_EQ(player_.ScoreFactor(), 2);
  EXPECT_TRUE(player_.EnergyBonus());
  EXPECT_EQ(bar_->_text->GetText(), "X2");
  EXPECT_TRUE(FireLook());
  EXPECT_EQ(ScoreBox(), "8");

  // In fire mode goals count double and do not fill the meter further.
  Decay(1, decay);
  // Read after the drain, so the comparison below doesn't depend on how much that second took off
  // exactly.
  const float before = player_.Energy();
  EXPECT_EQ(goal(GoalType::CLEAR), std::pair(6, false));
  EXPECT_FLOAT_EQ(player_.Energy(), before);
  EXPECT_EQ(goal(GoalType::HOOP), std::pair(4, false));

  // It drains to 0 in about ten seconds from full, and fire mode ends there.
  bool ended = false;
  // About 90 is left after the one second above. Five seconds more leave about 40, with fire mode
  // still on; the next five run past empty, and the energy must stop at exactly 0.
  Decay(5, decay, &ended);
  EXPECT_FALSE(ended);
  EXPECT_TRUE(player_.EnergyBonus());
  Decay(5, decay, &ended);
  EXPECT_TRUE(ended);
  EXPECT_FLOAT_EQ(player_.Energy(), 0);
  EXPECT_EQ(player_.ScoreFactor(), 1);
  EXPECT_FALSE(player_.EnergyBonus());
  EXPECT_EQ(bar_->_text->GetText(), "X1");
  EXPECT_TRUE(NormalLook());
  EXPECT_EQ(goal(GoalType::CLEAR), std::pair(3, false)) << "back at factor 1";
  // The 8 from before, 6 and 4 at double, and 3 at factor 1 make 21.
  EXPECT_EQ(ScoreBox(), "21");
}

TEST_F(LedgerWidgets, SpacedGoalsNeverFillTheMeter) {
  game::EnergyDecay decay;
  for (int i = 0; i < 6; ++i) {
    player_.CreditGoal(GoalType::NORMAL, {}, CreditRule::SinglePlayer);
    EXPECT_FALSE(player_.ChargeEnergy(40)) << "goal " << i + 1;
    // A charge of 40 at 10 a second lasts 4 seconds; the extra 0.2 makes sure the meter is empty,
    // so the next goal starts from 0 and charges never add up.
    Decay(4.2, decay);  // a goal drains in about four seconds
    EXPECT_FLOAT_EQ(player_.Energy(), 0);
  }
}

TEST_F(LedgerWidgets, ResetPutsEverythingBackThroughTheWidgets) {
  player_.SetScore(42);
  player_.ChargeEnergy(100);
  player_.SetShots(9);
  player_.SetGoals(5);
  player_.SetMaxCombs(4);
  player_.hoopBonus = {1, 0, 2, 0, 1};
  // Makes sure there is a fire look to undo; without it the checks after Reset could pass on a bar
  // that had never changed.
  ASSERT_TRUE(FireLook());
  player_.Reset();
  EXPECT_EQ(ScoreBox(), "0");
  EXPECT_EQ(bar_->_text->GetText(), "X1");
  EXPECT_FLOAT_EQ(bar_->_bar->FillAmount(), 0);
  EXPECT_TRUE(NormalLook());
  EXPECT_EQ(player_.Shots() + player_.Goals() + player_.MaxCombs() + player_.HoopBonusCount(), 0);
}

}  // namespace
}  // namespace ledger_test
