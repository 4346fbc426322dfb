// Every shipped table read by its own reader: as shipped without a single log line, and in
// broken variants (each value, in the first entries of every list, replaced by a value of every
// other kind, by numbers past any bound, or removed) without a crash and never silently: what the
// table's schema refuses, the reader notices too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "game/common/feel/shot_feel.h"
#include "game/common/tables/data_table.h"
#include "game/common/tables/table_schemas.h"
#include "game/economy/pack_catalogue.h"
#include "game/modes/mode_tables.h"
#include "game/player/ball_catalogue.h"
#include "game/progress/level.h"
#include "game/progress/task.h"
#include "game/versus/cs_match_core.h"
#include "game/common/venues/venue_table.h"

namespace {

using Loader = std::function<void(const std::filesystem::path&)>;

std::filesystem::path Shipped(std::string_view name) { return engine::Paths::ContentDir() / std::string(name); }

// Maps each table's file name to the code that reads it in the game. The modes and challenge
// tables are loaded as a pair, so each of their loaders takes the shipped copy of the other, and
// only the file under test varies.
const std::map<std::string, Loader>& Loaders() {
  static const std::map<std::string, Loader> loaders = {
      {"balls.json", [](const auto& f) { game::BallCatalogue::ReadProfiles(f); }},
      {"challenge.json", [](const auto& f) { game::ModeTables::Load(Shipped("modes.json"), f); }},
      {"entrants.json", [](const auto& f) { game::CSMatchCore::LoadEntrants(f.string()); }},
      {"feel.json", [](const auto& f) { game::ShotFeel::Read(f); }},
      {"levels.json", [](const auto& f) { game::Level::Load(f); }},
      {"missions.json", [](const auto& f) { game::Task::Load(f); }},
      {"modes.json", [](const auto& f) { game::ModeTables::Load(f, Shipped("challenge.json")); }},
      {"packs.json", [](const auto& f) { game::PackCatalogue::Read(f); }},
      {"venues.json", [](const auto& f) { game::VenueTable::Load(f); }},
  };
  return loaders;
}

// Pointers to every value, the first two items of each list only.
void Collect(const nlohmann::json& v, const nlohmann::json::json_pointer& at, std::vector<nlohmann::json::json_pointer>& out) {
  // A parent is listed before its children, starting with the empty pointer of the root. For {"a":
  // [1, 2, 3]} the list is the root, /a, /a/0 and /a/1.
  out.push_back(at);
  if (v.is_object())
    for (auto it = v.begin(); it != v.end(); ++it) Collect(it.value(), at / it.key(), out);
  if (v.is_array())
    for (std::size_t i = 0; i < v.size() && i < 2; ++i) Collect(v[i], at / i, out);
}

struct ShippedTables : ::testing::Test {
  // The process id in the name keeps test processes running at the same time from overwriting each
  // other's file.
  std::filesystem::path file = std::filesystem::temp_directory_path() / ("hf-broken-table-" + std::to_string(::getpid()) + ".json");
  void SetUp() override { engine::Log::SetEcho(false); }
  void TearDown() override {
    // Removing a file that does not exist is no error, which matters for the test that never
    // writes one.
    std::filesystem::remove(file);
    // The loaders leave their last, possibly broken, contents in the shared level and mission
    // tables, so the shipped ones are loaded again for later tests.
    game::Level::Load();
    game::Task::Load();
    engine::Log::SetEcho(true);
  }
};

}  // namespace

TEST_F(ShippedTables, EveryShippedTableReadsWithoutALogLine) {
  // Equal sizes, together with the lookup of each schema's file below, catch a table added without
  // a loader here.
  ASSERT_EQ(Loaders().size(), game::tables::All().size());
  for (const game::TableSchema* schema : game::tables::All()) {
    SCOPED_TRACE(schema->file);
    ASSERT_TRUE(Loaders().count(std::string(schema->file)));
    engine::Log::ClearTail();
    const auto table = game::DataTable::Read(*schema, {}, "built-in");
    ASSERT_TRUE(table);
    table->Root().ReadAll();
    Loaders().at(std::string(schema->file))(Shipped(schema->file));
    // The tail was cleared once, before both the schema's reading and the table's own reader, so a
    // line from either fails. The message is built only on failure, when front() has a line to
    // give.
    EXPECT_TRUE(engine::Log::Tail().empty()) << engine::Log::Tail().front();
  }
}

TEST_F(ShippedTables, BrokenVariantsOfEveryTableNeverPassSilently) {
  // JSON texts, parsed before use: one of each kind, then numbers that are too large, negative,
  // fractional or zero. The last is the largest unsigned 64-bit integer, which no signed one can
  // hold.
  const char* replacements[] = {"\"x\"", "null", "{}", "[]", "true", "1e30", "-1", "0.5", "0", "18446744073709551615"};
  int variants = 0, noticed = 0;
  for (const game::TableSchema* schema : game::tables::All()) {
    std::ifstream in(Shipped(schema->file));
    const nlohmann::json shipped = nlohmann::json::parse(in);
    std::vector<nlohmann::json::json_pointer> at;
    Collect(shipped, nlohmann::json::json_pointer(), at);
    for (const auto& ptr : at) {
      // The root has no parent to be removed from, so it is left whole.
      if (ptr.empty()) continue;
      std::vector<nlohmann::json> broken;
      for (const char* r : replacements) {
        nlohmann::json doc = shipped;
        doc[ptr] = nlohmann::json::parse(r);
        broken.push_back(std::move(doc));
      }
      nlohmann::json removed = shipped;
      // An object member is erased by its key, a list item by its index, which the pointer holds
      // as text. With the ten replacements this makes eleven variants for each pointer, each with
      // a single change.
      if (removed[ptr.parent_pointer()].is_object()) removed[ptr.parent_pointer()].erase(ptr.back());
      else removed[ptr.parent_pointer()].erase(std::stoul(ptr.back()));
      broken.push_back(std::move(removed));
      for (const nlohmann::json& doc : broken) {
        const std::string text = doc.dump();
        std::ofstream(file, std::ios::trunc) << text;
        engine::Log::ClearTail();
        const auto table = game::DataTable::Read(*schema, file, "built-in");
        if (table) table->Root().ReadAll();
        const bool refused = !engine::Log::Tail().empty();
        // Cleared again so that the schema's own lines cannot stand in for those the table's
        // reader must log.
        engine::Log::ClearTail();
        Loaders().at(std::string(schema->file))(file);
        ++variants;
        // Some replacements are still valid, such as 0 where 0 is allowed, and then no log line is
        // asked for. The loader has run all the same, so a crash would show.
        if (!refused) continue;
        ++noticed;
        EXPECT_FALSE(engine::Log::Tail().empty()) << schema->file << ": " << ptr.to_string() << " in " << text.substr(0, 300);
      }
    }
  }
  // The variants do reach the checks: most of them break a rule of their table.
  EXPECT_GT(noticed, variants / 2) << noticed << " of " << variants;
}
