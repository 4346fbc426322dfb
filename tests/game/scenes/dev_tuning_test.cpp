// The overlay's feel sliders change the feel in play, each its own field, within the ranges
// the data file accepts.
#include "game/boot/dev_tuning.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/app/dev_overlay.h"
#include "game/common/feel/shot_feel.h"

using engine::DevOverlay;
using game::ShotFeel;

TEST(DevTuning, EachFeelSliderSetsItsOwnFieldOfTheFeelInPlay) {
  // The feel is shared by the whole process, so the starting one is kept, both to reset before
  // each case and to restore at the end.
  const ShotFeel before = ShotFeel::Current();
  game::RegisterDevTuning();
  // Counted after the first registration, so the comparison below sees only what the second call
  // adds.
  const int entries = DevOverlay::EntryCount("Feel");
  game::RegisterDevTuning();
  EXPECT_EQ(DevOverlay::EntryCount("Feel"), entries) << "a second call adds nothing";
  EXPECT_EQ(DevOverlay::EntryCount("Shot"), 1);

  // Pairs a slider's label with the field it should move. The reader function is written by hand,
  // so a slider wired to the wrong field shows up as a mismatch.
  struct Case {
    const char* label;
    float value;
    std::function<float(const ShotFeel&)> field;
  };
  const Case cases[] = {
      {"force factor", 3.25f, [](const ShotFeel& f) { return f.forceFactor; }},
      {"flight time near", 0.9f, [](const ShotFeel& f) { return f.flyTimeMin; }},
      {"flight time far", 1.9f, [](const ShotFeel& f) { return f.flyTimeMax; }},
      {"aim above rim (next court)", 0.1f, [](const ShotFeel& f) { return f.aimAboveRim; }},
      {"spin", -20, [](const ShotFeel& f) { return f.spin; }},
      {"ball bounciness", 0.8f, [](const ShotFeel& f) { return f.ball.bounciness; }},
      {"rim friction", 0.15f, [](const ShotFeel& f) { return f.rim.friction; }},
      {"board bounciness", 0.42f, [](const ShotFeel& f) { return f.board.bounciness; }},
  };
  for (const Case& c : cases) {
    // Each case starts from the same feel, so a failed one cannot upset the next.
    ShotFeel::Set(before);
    ASSERT_TRUE(DevOverlay::SetSlider("Feel", c.label, c.value)) << c.label;
    EXPECT_FLOAT_EQ(c.field(ShotFeel::Current()), c.value) << c.label;
    // Only that field moved: putting the old value back gives the old feel.
    EXPECT_TRUE(DevOverlay::SetSlider("Feel", c.label, c.field(before))) << c.label;
    EXPECT_EQ(ShotFeel::Current(), before) << c.label;
  }
  // Capture begins just before the press, so the text compared is what the button prints: the JSON
  // of the current feel and one line break.
  testing::internal::CaptureStdout();
  EXPECT_TRUE(DevOverlay::Press("Feel", "print feel.json"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), ShotFeel::Current().ToJson() + "\n");
  ShotFeel::Set(before);
}
