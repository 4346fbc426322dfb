#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::SettingsStore;

namespace {

struct StoreTest : ::testing::Test {
  fs::path dir;
  fs::path file;
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/hf-store-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    file = dir / "settings.db";
    // The echo is switched off for the expected error lines. Clearing the tail makes LogLinesWith
    // count only what this test causes.
    Log::SetEcho(false);
    Log::ClearTail();
  }
  void TearDown() override {
    // The default store may have its file in this folder, so it is closed before the folder is
    // deleted.
    SettingsStore::CloseDefault();
    // With an error code, remove_all reports a failed clean-up here instead of throwing out of
    // TearDown.
    std::error_code ec;
    fs::remove_all(dir, ec);
    Log::SetEcho(true);
  }
  // Lists the damaged files that the store has set aside, recognised by their name prefix.
  // Write-ahead log companions are left out, so one damaged database counts once even if its log
  // was moved with it.
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().rfind("settings.db.corrupt-", 0) == 0 &&
          e.path().extension() != ".db-wal" && e.path().string().find("-wal") == std::string::npos)
        out.push_back(e.path());
    return out;
  }
  // Counts matching lines, not matches, so a text that occurs twice in one line adds 1.
  int LogLinesWith(std::string_view text) const {
    int n = 0;
    for (const auto& line : Log::Tail())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }
};

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opens its own read-only connection and returns "ok" for a sound database, or otherwise a text
// saying what failed, which then shows up in the failed comparison.
std::string IntegrityOf(const fs::path& p) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
      result = sqlite3_errmsg(db);
    // The statement has to go before the connection, since sqlite3_close refuses to close while a
    // statement is still open. The result text was already copied into the string.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

}  // namespace

TEST_F(StoreTest, ValuesSurviveClosingAndReopening) {
  struct Case {
    std::string key;
    bool isInt;
    int number;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"Coin_Count", true, 1250, ""},
      {"Cash_Count", true, -20, ""},
      {"Big", true, 2147483647, ""},
      {"Small", true, -2147483647 - 1, ""},
      {"User_Name", false, 0, "Zoë “Ace” O'Neil"},
      {"Energy_CDEnd", false, 0, ""},
      {"Ball_Gold", false, 0, "True"},
      {"'); DROP TABLE settings; --", false, 0, "'; DELETE FROM settings; --"},
      {"加时赛", true, 7, ""},
  };
  {
    auto store = SettingsStore::Open(file);
    for (const Case& c : cases) {
      if (c.isInt) store->SetInt(c.key, c.number);
      else store->SetString(c.key, c.text);
    }
    store->SetInt("Overwritten", 1);
    store->SetInt("Overwritten", 2);
    store->SetInt("Retyped", 5);
    store->SetString("Retyped", "5");
  }
  auto store = SettingsStore::Open(file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(store->HasKey(c.key));
    if (c.isInt) {
      EXPECT_EQ(store->GetInt(c.key, 99), c.number);
      EXPECT_EQ(store->GetString(c.key, "fallback"), "fallback");  // an int is not a string
    } else {
      EXPECT_EQ(store->GetString(c.key, "fallback"), c.text);
      EXPECT_EQ(store->GetInt(c.key, 99), 99);
    }
  }
  EXPECT_EQ(store->GetInt("Overwritten"), 2);
  EXPECT_EQ(store->GetString("Retyped"), "5");
  EXPECT_FALSE(store->HasKey("Never_Written"));
  EXPECT_EQ(store->GetInt("Never_Written", 10), 10);
  EXPECT_EQ(store->GetString("Never_Written", "empty"), "empty");
  EXPECT_FALSE(store->HasPendingWrites());
  // Only the notes of int reads of the texts above.
  EXPECT_EQ(LogLinesWith("settings:"), LogLinesWith("not a whole number"));
}

TEST_F(StoreTest, SameValueWriteTouchesNoDiskAndAChangeIsSynced) {
  auto store = SettingsStore::Open(file);
  store->SetInt("Energy_Count", 9);
  store->SetString("Energy_CDEnd", "2024-03-09 17:05:00");
  // Taken after the first writes, so the counters that follow show only what the repeated writes
  // cost.
  const SettingsStore::IoStats before = store->Io();
  for (int i = 0; i < 1000; ++i) {
    store->SetInt("Energy_Count", 9);
    store->SetString("Energy_CDEnd", "2024-03-09 17:05:00");
  }
  const SettingsStore::IoStats same = store->Io();
  EXPECT_EQ(same.reads, before.reads);
  EXPECT_EQ(same.writes, before.writes);
  EXPECT_EQ(same.syncs, before.syncs);
  EXPECT_EQ(same.commits, before.commits);

  // A real change, including one that keeps the text but changes the type, reaches the disk
  // and is synced before the call returns.
  store->SetInt("Energy_Count", 8);
  const SettingsStore::IoStats changed = store->Io();
  EXPECT_GT(changed.writes, same.writes);
  EXPECT_GT(changed.syncs, same.syncs);
  store->SetInt("Typed", 1);
  const SettingsStore::IoStats typed = store->Io();
  store->SetString("Typed", "1");
  EXPECT_GT(store->Io().syncs, typed.syncs);
}

// A player's process can die at any moment (killed by the OS, crashed). No write that the store
// had acknowledged may be lost, and the file must stay sound.
// A new file costs nothing until its first commit, which costs two syncs (the file and its
// folder) and gives it its name; before it no settings file exists, and a store closed without
// a commit leaves none. A scratch store never syncs. Both keep what they were given.
TEST_F(StoreTest, ANewFileCostsTwoSyncsAtItsFirstCommitAndAScratchStoreNone) {
  for (const auto durability : {SettingsStore::Durability::Durable, SettingsStore::Durability::Scratch}) {
    const bool scratch = durability == SettingsStore::Durability::Scratch;
    SCOPED_TRACE(scratch ? "scratch" : "durable");
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    {
      auto store = SettingsStore::Open(file, durability);
      EXPECT_EQ(store->Io().syncs, 0u);
      EXPECT_EQ(fs::exists(file), scratch);
      {
        SettingsStore::Transaction tx(*store);
        for (int i = 0; i < 5; ++i) store->SetInt("Key_" + std::to_string(i), i);
      }
      EXPECT_EQ(store->Io().syncs, scratch ? 0u : 2u);
      EXPECT_TRUE(fs::exists(file));
      for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".new"), std::string::npos) << e.path();
      EXPECT_EQ(IntegrityOf(file), "ok");
      // The file goes on as any other: a later change is synced before the call returns.
      store->SetInt("Key_5", 5);
      if (scratch) {
        EXPECT_EQ(store->Io().syncs, 0u);
      } else {
        EXPECT_GT(store->Io().syncs, 2u);
      }
    }
    auto again = SettingsStore::Open(file);
    EXPECT_EQ(again->GetInt("Key_4", -1), 4);
    EXPECT_EQ(again->GetInt("Key_5", -1), 5);
  }
  // Never written: no file stays behind.
  for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
  SettingsStore::Open(file).reset();
  EXPECT_TRUE(fs::is_empty(dir));

  // Two first runs at once: the one that commits second finds the file made and writes its
  // values into it, replacing nothing.
  {
    auto first = SettingsStore::Open(file);
    auto second = SettingsStore::Open(file);
    second->SetInt("Coin_Count", 7);
    second->SetString("Ball_Gold", "True");
    first->SetInt("Cash_Count", 3);
    EXPECT_EQ(LogLinesWith("another run made the file meanwhile"), 1);
    EXPECT_TRUE(first->Flush());
    second->SetInt("Coin_Count", 8);
  }
  auto both = SettingsStore::Open(file);
  EXPECT_EQ(both->GetInt("Coin_Count"), 8);
  EXPECT_EQ(both->GetString("Ball_Gold"), "True");
  EXPECT_EQ(both->GetInt("Cash_Count"), 3);
  EXPECT_EQ(IntegrityOf(file), "ok");
  EXPECT_TRUE(MovedAside().empty());
}

// A player's process can die at any moment (killed by the OS, crashed). No write that the store
// had acknowledged may be lost, and the file must stay sound.
TEST_F(StoreTest, KilledWriterLosesNoAcknowledgedWrite) {
  // The fixed seed gives the same sequence of acknowledgement counts on each run.
  std::mt19937 rng(12345);
  int expected = 0;
  // The rounds share one file, and each carries on from the value the previous one left, so the
  // store is also reopened repeatedly after a kill.
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int start = expected;
    // The parent has no store open at this point. An SQLite connection must not be carried across
    // a fork.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child never returns into the test framework: it writes until it is killed, or leaves
    // through _exit when the pipe fails.
    if (pid == 0) {
      close(fds[0]);
      auto store = SettingsStore::Open(file);
      for (int i = start + 1;; ++i) {
        // The order matters for the checks below: the count is stored before the text, so the text
        // can be one behind but never ahead.
        store->SetInt("Coin_Count", i);
        store->SetString("Last_Text", std::to_string(i));
        // The number is sent only after both calls have returned, which makes it an
        // acknowledgement of both writes.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    // While the parent held its own copy of the write end, the draining read below would never see
    // the end of the pipe.
    close(fds[1]);
    // Between 1 and 300, so the kill comes at varying points and always after at least one
    // acknowledged write.
    const int acksBeforeKill = 1 + static_cast<int>(rng() % 300);
    int last = start, value = 0, got = 0;
    while (got < acksBeforeKill && read(fds[0], &value, sizeof value) == sizeof value) {
      last = value;
      ++got;
    }
    kill(pid, SIGKILL);
    // Acknowledgements already in the pipe count too.
    while (read(fds[0], &value, sizeof value) == sizeof value) last = value;
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // Makes sure that the child was ended by the signal and did not leave early through _exit.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = SettingsStore::Open(file);
    const int coins = store->GetInt("Coin_Count", -1);
    const int text = std::stoi(store->GetString("Last_Text", "-1"));
    // The write in flight when the kill came may or may not have landed; nothing older is lost.
    EXPECT_GE(coins, last);
    EXPECT_LE(coins, last + 1);
    EXPECT_GE(text, last);
    EXPECT_LE(text, coins);
    // The next round starts from what is really on disk, which may be one more than was
    // acknowledged.
    expected = coins;
    store.reset();
    EXPECT_EQ(IntegrityOf(file), "ok");
  }
  EXPECT_TRUE(MovedAside().empty());
  EXPECT_EQ(LogLinesWith("damaged"), 0);
}

TEST_F(StoreTest, DamagedFileIsMovedAsideAndTheGameStartsFresh) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
  };
  const std::vector<Case> cases = {
      {"not a database", [](const fs::path& p) { WriteFile(p, "{\"coins\": 100} saved by hand\n"); }},
      {"pages overwritten",
       [](const fs::path& p) {
         {
           // 400 texts of 200 characters make about 80,000 bytes, enough to fill many pages. The
           // block closes the store before the file is read and changed.
           auto s = SettingsStore::Open(p);
           for (int i = 0; i < 400; ++i) s->SetString("Key_" + std::to_string(i), std::string(200, 'x'));
         }
         std::string bytes = ReadFile(p);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Leaves the first 4096 bytes as they are, so the file still begins like a database and
         // the damage lies in the later pages.
         for (std::size_t i = 4096 + 8; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
         WriteFile(p, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also removes the file set aside by the previous case, which the count of exactly one below
    // depends on.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    Log::ClearTail();
    c.damage(file);
    // Read before the store opens the file, to compare with the copy that is set aside.
    const std::string damaged = ReadFile(file);

    auto store = SettingsStore::Open(file);
    EXPECT_EQ(LogLinesWith("is damaged"), 1);
    EXPECT_FALSE(store->HasKey("Key_1"));
    const auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), damaged);  // nothing of the old file is lost
    store->SetInt("Coin_Count", 40);
    EXPECT_FALSE(store->HasPendingWrites());
    store.reset();
    EXPECT_EQ(SettingsStore::Open(file)->GetInt("Coin_Count"), 40);
    EXPECT_EQ(IntegrityOf(file), "ok");
  }
}

// A file that opens but holds another "settings" would refuse every write for ever: it is
// damaged like any other, moved aside with its date, and what it held is carried over into a
// fresh store, so neither the values nor later changes are lost.
TEST_F(StoreTest, AFileOfAnotherSchemaIsMovedAsideAndItsValuesCarriedOver) {
  // Each entry builds a database that SQLite accepts but that differs from the table the store
  // needs. The flag tells whether the old value can be read by key and should therefore be carried
  // over.
  const struct {
    const char* name;
    const char* sql;
    bool readable;  // a "SELECT key, value FROM settings" still answers
  } cases[] = {
      {"other columns", "CREATE TABLE settings(key TEXT, value, extra NOT NULL);"
                        "INSERT INTO settings VALUES('Coin_Count', 40, 1);", true},
      {"no primary key", "CREATE TABLE settings(key TEXT, value);"
                         "INSERT INTO settings VALUES('Coin_Count', 40);", true},
      {"a view", "CREATE TABLE t(k, v); INSERT INTO t VALUES('Coin_Count', 40);"
                 "CREATE VIEW settings AS SELECT k AS key, v AS value FROM t;", true},
      {"strict integers", "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER) STRICT;"
                          "INSERT INTO settings VALUES('Coin_Count', 40);", true},
      {"aborting trigger",
       "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
       "INSERT INTO settings VALUES('Coin_Count', 40);"
       "CREATE TRIGGER no_insert BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END;"
       "CREATE TRIGGER no_update BEFORE UPDATE ON settings BEGIN SELECT RAISE(ABORT, 'no'); END;", true},
      {"a unique value", "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                         "INSERT INTO settings VALUES('Coin_Count', 40);"
                         "CREATE UNIQUE INDEX one_each ON settings(value);", true},
      {"no key column", "CREATE TABLE settings(name TEXT PRIMARY KEY, amount);"
                        "INSERT INTO settings VALUES('Coin_Count', 40);", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    Log::ClearTail();
    {
      // The file is made with SQLite directly, because the store would create its own table.
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
      sqlite3_close(db);
    }
    const std::string damaged = ReadFile(file);

    auto store = SettingsStore::Open(file);
    EXPECT_EQ(LogLinesWith("is damaged"), 1);
    EXPECT_EQ(LogLinesWith("cannot"), 0);
    const auto aside = MovedAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), damaged);
    // 0 is what GetInt gives for a missing key when no fallback is passed.
    EXPECT_EQ(store->GetInt("Coin_Count"), c.readable ? 40 : 0);
    // A new key and a changed one are both written, since some of these schemas refuse inserts and
    // others would refuse updates as well.
    store->SetInt("Cash_Count", 7);
    store->SetInt("Coin_Count", 41);
    EXPECT_FALSE(store->HasPendingWrites());
    store.reset();
    // Checked after the store is gone, so that a complaint made while closing is counted too.
    EXPECT_EQ(LogLinesWith("could not be saved"), 0);
    auto reopened = SettingsStore::Open(file);
    EXPECT_EQ(reopened->GetInt("Cash_Count"), 7);
    EXPECT_EQ(reopened->GetInt("Coin_Count"), 41);
    EXPECT_EQ(MovedAside().size(), 1u);  // the fresh file is the store's own
    EXPECT_EQ(IntegrityOf(file), "ok");
  }
}

TEST_F(StoreTest, FullDiskKeepsValuesInMemoryWithOneLineAndRetries) {
  auto store = SettingsStore::Open(file);
  store->SetInt("Coin_Count", 10);
  store->SimulateDiskFullForTest(true);
  store->SetInt("Coin_Count", 60);
  store->SetString("Ball_Gold", "True");
  // None of these 50 writes can be saved, yet the log check below still expects a single line for
  // the whole outage.
  for (int i = 0; i < 50; ++i) store->SetInt("Energy_Count", i);
  EXPECT_EQ(store->GetInt("Coin_Count"), 60);
  EXPECT_EQ(store->GetString("Ball_Gold"), "True");
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_EQ(LogLinesWith("settings: cannot save"), 1);
  EXPECT_FALSE(store->Flush());  // still full

  // Once the disk takes writes again, the next write after the retry interval (here one that
  // changes nothing, as the energy meter's per-frame write) saves everything held.
  store->SimulateDiskFullForTest(false);
  // The wait has to outlast the store's retry interval, or the next write would not try the disk
  // again.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  store->SetInt("Coin_Count", 60);
  EXPECT_FALSE(store->HasPendingWrites());
  EXPECT_EQ(LogLinesWith("works again"), 1);
  store.reset();
  auto reopened = SettingsStore::Open(file);
  EXPECT_EQ(reopened->GetInt("Coin_Count"), 60);
  EXPECT_EQ(reopened->GetString("Ball_Gold"), "True");
  // Only the last of the 50 values held in memory counts, and the loop ended at 49.
  EXPECT_EQ(reopened->GetInt("Energy_Count"), 49);
}

TEST_F(StoreTest, UnopenableFolderRunsInMemoryAndSavesOnceItWorks) {
  // A regular file stands where the folder should be, so no database can be created beneath it.
  const fs::path blocker = dir / "blocked";
  WriteFile(blocker, "a file where the save folder should be");
  const fs::path target = blocker / "settings.db";
  auto store = SettingsStore::Open(target);
  EXPECT_EQ(LogLinesWith("settings: cannot open"), 1);
  store->SetInt("Coin_Count", 5);
  EXPECT_EQ(store->GetInt("Coin_Count"), 5);
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_FALSE(store->Flush());

  fs::remove(blocker);
  fs::create_directory(blocker);
  // An explicit flush tries to open the file again at once, with no wait as in the full disk test.
  EXPECT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(SettingsStore::Open(target)->GetInt("Coin_Count"), 5);
}

TEST_F(StoreTest, DefaultStoreLivesInTheDataFolder) {
  engine::Paths::SetDataDir(dir / "data");
  // A default store opened earlier would keep its old path, so it is closed for the next use to
  // open one in the new folder.
  SettingsStore::CloseDefault();
  SettingsStore::Default().SetInt("Journey_level", 4);
  EXPECT_EQ(SettingsStore::Default().FilePath(), dir / "data" / "settings.db");
  // Closing makes the next read come from the file and not from the store that wrote it.
  SettingsStore::CloseDefault();
  EXPECT_EQ(SettingsStore::Default().GetInt("Journey_level"), 4);
}

// Values a hand edit leaves in the file (`update settings set value='5000' ...`): a whole number
// kept as text reads as that number and is an int again at its next write; any other text reads
// as the fallback with one line for the key, however often it is read, and stays in the file.
TEST_F(StoreTest, HandEditedValuesReadAsTheNumberTheyHoldOrStayUntouched) {
  struct Case {
    const char* sql;  // the stored value, as SQL
    int read;         // GetInt(key, 7)
    bool noted;       // a log line says the key could not be read as it is
  };
  const Case cases[] = {
      {"'5000'", 5000, false}, {"'-20'", -20, false}, {"'0'", 0, false},
      {"'99999999999'", 2147483647, false}, {"1e9", 1000000000, false}, {"1e12", 2147483647, true},
      {"2.5", 2, true},        {"'abc'", 7, true},  {"'5000.5'", 7, true}, {"'1e9'", 7, true},
      {"' 5'", 7, true},       {"'+5'", 7, true},   {"''", 7, true},       {"'-'", 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
    SettingsStore::Open(file)->SetInt("Coin_Count", 1);
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
      const std::string sql = std::string("update settings set value=") + c.sql + " where key='Coin_Count'";
      ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
      sqlite3_close(db);
    }
    engine::Log::ClearTail();
    {
      auto store = SettingsStore::Open(file);
      EXPECT_EQ(store->GetInt("Coin_Count", 7), c.read);
      EXPECT_EQ(store->GetInt("Coin_Count", 7), c.read);
      EXPECT_EQ(LogLinesWith("Coin_Count"), c.noted ? 1 : 0);
      EXPECT_EQ(store->HoldsUnreadableInt("Coin_Count"), c.read == 7);
    }
    auto store = SettingsStore::Open(file);
    if (c.read == 7) {  // still the text as it was
      EXPECT_TRUE(store->HoldsUnreadableInt("Coin_Count"));
    }
    store->SetInt("Coin_Count", 41);
    store.reset();
    store = SettingsStore::Open(file);
    EXPECT_EQ(store->GetInt("Coin_Count", 7), 41);
    EXPECT_EQ(store->GetString("Coin_Count", "int"), "int");  // written back as an int
  }
}

// ---- transactions ----

TEST_F(StoreTest, TransactionCommitsOnceAtTheOutermostEndAndReadsSeeItsWrites) {
  auto store = SettingsStore::Open(file);
  store->SetInt("Coin_Count", 500);  // makes the file
  store->SetInt("Cash_Count", 3);    // starts its log (the log's header is synced once)
  const SettingsStore::IoStats before = store->Io();
  {
    SettingsStore::Transaction tx(*store);
    store->SetInt("Coin_Count", 200);
    EXPECT_EQ(store->GetInt("Coin_Count"), 200);  // its own write, before the commit
    {
      SettingsStore::Transaction inner(*store);  // joins the outer one
      store->SetString("Ball_Gold", "True");
      store->SetInt("Energy_Count", 7);
    }
    EXPECT_TRUE(store->InTransaction());
    EXPECT_EQ(store->Io().commits, before.commits);
    EXPECT_EQ(store->Io().syncs, before.syncs);
    EXPECT_EQ(store->GetString("Ball_Gold"), "True");
  }
  EXPECT_FALSE(store->InTransaction());
  const SettingsStore::IoStats after = store->Io();
  EXPECT_EQ(after.commits, before.commits + 1);
  EXPECT_EQ(after.syncs, before.syncs + 1);
  {
    SettingsStore::Transaction empty(*store);
    store->SetInt("Coin_Count", 200);  // the value it holds: nothing to commit
  }
  EXPECT_EQ(store->Io().commits, after.commits);
  EXPECT_EQ(store->Io().writes, after.writes);
  store.reset();
  auto reopened = SettingsStore::Open(file);
  EXPECT_EQ(reopened->GetInt("Coin_Count"), 200);
  EXPECT_EQ(reopened->GetString("Ball_Gold"), "True");
  EXPECT_EQ(reopened->GetInt("Energy_Count"), 7);
}

TEST_F(StoreTest, RefusedTransactionIsHeldWholeAndSavedWholeLater) {
  auto store = SettingsStore::Open(file);
  store->SetInt("Coin_Count", 500);
  store->SimulateDiskFullForTest(true);
  {
    SettingsStore::Transaction tx(*store);
    store->SetInt("Coin_Count", 200);
    store->SetString("Ball_Gold", "True");
  }
  EXPECT_TRUE(store->HasPendingWrites());
  EXPECT_EQ(store->GetInt("Coin_Count"), 200);
  EXPECT_EQ(store->GetString("Ball_Gold"), "True");
  EXPECT_EQ(LogLinesWith("settings: cannot save"), 1);
  {
    // Held keys are not written half-way through a later transaction.
    store->SimulateDiskFullForTest(false);
    SettingsStore::Transaction tx(*store);
    store->SetInt("Cash_Count", 3);
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(store->HasPendingWrites());
  }
  EXPECT_TRUE(store->Flush());
  store.reset();
  auto reopened = SettingsStore::Open(file);
  EXPECT_EQ(reopened->GetInt("Coin_Count"), 200);
  EXPECT_EQ(reopened->GetString("Ball_Gold"), "True");
  EXPECT_EQ(reopened->GetInt("Cash_Count"), 3);
}

// The in-process crash: the file keeps the first n writes of a change and nothing after them.
// Every n leaves a transaction's keys all old or all new; two separate writes can be split.
TEST_F(StoreTest, CrashAtEveryWritePointLeavesATransactionWholeButSplitsTwoCommits) {
  struct Result {
    int points = 0;
    int halves = 0;
  };
  auto run = [&](bool grouped) {
    Result r;
    for (int n = 0;; ++n) {
      fs::remove(file);
      fs::remove(file.string() + "-wal");
      fs::remove(file.string() + "-shm");
      auto store = SettingsStore::Open(file);
      store->SetInt("Coin_Count", 500);
      store->SetString("Ball_Gold", "False");
      const std::uint64_t start = store->Io().writes;
      store->CrashAfterWritesForTest(static_cast<std::uint64_t>(n));
      {
        std::optional<SettingsStore::Transaction> tx;
        if (grouped) tx.emplace(*store);
        store->SetInt("Coin_Count", 200);
        store->SetString("Ball_Gold", "True");
      }
      const std::uint64_t used = store->Io().writes - start;
      store.reset();
      auto reopened = SettingsStore::Open(file);
      const bool before = reopened->GetInt("Coin_Count") == 500 && reopened->GetString("Ball_Gold") == "False";
      const bool after = reopened->GetInt("Coin_Count") == 200 && reopened->GetString("Ball_Gold") == "True";
      EXPECT_EQ(IntegrityOf(file), "ok");
      if (!before && !after) ++r.halves;
      if (static_cast<std::uint64_t>(n) >= used) break;  // the whole change got through
      ++r.points;
    }
    return r;
  };
  const Result grouped = run(true);
  EXPECT_GE(grouped.points, 2);
  EXPECT_EQ(grouped.halves, 0);
  const Result separate = run(false);
  EXPECT_GT(separate.halves, 0);
  EXPECT_EQ(LogLinesWith("is damaged"), 0);
}
