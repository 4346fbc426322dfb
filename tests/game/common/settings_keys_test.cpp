#include "game/common/settings_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "game/player/player_fixture.h"

using game::KeyEncoding;
using game::SettingsKey;
namespace keys = game::keys;

TEST(SettingsKeysTest, EachKeyIsSpelledOnceAndFamiliesEndInTheirSeparator) {
  std::map<std::string_view, int> uses;
  for (const SettingsKey& k : keys::All()) {
    ++uses[k.key];
    EXPECT_FALSE(k.owner.empty()) << k.key;
    if (k.family) {
      EXPECT_EQ(k.key.back(), '_') << k.key;
    }
  }
  for (const auto& [key, n] : uses) {
    // "User_Name" is read with two defaults on purpose: "New Player" and "???" on the card.
    EXPECT_EQ(n, key == "User_Name" ? 2 : 1) << key;
  }
  // No family prefix may swallow another key: "Mission_" + id must never read as another row.
  for (const SettingsKey& family : keys::All()) {
    if (!family.family) continue;
    for (const SettingsKey& k : keys::All())
      if (!k.family && &k != &family) {
        EXPECT_NE(k.key.rfind(family.key, 0), 0u) << k.key;
      }
  }
  EXPECT_EQ(keys::Mission.Of(12), "Mission_12");
  EXPECT_EQ(keys::Ball.Of("Street"), "Ball_Street");
}

TEST_F(EconomyTest, AbsentKeysReadAsTheirDefaultsAndSwitchesAreStoredAtTheFirstRead) {
  EXPECT_EQ(keys::JourneyLevel.GetInt(), 1);
  EXPECT_EQ(keys::UsingBallId.GetInt(), 1);
  EXPECT_EQ(keys::EnergyCount.GetInt(), 10);
  EXPECT_EQ(keys::UserName.GetString(), "New Player");
  EXPECT_EQ(keys::UserNameOnCard.GetString(), "???");
  EXPECT_FALSE(keys::JourneyLevel.Has());

  EXPECT_FALSE(keys::Music.Has());
  EXPECT_EQ(keys::Music.GetInt(), 1);
  EXPECT_TRUE(keys::Music.Has());
  keys::Music.SetInt(0);
  EXPECT_EQ(keys::Music.GetInt(), 0);
}

// A key spelled in a second place drifts from the table sooner or later: the game's sources
// name keys only through it.
TEST(SettingsKeysTest, GameSourcesSpellNoKeyOutsideTheTable) {
  const std::filesystem::path root = std::filesystem::path(HOOPFLICK_SOURCE_DIR) / "src" / "game";
  const std::filesystem::path table = root / "common" / "settings_keys.h";
  std::set<std::string> literals;
  for (const SettingsKey& k : keys::All()) {
    std::string literal(1, '"');
    literal.append(k.key).push_back('"');
    literals.insert(literal);
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path() == table) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      const std::string code = line.substr(0, line.find("//"));
      for (const std::string& literal : literals)
        EXPECT_EQ(code.find(literal), std::string::npos) << entry.path() << ":" << n << " spells " << literal;
    }
  }
}
