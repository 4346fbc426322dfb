// The floating score: filled by goal kind, it rises, pops and fades in about a second, then
// hides; shown again it starts from the same place.
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/hud/plus_score_text.h"
#include "game/hud/score_animate.h"
#include "game/scoring/ledger_fixture.h"

namespace ledger_test {
namespace {

using game::GoalType;
using game::PlusScoreText;

// Builds a canvas with one score label and checks its texts, colours, motion and lifetime by
// stepping frames and reading the values back. SetUp fills label_ and object_, and the three
// readers sample position, scale and opacity from that object. The motion tests call Show first,
// then let time run and compare with a start value or an earlier frame. The last test leaves the
// label alone and checks the pose a separate component restores on activation.
class FloatingScore : public LedgerFixture {
 protected:
  PlusScoreText* label_ = nullptr;
  engine::Object* object_ = nullptr;

  void SetUp() override {
    LedgerFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(LoadBuilt("FloatingScore", [this](engine::Scene& s) {
      engine::ui::Canvas* canvas = engine::ui::CreateCanvas(s);
      label_ = PlusScoreText::Create(canvas->GetObject(), "PlusScore", {0, 150});
    }));
    // Must follow the load, since label_ is filled by the builder passed to it.
    object_ = label_->GetObject();
    Frames(1);
  }

  float Y() const { return engine::ui::RectTransform::Of(object_)->AnchoredPosition().y; }
  // Reads x alone, so a stretch in y or z would go unnoticed.
  float Scale() const { return object_->LocalScale().x; }
  float Alpha() const { return object_->GetComponent<engine::ui::CanvasGroup>()->Alpha(); }
};

TEST_F(FloatingScore, TextsAndColoursFollowTheGoalKind) {
  ASSERT_FALSE(object_->ActiveSelf()) << "hidden until a goal";
  label_->Show(GoalType::CLEAR, 6);
  EXPECT_TRUE(object_->ActiveSelf());
  EXPECT_EQ(label_->_descText->GetText(), "PERFECT SHOT!");
  EXPECT_EQ(label_->_scoreText->GetText(), "+6 pts!");
  EXPECT_EQ(label_->_scoreText->GetColor(), PlusScoreText::ScoreColors()[1]);
  EXPECT_EQ(label_->_descText->GetColor(), PlusScoreText::DescColors()[1]);

  // The hoop goal has no description, so the text left by the clear goal has to be emptied, not
  // just skipped.
  label_->Show(GoalType::HOOP, 8);
  EXPECT_EQ(label_->_descText->GetText(), "");
  EXPECT_EQ(label_->_scoreText->GetText(), "+8 pts!");
  EXPECT_EQ(label_->_scoreText->GetColor(), PlusScoreText::ScoreColors()[2]);

  // This also moves the colour from entry 2 back to entry 1, which the unknown-kind check below
  // relies on.
  label_->Show(GoalType::CLEAR, 3, false);  // the computer's label: the score line only
  EXPECT_EQ(label_->_descText->GetText(), "");

  label_->SetScore("+1 pts!", 7);  // an unknown kind keeps the colour
  EXPECT_EQ(label_->_scoreText->GetColor(), PlusScoreText::ScoreColors()[1]);
}

TEST_F(FloatingScore, RisesPopsAndFadesInAboutASecond) {
  // Read while the label is still hidden, so it is the resting height before any rise.
  const float startY = Y();
  label_->Show(GoalType::NORMAL, 2);
  float maxScale = 0, lastY = startY;
  bool rising = true;
  float alphaAtHalf = 0;
  for (int frame = 1; frame <= 54; ++frame) {  // 0.9 s
    Frames(1);
    // The peak has to be caught frame by frame, because the scale is back near 1 when the loop
    // ends.
    maxScale = std::max(maxScale, Scale());
    // Equal heights pass, so the label may rest between frames but not sink; one drop keeps the
    // flag false to the end.
    rising = rising && Y() >= lastY;
    lastY = Y();
    // Frame 30 of 54 is 0.5 s at the 60 frames a second that make the loop 0.9 s.
    if (frame == 30) alphaAtHalf = Alpha();
  }
  EXPECT_TRUE(rising);
  EXPECT_GT(Y() - startY, 80) << "design units risen";
  EXPECT_GT(maxScale, 1.15f) << "pops past its size";
  EXPECT_NEAR(Scale(), 1.0f, 0.02f) << "and settles";
  EXPECT_FLOAT_EQ(alphaAtHalf, 1.0f) << "readable in the middle";
  EXPECT_LT(Alpha(), 0.5f) << "fading by the end";
  EXPECT_TRUE(object_->ActiveSelf());
  // 0.9 + 0.15 = 1.05 s, just past the end of the play.
  Seconds(0.15);
  EXPECT_FALSE(object_->ActiveSelf()) << "hidden once the second is over";
}

TEST_F(FloatingScore, ShownAgainStartsFromTheSamePlace) {
  const float startY = Y();
  label_->Show(GoalType::CLEAR, 3);
  Seconds(1.2);
  ASSERT_FALSE(object_->ActiveSelf());
  label_->Show(GoalType::CLEAR, 3);
  // One frame lets the new play set its first pose; it may already have risen a little, hence the
  // tolerance of one unit.
  Frames(1);
  EXPECT_NEAR(Y(), startY, 1.0f);
  EXPECT_LT(Alpha(), 0.5f) << "fading in again from transparent";
}

TEST_F(FloatingScore, ShownWhileVisibleKeepsPlayingWithTheNewTexts) {
  label_->Show(GoalType::CLEAR, 3);
  Seconds(0.5);
  const auto* clip = object_->GetComponent<game::ScorePopClip>();
  // Copied as a number before the second Show, because the clip goes on counting.
  const float elapsed = clip->Elapsed();
  label_->Show(GoalType::NORMAL, 2);
  Frames(1);
  EXPECT_GT(clip->Elapsed(), elapsed) << "not restarted";
  EXPECT_EQ(label_->_scoreText->GetText(), "+2 pts!");
  // About 1.1 s after the first Show but only 0.6 s after the second, so a restarted play would
  // still be visible here.
  Seconds(0.6);
  EXPECT_FALSE(object_->ActiveSelf()) << "ends on the first show's time";
}

TEST_F(FloatingScore, PausedGameHoldsTheLabel) {
  label_->Show(GoalType::CLEAR, 3);
  Seconds(0.3);
  engine::Time::SetTimeScale(0);
  // Twice the label's whole play, so a clock that ignored the time scale would have hidden it.
  Seconds(2);
  EXPECT_TRUE(object_->ActiveSelf());
  engine::Time::SetTimeScale(1);
  // 0.3 s before the pause and 0.8 s after it make 1.1 s of game time, enough to finish.
  Seconds(0.8);
  EXPECT_FALSE(object_->ActiveSelf());
}

TEST_F(FloatingScore, ScoreAnimateRestoresPoseAndColourOnEachShow) {
  engine::Object* canvas = object_->Parent();
  engine::Object* text = engine::ui::CreateUIObject(canvas, "Animated");
  auto* t = text->AddComponent<engine::ui::Text>();
  t->SetColor(engine::Color::Hex(0x33cc66));
  engine::ui::RectTransform::Of(text)->SetAnchoredPosition({10, 20});
  // A scale of 2, like the offset and the green, differs from a plain default, so resetting to
  // defaults would not pass.
  text->SetLocalScale({2, 2, 2});
  auto* animate = text->AddComponent<game::ScoreAnimate>();
  Frames(1);

  // Everything is disturbed after the component has been added and has run a frame; the values set
  // before that are the ones expected back.
  engine::ui::RectTransform::Of(text)->SetAnchoredPosition({100, 300});
  text->SetLocalScale({0.5f, 0.5f, 0.5f});
  text->SetEulerAngles({0, 0, 30});
  t->SetColor(engine::Color::Clear());
  animate->AnimationComplete();
  EXPECT_FALSE(text->ActiveSelf());
  // No frame runs between this and the checks, so the restore has to happen during activation
  // itself.
  text->SetActive(true);
  EXPECT_EQ(engine::ui::RectTransform::Of(text)->AnchoredPosition(), engine::Vector2(10, 20));
  EXPECT_EQ(text->LocalScale(), engine::Vector3(2));
  EXPECT_NEAR(engine::math::Angle(text->Rotation(), engine::math::Identity()), 0, 0.01f);
  EXPECT_EQ(t->GetColor(), engine::Color::Hex(0x33cc66));
}

}  // namespace
}  // namespace ledger_test
