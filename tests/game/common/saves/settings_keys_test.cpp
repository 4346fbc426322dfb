#include "game/common/saves/settings_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "game/player/global_data.h"
#include "game/player/player_fixture.h"
#include "game/player/wallet.h"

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
  const std::filesystem::path table = root / "common" / "saves" / "settings_keys.h";
  ASSERT_TRUE(std::filesystem::is_regular_file(table)) << table << ": the key table moved; point this test at it";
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

// Hand-edited saves (a value as text): a whole number is that number, the tutorial's marker that
// is no number counts as done, so its bonus is not paid again, and money below 0 is 0 at start.
TEST_F(EconomyTest, HandEditedSavesReadAsTheGameMeantThem) {
  store().SetString("Coin_Count", "5000");
  store().SetString("New_Guide", "abc");
  store().SetInt("Cash_Count", -500);
  EXPECT_EQ(keys::CoinCount.GetInt(), 5000);
  scene().CreateObject("GlobalData")->AddComponent<game::GlobalData>();
  Frame();  // the player data starts
  EXPECT_EQ(keys::NewGuide.GetOnceMarker(0), 0);
  EXPECT_EQ(keys::NewGuide.GetOnceMarker(0), 0);
  EXPECT_EQ(LogLinesWith("\"New_Guide\" holds \"abc\", not a number: taken as 0, already paid"), 1);
  EXPECT_EQ(store().GetString("New_Guide"), "abc");  // kept until the game writes the key
  EXPECT_EQ(keys::CashCount.GetInt(), 0);
  EXPECT_EQ(LogLinesWith("player: Cash_Count -500 clamped to 0"), 1);
  game::Wallet::Earn(game::MoneyType::Coin, 1, "a test's coin");
  EXPECT_EQ(store().GetInt("Coin_Count", -1), 5001);
  EXPECT_EQ(store().GetString("Coin_Count", "an int"), "an int");
}
