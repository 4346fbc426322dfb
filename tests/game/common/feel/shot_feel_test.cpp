// The feel's data file: what it gives is taken, what it gets wrong keeps the built-in value, and
// the JSON the overlay prints reads back as the same feel.
#include "game/common/feel/shot_feel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace {

// The stream is a temporary that closes at the end of its statement, so the text is complete
// before the path is returned. A file of the same name is overwritten.
std::filesystem::path Write(const std::string& name, const std::string& text) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path) << text;
  return path;
}

TEST(ShotFeel, TakesGoodFieldsKeepsBuiltInsForBadOnesAndReadsItsOwnJson) {
  engine::Log::SetEcho(false);
  const game::ShotFeel builtIn;
  // One file mixes good and bad fields, nested ones too, to show that a bad field costs only
  // itself: bounciness is taken although friction beside it is refused.
  const auto file = Write("hf-feel.json", R"({"forceFactor": 3, "spin": "fast", "flyTimeMin": 99,
      "board": {"bounciness": 0.2, "friction": -1}})");
  const game::ShotFeel read = game::ShotFeel::Read(file);
  EXPECT_EQ(read.forceFactor, 3);
  EXPECT_EQ(read.spin, builtIn.spin) << "not a number";
  EXPECT_EQ(read.flyTimeMin, builtIn.flyTimeMin) << "out of range";
  EXPECT_FLOAT_EQ(read.board.bounciness, 0.2f);
  EXPECT_EQ(read.board.friction, builtIn.board.friction);
  EXPECT_EQ(read.rim, builtIn.rim) << "left out";

  // Valid JSON that is not an object, and then a missing file, both give the whole built-in feel.
  EXPECT_EQ(game::ShotFeel::Read(Write("hf-feel-list.json", "[1, 2]")), builtIn);
  EXPECT_EQ(game::ShotFeel::Read(std::filesystem::temp_directory_path() / "hf-feel-none.json"), builtIn);

  game::ShotFeel tuned;
  tuned.forceFactor = 2.5f;
  tuned.aimAboveRim = 0.09f;
  tuned.aimDepth = 0.03f;
  tuned.aimDepthSide = -0.02f;
  tuned.ball = {0.65f, 0.55f};
  // The comparison is exact, so ToJson has to print enough digits for values such as 0.09f to read
  // back as the same float.
  EXPECT_EQ(game::ShotFeel::Read(Write("hf-feel-round.json", tuned.ToJson())), tuned);
  engine::Log::SetEcho(true);
}

// Ties the two copies of the defaults together: a change to the built-in values or to
// data/feel.json fails here until the other follows.
TEST(ShotFeel, TheShippedFileIsTheBuiltInFeel) {
  EXPECT_EQ(game::ShotFeel::Read(std::filesystem::path(HOOPFLICK_SOURCE_DIR) / "data/feel.json"), game::ShotFeel());
}

}  // namespace
