// The API on both backends: registration, signing and its refusals, names, friend codes, the
// boards (top, around, friends, the weekly rollover with a moved clock).
#include <gtest/gtest.h>

#include "server_fixture.h"

namespace server_test {
namespace {

// Each test gets a server of its own, so players, boards, nonces and the moved clock never leak
// from one test to the next. The bool picks the database: false is SQLite, true PostgreSQL.
// Requests go through s->Signed and s->Send as a client's would, while s->store and s->clock reach
// behind the API for what a test cannot ask over HTTP.
class ApiTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // Has to come first: the skip returns from SetUp, so TestServer is never built with a null
    // PostgreSQL address. A skipped test leaves s null, and its body does not run.
    HF_SKIP_WITHOUT_PG();
    s = std::make_unique<TestServer>(GetParam());
  }
  std::unique_ptr<TestServer> s;
};

TEST_P(ApiTest, RegisteredKeyIsThePlayerAndCannotRegisterTwice) {
  Signer ann;
  const Reply made = s->Signed(ann, "POST", "/v1/players", json{{"name", "  Ann 2 "}});
  ASSERT_EQ(made.status, 201) << made.text;
  EXPECT_EQ(made.body["name"], "Ann 2");
  const std::string code = made.body["friend_code"];
  // The code's value is not known beforehand, so the test only asks that NormalCode can read it.
  EXPECT_TRUE(server::Identity::NormalCode(code).has_value()) << code;

  const Reply me = s->Signed(ann, "GET", "/v1/me");
  ASSERT_EQ(me.status, 200) << me.text;
  EXPECT_EQ(me.body["id"], made.body["id"]);
  EXPECT_EQ(me.body["friend_code"], code);

  // The name differs from the stored "Ann 2", so it is the key, not the name, that is already
  // taken.
  const Reply again = s->Signed(ann, "POST", "/v1/players", json{{"name", "Ann"}});
  EXPECT_EQ(again.status, 409);
  EXPECT_EQ(again.body["error"], "taken");
}

TEST_P(ApiTest, SignedRequestsThatAreReplayedLateForgedOrAlteredAreRefused) {
  Signer ann, eve;
  ASSERT_GT(s->Register(ann, "Ann"), 0);
  Signer stranger;

  // The same nonce twice: the second is a captured request sent again.
  Signer::Tamper once;
  // Sign draws a fresh nonce when this is empty, so a repeat has to be asked for by name.
  once.nonce = "nonce-used-only-once-0001";
  ASSERT_EQ(s->Signed(ann, "GET", "/v1/me", nullptr, once).status, 200);
  const Reply replayed = s->Signed(ann, "GET", "/v1/me", nullptr, once);
  EXPECT_EQ(replayed.status, 401);
  EXPECT_EQ(replayed.body["error"], "replayed");

  struct Case {
    const char* what;
    Signer::Tamper t;
    const Signer* as;
    const char* error;
  };
  Signer::Tamper late, early, forged, otherBody, otherPath, inside;
  // Offsets are seconds added to the server's own clock when signing. The limit is 300: 301 either
  // way is stale, while 299 still passes and leaves a second for the clock to tick before the
  // check.
  late.timeOffset = -301;
  early.timeOffset = 301;
  inside.timeOffset = -299;
  // The header still carries Ann's public key; only the secret key used for the signature is
  // Eve's.
  forged.signWith = &eve;
  // The signature covers this body while the loop sends the one with 3333-3333, so the server
  // hashes other bytes than were signed. The target below works the same way.
  otherBody.signedBody = R"({"code":"2222-2222"})";
  otherPath.signedTarget = "/v1/friends?to=someone-else";
  const Case cases[] = {
      {"five minutes and a second late", late, &ann, "stale"},
      {"five minutes and a second early", early, &ann, "stale"},
      {"signed by another key", forged, &ann, "bad_signature"},
      {"body changed after signing", otherBody, &ann, "bad_signature"},
      {"path changed after signing", otherPath, &ann, "bad_signature"},
      {"a key never registered", {}, &stranger, "unknown_player"},
      {"within the five minutes", inside, &ann, nullptr},
  };
  for (const Case& c : cases) {
    // The code is well formed but belongs to nobody. A request that passes the signature check
    // therefore gets as far as the friend lookup and ends in "unknown_code", which proves it was
    // let in without changing any data.
    const Reply r = s->Signed(*c.as, "POST", "/v1/friends", json{{"code", "3333-3333"}}, c.t);
    if (c.error) {
      EXPECT_EQ(r.status, 401) << c.what << ": " << r.text;
      EXPECT_EQ(r.body["error"], c.error) << c.what;
    } else {
      EXPECT_EQ(r.body["error"], "unknown_code") << c.what << ": " << r.text;
    }
  }
  const Reply bare = s->Send("GET", "/v1/me", "", {});
  EXPECT_EQ(bare.status, 401);
  EXPECT_EQ(bare.body["error"], "unsigned");
}

TEST_P(ApiTest, NamesAreTrimmedAndHoldOnlyThreeToSixteenLettersDigitsAndSpaces) {
  struct Case {
    std::string name;
    const char* kept;  // nullptr: refused
  };
  // Length is counted in characters after trimming, not in bytes: "Zoë" is three characters in
  // four bytes and passes, while "   ab   " shrinks from eight to two and is refused. Sixteen and
  // seventeen characters mark the upper limit.
  const Case cases[] = {
      {"  Bo 77  ", "Bo 77"},
      {"Zoë", "Zoë"},
      {"日本語", "日本語"},
      {"Sixteen chars ok", "Sixteen chars ok"},
      {"ab", nullptr},
      {"   ab   ", nullptr},
      {"Seventeen chars x", nullptr},
      {"a_b", nullptr},
      {"ann!", nullptr},
      {"tab\tin", nullptr},
      {"\xff\xfe\xfd", nullptr},
      {"ov\xc0\xaf" "er", nullptr},  // an overlong '/'
  };
  for (const Case& c : cases) {
    // A new key for each case, since a key that has registered once would get 409 whatever the
    // name.
    Signer k;
    // Written by hand: a JSON library will not write the invalid UTF-8 a client may send.
    const std::string body = "{\"name\":\"" + (c.name == "tab\tin" ? std::string("tab\\tin") : c.name) + "\"}";
    // The tab goes out as the JSON escape \t because a raw one is not allowed inside a JSON
    // string. The text then parses, and it is the name itself that is refused.
    const Reply r = s->SignedText(k, "POST", "/v1/players", body);
    if (c.kept) {
      EXPECT_EQ(r.status, 201) << c.name << ": " << r.text;
      EXPECT_EQ(r.body["name"], c.kept);
    } else {
      EXPECT_EQ(r.status, 400) << c.name << ": " << r.text;
      EXPECT_NE(r.body.value("error", ""), "") << c.name;
    }
  }
}

TEST_P(ApiTest, FriendCodesLinkTwoPlayersBothWays) {
  Signer ann, bo;
  ASSERT_GT(s->Register(ann, "Ann"), 0);
  ASSERT_GT(s->Register(bo, "Bob"), 0);
  const std::string boCode = s->Signed(bo, "GET", "/v1/me").body["friend_code"];
  const std::string annCode = s->Signed(ann, "GET", "/v1/me").body["friend_code"];
  // As a player might type it: lower case, a space for the dash.
  std::string typed = boCode;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : typed) c = c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const Reply added = s->Signed(ann, "POST", "/v1/friends", json{{"code", typed}});
  ASSERT_EQ(added.status, 200) << added.text;
  EXPECT_EQ(added.body["friend"]["name"], "Bob");
  // Bob never posted a code himself; Ann's single request made the link at both ends.
  EXPECT_EQ(s->Signed(bo, "GET", "/v1/friends").body["friends"][0]["name"], "Ann");
  EXPECT_EQ(s->Signed(ann, "GET", "/v1/friends").body["friends"].size(), 1u);

  // Three different refusals: the player's own code, a code with letters that codes never hold,
  // and a readable code that no player has.
  EXPECT_EQ(s->Signed(ann, "POST", "/v1/friends", json{{"code", annCode}}).body["error"], "self");
  EXPECT_EQ(s->Signed(ann, "POST", "/v1/friends", json{{"code", "OOOO-IIII"}}).body["error"], "bad_code");
  EXPECT_EQ(s->Signed(ann, "POST", "/v1/friends", json{{"code", "2222-2222"}}).body["error"], "unknown_code");
}

// Scores enter a board only through an accepted job; here the job is accepted directly, the way
// the verifier does once the game agrees (verify_test.cpp runs the game).
std::int64_t Accept(TestServer& s, std::int64_t player, const std::string& board, std::int64_t score) {
  const std::int64_t id = s.store->Enqueue(player, board, score, HOOPFLICK_VERSION, "replay");
  // Accept takes the stored job, so it is read back by its id. The job is not claimed first, and
  // it must exist because the result is dereferenced unchecked.
  const auto job = s.store->GetJob(id);
  s.store->Accept(*job, score, "{}");
  return id;
}

// Keeps the entries in the order they arrived, so comparing the result checks the sorting as well
// as the ranks.
std::vector<std::pair<std::string, std::int64_t>> Names(const Reply& r) {
  std::vector<std::pair<std::string, std::int64_t>> out;
  for (const auto& e : r.body["entries"]) out.emplace_back(e["name"], e["rank"]);
  return out;
}

TEST_P(ApiTest, BoardsListTheTopAroundAPlayerAndFriendsWithSharedRanksForTies) {
  std::vector<Signer> keys(6);
  const char* names[] = {"Ann", "Bob", "Cyd", "Dia", "Eda", "Flo"};
  const std::int64_t scores[] = {50, 80, 80, 20, 65, 10};
  std::vector<std::int64_t> ids;
  // ids, keys, names and scores share one index: player 0 is Ann with 50, player 5 is Flo with 10.
  for (int i = 0; i < 6; ++i) ids.push_back(s->Register(keys[i], names[i]));
  for (int i = 0; i < 6; ++i) {
    Accept(*s, ids[i], "ARCADE", scores[i]);
    s->clock.Move(1);  // Bo reached 80 before Cy
  }
  for (const std::int64_t id : ids) ASSERT_GT(id, 0);
  // A lower score later does not replace a best.
  Accept(*s, ids[0], "ARCADE", 5);

  const Reply top = s->Send("GET", "/v1/boards/ARCADE?n=4", "", {});
  ASSERT_EQ(top.status, 200) << top.text;
  using V = std::vector<std::pair<std::string, std::int64_t>>;
  // A rank is one more than the number of players with a higher score. Bob and Cyd at 80 share 1,
  // Eda has two above her and gets 3, Ann gets 4. Within a tie the earlier score is listed first.
  EXPECT_EQ(Names(top), (V{{"Bob", 1}, {"Cyd", 1}, {"Eda", 3}, {"Ann", 4}}));

  // Here n counts the neighbours on each side, so n=1 gives three entries with Ann in the middle.
  const Reply around = s->Signed(keys[0], "GET", "/v1/boards/ARCADE?view=around&n=1");
  EXPECT_EQ(Names(around), (V{{"Eda", 3}, {"Ann", 4}, {"Dia", 5}}));
  EXPECT_EQ(around.body["me"]["rank"], 4);
  EXPECT_EQ(around.body["me"]["score"], 50);

  ASSERT_EQ(s->Signed(keys[0], "POST", "/v1/friends", json{{"code", s->store->PlayerById(ids[5])->friendCode}}).status, 200);
  // Friends keep their rank on the whole board: 4 and 6, not 1 and 2. The player is listed among
  // the friends.
  EXPECT_EQ(Names(s->Signed(keys[0], "GET", "/v1/boards/ARCADE?view=friends")), (V{{"Ann", 4}, {"Flo", 6}}));

  // A better score moves the player and everyone's rank counts with it.
  Accept(*s, ids[5], "ARCADE", 90);
  EXPECT_EQ(Names(s->Send("GET", "/v1/boards/ARCADE?n=2", "", {})), (V{{"Flo", 1}, {"Bob", 2}}));
  // "me" is filled in for a signed request even when the list is too short to reach the player.
  // Flo's 90 passes Ann's 50, so Ann drops from 4 to 5.
  EXPECT_EQ(s->Signed(keys[0], "GET", "/v1/boards/ARCADE?view=top&n=1").body["me"]["rank"], 5);

  EXPECT_EQ(s->Send("GET", "/v1/boards/NOPE", "", {}).status, 404);
  EXPECT_EQ(s->Send("GET", "/v1/boards/ARCADE?n=0", "", {}).status, 400);
  // The view around a player needs to know who is asking, so unsigned it is refused, unlike the
  // top list.
  EXPECT_EQ(s->Send("GET", "/v1/boards/ARCADE?view=around", "", {}).status, 401);
}

TEST_P(ApiTest, TheWeeklyBoardStartsEmptyEachWeekWhileAllTimeKeepsItsScores) {
  Signer ann, bo;
  const std::int64_t a = s->Register(ann, "Ann"), b = s->Register(bo, "Bob");
  ASSERT_GT(b, 0);
  Accept(*s, a, "TIME_ATTACK", 40);
  const Reply week1 = s->Send("GET", "/v1/boards/TIME_ATTACK?period=week", "", {});
  ASSERT_EQ(week1.body["entries"].size(), 1u) << week1.text;
  const std::string first = week1.body["period"];

  // Seven whole days always land in the next ISO week, whatever weekday the test runs on.
  s->clock.Move(7 * 24 * 3600);
  const Reply week2 = s->Send("GET", "/v1/boards/TIME_ATTACK?period=week", "", {});
  EXPECT_NE(week2.body["period"], first);
  EXPECT_TRUE(week2.body["entries"].empty()) << week2.text;
  Accept(*s, b, "TIME_ATTACK", 30);
  using V = std::vector<std::pair<std::string, std::int64_t>>;
  EXPECT_EQ(Names(s->Send("GET", "/v1/boards/TIME_ATTACK?period=week", "", {})), (V{{"Bob", 1}}));
  // Ann's 40 from the week before still stands above Bob's 30 here, though the weekly board lists
  // only Bob.
  EXPECT_EQ(Names(s->Send("GET", "/v1/boards/TIME_ATTACK?period=all", "", {})), (V{{"Ann", 1}, {"Bob", 2}}));
}

TEST_P(ApiTest, AJobLeftRunningByAStoppedServerIsQueuedAgainOnceThenRefused) {
  Signer ann;
  const std::int64_t a = s->Register(ann, "Ann");
  const std::int64_t id = s->store->Enqueue(a, "ARCADE", 1, HOOPFLICK_VERSION, "replay");
  // Claiming without finishing leaves the job as a server that died during the work would. Recover
  // returns how many such jobs it dealt with: the first time the job is queued again, the second
  // time it is refused, so a replay that brings the server down cannot do so forever.
  ASSERT_TRUE(s->store->Claim());
  EXPECT_EQ(s->store->Recover(), 1);
  EXPECT_EQ(s->store->GetJob(id)->state, "queued");
  ASSERT_TRUE(s->store->Claim());
  EXPECT_EQ(s->store->Recover(), 1);
  EXPECT_EQ(s->store->GetJob(id)->state, "refused");
  EXPECT_EQ(s->store->GetJob(id)->reason, "crashed");
}

TEST_P(ApiTest, AnAddressBeyondItsRateIsToldToWait) {
  server::ApiOptions a;
  // TestServer raises only the default rate of 50 to 10000, so a rate of 1 stays in force.
  a.rate = 1;  // a burst of 4, then one a second
  TestServer slow(GetParam(), {}, a);
  int served = 0, status = 0;
  std::string retryAfter, body;
  for (int i = 0; i < 8 && status != 429; ++i) {
    auto r = slow.client->Get("/health");
    ASSERT_TRUE(r);
    status = r->status;
    retryAfter = r->get_header_value("Retry-After");
    body = r->body;
    served += status == 200;
  }
  // At most, not exactly, 4: the TestServer constructor already polls /health from the same
  // address and spends part of the burst.
  EXPECT_LE(served, 4);
  EXPECT_EQ(status, 429);
  EXPECT_FALSE(retryAfter.empty());
  EXPECT_EQ(json::parse(body)["error"], "rate_limited");
}

TEST_P(ApiTest, HealthAndMetricsAnswer) {
  const Reply h = s->Send("GET", "/health", "", {});
  EXPECT_EQ(h.status, 200);
  EXPECT_EQ(h.body["backend"], GetParam() ? "postgresql" : "sqlite");
  const Reply m = s->Send("GET", "/metrics", "", {});
  // The metrics are plain text, so the raw reply is searched rather than its JSON. The count after
  // the label is left open because the fixture's own start-up polls are on /health too.
  EXPECT_NE(m.text.find("hoopflick_requests_total{route=\"/health\",code=\"200\"}"), std::string::npos) << m.text;
  EXPECT_NE(m.text.find("hoopflick_queue_depth 0"), std::string::npos) << m.text;
}

TEST_P(ApiTest, PlayersOnlineAreThoseWhoSignedARequestInTheLastFifteenMinutes) {
  Signer ann, bob;
  ASSERT_GT(s->Register(ann, "Ann"), 0);
  EXPECT_EQ(s->Signed(ann, "GET", "/v1/online").body["players"], 1);
  // Ten minutes on, Ann is still inside the fifteen. The later 360 seconds bring her to 960, past
  // the limit of 900, while Bob is only at 360.
  s->clock.Move(600);
  ASSERT_GT(s->Register(bob, "Bob"), 0);
  EXPECT_EQ(s->Signed(bob, "GET", "/v1/online").body["players"], 2);
  // Sixteen minutes after Ann's last request she is no longer counted; Bob's count keeps him.
  s->clock.Move(360);
  EXPECT_EQ(s->Signed(bob, "GET", "/v1/online").body["players"], 1);
  EXPECT_EQ(s->Signed(ann, "GET", "/v1/online").body["players"], 2) << "a request counts its player again";
}

TEST_P(ApiTest, APageOfAnotherOriginMaySendSignedRequestsButNoCookies) {
  const httplib::Headers preflight{{"Origin", "http://page.example:8080"},
                                   {"Access-Control-Request-Method", "POST"},
                                   {"Access-Control-Request-Headers", "content-type,x-hf-key,x-hf-time,x-hf-nonce,x-hf-signature"}};
  // Sent without a signature, as browsers send preflights, so it must be answered before any
  // signature is asked for. The client is used directly because Send knows only GET and POST.
  const httplib::Result p = s->client->Options("/v1/games", preflight);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->status, 204);
  EXPECT_EQ(p->get_header_value("Access-Control-Allow-Origin"), "*");
  EXPECT_NE(p->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
  for (const char* h : {"Content-Type", "X-HF-Key", "X-HF-Time", "X-HF-Nonce", "X-HF-Signature"})
    EXPECT_NE(p->get_header_value("Access-Control-Allow-Headers").find(h), std::string::npos) << h;
  // Without this header a browser withholds from the page the answer to a request made with
  // cookies.
  EXPECT_FALSE(p->has_header("Access-Control-Allow-Credentials"));

  // The answers themselves, a refusal too, are readable by the page.
  Signer ann;
  ASSERT_GT(s->Register(ann, "Ann"), 0);
  // Signed by hand because Signed leaves no room for the extra Origin header.
  httplib::Headers signedGet = ann.Sign("GET", "/v1/me", "", s->clock.Now());
  signedGet.emplace("Origin", "http://page.example:8080");
  for (const httplib::Headers& h : {signedGet, httplib::Headers{{"Origin", "http://page.example:8080"}}}) {
    const httplib::Result r = s->client->Get("/v1/me", h);
    ASSERT_TRUE(r);
    // The size tells the two cases apart: four signing headers plus Origin make five and get 200,
    // Origin alone gets 401.
    EXPECT_EQ(r->status, h.size() > 1 ? 200 : 401);
    EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), "*");
    EXPECT_FALSE(r->has_header("Access-Control-Allow-Credentials"));
  }
}

// BackendName turns the parameter into the end of the test's name, Sqlite or Postgres, so a
// failure shows its backend.
INSTANTIATE_TEST_SUITE_P(Backends, ApiTest, testing::Values(false, true), BackendName);

}  // namespace
}  // namespace server_test
