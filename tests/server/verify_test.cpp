// Verification with real recordings made by the game in the test: a genuine game accepted, and
// every kind of doctored, broken or hostile replay refused with its reason, the server unharmed.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "server_fixture.h"
#include "server/ghosts.h"

namespace server_test {
namespace {

struct Recording {
  std::string text;
  int score = -1;
  bool won = false;
};

// Plays `args` in the game with a recording; the file's text and the score the game logged.
Recording Record(const std::string& dir, const std::string& name, const std::string& args) {
  const std::string file = dir + "/" + name + ".replay", log = dir + "/" + name + ".log";
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(HOOPFLICK_GAME_BINARY) +
                          " --headless --data-dir " + dir + "/" + name + "-saves --record " + file + " " + args + " 2>" + log;
  Recording r;
  if (std::system(cmd.c_str()) != 0) return r;
  std::ifstream in(file), l(log);
  std::stringstream t, lt;
  t << in.rdbuf();
  lt << l.rdbuf();
  r.text = t.str();
  std::smatch m;
  const std::string logText = lt.str();
  if (std::regex_search(logText, m, std::regex("game over TIME_ATTACK score ([0-9]+)"))) r.score = std::stoi(m[1]);
  if (std::regex_search(logText, m, std::regex("classic over venue 1 (won|lost) ([0-9]+):"))) {
    r.score = std::stoi(m[2]);
    r.won = m[1] == "won";
  }
  return r;
}

// The recording as the net host sends it: naming who played it (and any extra notes) at its
// first frame.
std::string Noted(const std::string& text, const std::string& notes) {
  std::string out = text;
  out.insert(out.find("\nbegin\n") + 7, notes);
  return out;
}
std::string PlayedBy(const std::string& text, std::int64_t player) {
  return Noted(text, "0 note player \"" + std::to_string(player) + "\"\n");
}
// A ghost note as the game writes it: "VENUE ANSWER", quoted.
std::string GhostNote(int venue, const json& answer) {
  std::string q = std::to_string(venue) + " " + answer.dump(), out = "0 note ghost \"";
  for (const char c : q) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"\n";
}

std::string ReplaceLast(std::string text, const std::regex& re, const std::string& with) {
  const std::size_t lastLine = text.rfind('\n', text.size() - 2);
  return text.substr(0, lastLine + 1) + std::regex_replace(text.substr(lastLine + 1), re, with);
}

class VerifyTest : public testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    dir_ = new std::string((std::filesystem::temp_directory_path() / ("hf-verify-" + std::to_string(getpid()))).string());
    std::filesystem::create_directories(*dir_);
    const std::string script = std::string(HOOPFLICK_TEST_DIR) + "/time_attack.txt";
    genuine_ = new Recording(Record(*dir_, "genuine", "--scene S1 --mode TIME_ATTACK --script " + script));
    short_ = new Recording(Record(*dir_, "short", "--scene S1 --mode TIME_ATTACK --frames 600"));
    bot_ = new Recording(Record(*dir_, "bot", "--scene S1 --mode TIME_ATTACK --bot --frames 5000"));
    // A classic match through the screens, as the game's own end-to-end run plays it.
    classic_ = new Recording(Record(*dir_, "classic", "--script " + std::string(HOOPFLICK_SOURCE_DIR) + "/tests/e2e/scripts/classic.txt"));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(*dir_, ec);
    delete dir_;
    delete genuine_;
    delete short_;
    delete bot_;
    delete classic_;
  }
  void SetUp() override {
    HF_SKIP_WITHOUT_PG();
    ASSERT_GT(genuine_->score, 0) << "the recorded game scored nothing: " << genuine_->text.substr(0, 400);
    server::VerifierOptions v;
    // Long enough for a genuine replay on a machine busy with other builds; the endless replay
    // still meets it.
    v.wallSeconds = 12;
    s = std::make_unique<TestServer>(GetParam(), v);
    id = s->Register(player, "Ann");
  }

  Reply Submit(const std::string& board, std::int64_t score, const std::string& replay) {
    return s->Signed(player, "POST", "/v1/games", json{{"board", board}, {"score", score}, {"replay", PlayedBy(replay, id)}});
  }
  /// Submits, verifies, and answers the job as the player sees it.
  json Verified(const std::string& board, std::int64_t score, const std::string& replay) {
    const Reply r = Submit(board, score, replay);
    EXPECT_EQ(r.status, 202) << r.text;
    s->Drain();
    return s->Signed(player, "GET", "/v1/games/" + std::to_string(r.body.value("id", 0))).body;
  }

  static std::string* dir_;
  static Recording *genuine_, *short_, *bot_, *classic_;
  Signer player;
  std::int64_t id = 0;
  std::unique_ptr<TestServer> s;
};
std::string* VerifyTest::dir_ = nullptr;
Recording* VerifyTest::genuine_ = nullptr;
Recording* VerifyTest::short_ = nullptr;
Recording* VerifyTest::bot_ = nullptr;
Recording* VerifyTest::classic_ = nullptr;

TEST_P(VerifyTest, AGenuineGameIsAcceptedWithTheScoreTheGamePlayedAndGoesOnTheBoard) {
  const json job = Verified("TIME_ATTACK", genuine_->score, genuine_->text);
  EXPECT_EQ(job["state"], "accepted") << job.dump();
  EXPECT_EQ(job["score"], genuine_->score);
  const Reply board = s->Send("GET", "/v1/boards/TIME_ATTACK", "", {});
  ASSERT_EQ(board.body["entries"].size(), 1u) << board.text;
  EXPECT_EQ(board.body["entries"][0]["name"], "Ann");
  EXPECT_EQ(board.body["entries"][0]["score"], genuine_->score);
}

TEST_P(VerifyTest, DoctoredAndHostileReplaysAreRefusedWithTheirReasonAndTheServerCarriesOn) {
  const std::string& g = genuine_->text;
  // The first touch of the finger moved 40 pixels: the game plays another throw.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(g, m, std::regex("\n([0-9]+) p ([0-9.]+) ")));
  std::string editedShot = g;
  editedShot.replace(m.position(0), m.length(0),
                     "\n" + m[1].str() + " p " + std::to_string(std::stod(m[2]) + 40) + " ");
  const std::string editedHash = ReplaceLast(g, std::regex(" [0-9a-f]{16}"), " 0123456789abcdef");
  const std::string endless = ReplaceLast(g, std::regex("^end [0-9]+"), "end 5184000");

  struct Case {
    const char* what;
    std::string board;
    std::int64_t claim;
    std::string replay;
    const char* reason;
  };
  const Case cases[] = {
      {"a raised score", "TIME_ATTACK", genuine_->score + 1, g, "score_mismatch"},
      {"another board", "ARCADE", genuine_->score, g, "board_mismatch"},
      {"an edited shot", "TIME_ATTACK", genuine_->score, editedShot, "hash_mismatch"},
      {"an edited hash", "TIME_ATTACK", genuine_->score, editedHash, "hash_mismatch"},
      {"a game never finished", "TIME_ATTACK", 0, short_->text, "not_finished"},
      {"a game the court played", "TIME_ATTACK", 0, bot_->text, "bot"},
      {"a replay that never ends", "TIME_ATTACK", genuine_->score, endless, "timeout"},
  };
  for (const Case& c : cases) {
    const json job = Verified(c.board, c.claim, c.replay);
    EXPECT_EQ(job["state"], "refused") << c.what << ": " << job.dump();
    EXPECT_EQ(job["reason"], c.reason) << c.what << ": " << job.dump();
  }

  // Refused at once, before any game runs.
  std::string cut = g.substr(0, g.rfind("end "));
  std::string otherVersion = std::regex_replace(g, std::regex("^hoopflick replay [^\n]+"), "hoopflick replay 9.9.9");
  std::string tooLarge = g + std::string(300 * 1024, '#');
  EXPECT_EQ(Submit("TIME_ATTACK", 1, cut).body["error"], "bad_replay");
  EXPECT_EQ(Submit("TIME_ATTACK", 1, otherVersion).body["error"], "unknown_version");
  EXPECT_EQ(Submit("TIME_ATTACK", 1, tooLarge).status, 413);
  EXPECT_EQ(Submit("NO_SUCH_MODE", 1, g).body["error"], "bad_board");

  // Unharmed: healthy, nothing left queued, and a genuine game still goes through.
  const Reply health = s->Send("GET", "/health", "", {});
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(health.body["queue"], 0);
  EXPECT_EQ(Verified("TIME_ATTACK", genuine_->score, g)["state"], "accepted");
  EXPECT_EQ(s->metrics.Value("hoopflick_verifications_total", "result=\"refused\",reason=\"hash_mismatch\""), 2);
  EXPECT_EQ(s->metrics.Value("hoopflick_verifications_total", "result=\"accepted\""), 1);
}

TEST_P(VerifyTest, AGameThatOutgrowsItsMemoryIsRefusedAndTheNextOneRuns) {
  // No replay can make the game allocate without bound (the file is capped and all it holds is
  // bounded), so the child's address space is set below what the game needs: the limit, not the
  // replay, is what this shows working.
  server::VerifierOptions tight;
  tight.memoryMiB = 24;
  TestServer small(GetParam(), tight);
  Signer bo;
  const std::int64_t boId = small.Register(bo, "Bob");
  ASSERT_GT(boId, 0);
  const Reply r = small.Signed(bo, "POST", "/v1/games",
                               json{{"board", "TIME_ATTACK"}, {"score", genuine_->score}, {"replay", PlayedBy(genuine_->text, boId)}});
  ASSERT_EQ(r.status, 202) << r.text;
  small.Drain();
  const json job = small.Signed(bo, "GET", "/v1/games/" + std::to_string(r.body["id"].get<int>())).body;
  EXPECT_EQ(job["state"], "refused") << job.dump();
  EXPECT_EQ(job["reason"], "memory_limit") << job.dump();
  EXPECT_EQ(small.Send("GET", "/health", "", {}).status, 200);
}

TEST_P(VerifyTest, StoppingTheServerFinishesTheVerificationsItStarted) {
  s->verifier->Start();
  const Reply r = Submit("TIME_ATTACK", genuine_->score, genuine_->text);
  ASSERT_EQ(r.status, 202);
  // Wait until a worker holds it, then stop: the job must end accepted, not left running.
  for (int i = 0; i < 2000 && s->store->GetJob(r.body["id"])->state == "queued"; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  s->verifier->Stop();
  EXPECT_EQ(s->store->GetJob(r.body["id"])->state, "accepted");
}

TEST_P(VerifyTest, AVerifiedClassicMatchBecomesARatedGhostThatOnlyOtherPlayersGet) {
  ASSERT_GE(classic_->score, 0) << classic_->text.substr(0, 300);
  const json job = Verified("CLASSIC-1", classic_->score, classic_->text);
  ASSERT_EQ(job["state"], "accepted") << job.dump();

  EXPECT_EQ(s->Signed(player, "GET", "/v1/ghosts/1").body["error"], "no_ghost") << "never the asker's own";
  Signer bob;
  ASSERT_GT(s->Register(bob, "Bob"), 0);
  const Reply got = s->Signed(bob, "GET", "/v1/ghosts/1");
  ASSERT_EQ(got.status, 200) << got.text;
  const json& ghost = got.body["ghost"];
  EXPECT_EQ(ghost["player"]["name"], "Ann");
  EXPECT_EQ(ghost["score"], classic_->score);
  // Elo against the venue's computer (1300) from 1500: a loss costs 32 x 0.76, a win gains 32 x 0.24.
  EXPECT_EQ(ghost["rating"], classic_->won ? 1508 : 1476);
  ASSERT_FALSE(ghost["shots"].empty());
  for (const json& shot : ghost["shots"]) {
    EXPECT_TRUE(shot["verdict"] == "miss" || shot["verdict"] == "NORMAL" || shot["verdict"] == "CLEAR" || shot["verdict"] == "HOOP");
    EXPECT_GE(shot["path"].size(), 2u) << shot.dump();
  }
  // Bands of 200, 400, 800 around the rating asked: 2400 is too far from any ghost.
  EXPECT_EQ(s->Signed(bob, "GET", "/v1/ghosts/1?rating=1900").status, 200);
  EXPECT_EQ(s->Signed(bob, "GET", "/v1/ghosts/1?rating=2400").body["error"], "no_ghost");
  EXPECT_EQ(s->Signed(bob, "GET", "/v1/ghosts/2").body["error"], "no_ghost");
}

TEST_P(VerifyTest, AMatchAgainstAGhostMovesBothPlayersRatingsAgainstEachOther) {
  Signer bob;
  const std::int64_t bobId = s->Register(bob, "Bob");
  ASSERT_GT(bobId, 0);
  const auto rating = [&](std::int64_t who) {
    double r = 0;
    s->db->Write([&](server::Tx& tx) { r = server::Ghosts::RatingOf(tx, who, 2); });
    return r;
  };
  const auto shots = R"("ghost":[{"frame":30,"verdict":"CLEAR","path":[[0,1,-3],[0,2,-2]]}])";
  // Ann wins against the computer at venue 2 (1400): her ghost is rated 1500 + 32 x 0.36.
  s->db->Write([&](server::Tx& tx) {
    server::Ghosts::Record(tx, id, 1, std::string(R"({"venue":2,"score":9,"won":true,"opponent":0,)") + shots + "}", 100);
  });
  const double ann = rating(id);
  EXPECT_NEAR(ann, 1511.5, 0.1);
  std::int64_t ghostId = 0;
  s->db->Write([&](server::Tx& tx) { ghostId = std::stoll(tx.One("SELECT id FROM ghosts WHERE player_id = $1", {id})->Text(0)); });
  // Bob beats Ann's ghost: he gains what she loses, each against the other's rating.
  s->db->Write([&](server::Tx& tx) {
    server::Ghosts::Record(tx, bobId, 2, R"({"venue":2,"score":12,"won":true,"opponent":)" + std::to_string(ghostId) + "," + shots + "}", 200);
  });
  const double expected = 1 / (1 + std::pow(10.0, (ann - 1500) / 400));
  EXPECT_NEAR(rating(bobId), 1500 + 32 * (1 - expected), 0.01);
  EXPECT_NEAR(rating(id), ann - 32 * (1 - expected), 0.01);
  // A ghost of another venue, or none, is the computer's match again: Ann's rating stays.
  const double annNow = rating(id);
  s->db->Write([&](server::Tx& tx) {
    server::Ghosts::Record(tx, bobId, 3, R"({"venue":2,"score":1,"won":false,"opponent":999999,)" + std::string(shots) + "}", 300);
  });
  EXPECT_NEAR(rating(id), annNow, 0.001);
}

TEST_P(VerifyTest, AReplayIsTakenOnlyFromItsPlayerAndMeetsOnlyGhostsServedToThemAsRecorded) {
  // Ann's ghost at venue 1, served to Bob.
  const auto shots = json::parse(R"([{"frame":30,"verdict":"CLEAR","path":[[0,1,-3],[0,2,-2]]}])");
  s->db->Write([&](server::Tx& tx) {
    server::Ghosts::Record(tx, id, 1, json{{"venue", 1}, {"score", 3}, {"won", true}, {"ghost", shots}}.dump(), 100);
  });
  Signer bob, cy;
  const std::int64_t bobId = s->Register(bob, "Bob"), cyId = s->Register(cy, "Cyd");
  const Reply served = s->Signed(bob, "GET", "/v1/ghosts/1");
  ASSERT_EQ(served.status, 200) << served.text;
  json doctored = served.body;
  doctored["ghost"]["shots"][0]["verdict"] = "miss";  // the ghost never scores: an easy win
  const auto send = [&](const Signer& who, const std::string& replay) {
    return s->Signed(who, "POST", "/v1/games", json{{"board", "TIME_ATTACK"}, {"score", genuine_->score}, {"replay", replay}});
  };
  const std::string& g = genuine_->text;
  struct Case {
    const char* what;
    const Signer* who;
    std::string replay;
    int status;
    const char* error;  // "" when queued
  };
  const Case cases[] = {
      {"no player named", &bob, g, 400, "no_player"},
      {"Ann's replay sent by Bob", &bob, PlayedBy(g, id), 403, "not_your_replay"},
      {"two players named", &bob, Noted(PlayedBy(g, bobId), "0 note player \"" + std::to_string(id) + "\"\n"), 400, "bad_replay"},
      {"the ghost as served", &bob, Noted(PlayedBy(g, bobId), GhostNote(1, served.body)), 202, ""},
      {"the ghost's shots doctored", &bob, Noted(PlayedBy(g, bobId), GhostNote(1, doctored)), 400, "forged_ghost"},
      {"the ghost moved to venue 2", &bob, Noted(PlayedBy(g, bobId), GhostNote(2, served.body)), 400, "forged_ghost"},
      {"a real ghost never served to Cyd", &cy, Noted(PlayedBy(g, cyId), GhostNote(1, served.body)), 400, "forged_ghost"},
  };
  for (const Case& c : cases) {
    const Reply r = send(*c.who, c.replay);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.text;
    if (*c.error) {
      EXPECT_EQ(r.body["error"], c.error) << c.what;
      EXPECT_FALSE(r.body.value("message", std::string()).empty()) << c.what << ": a reason a player can read";
    }
  }
  // The one queued plays through: the ghost note changes nothing in a time-attack game.
  s->Drain();
  EXPECT_EQ(s->store->QueueDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, VerifyTest, testing::Values(false, true), BackendName);

}  // namespace
}  // namespace server_test
