// The friends' ranking on the menu, its pictures served by a loopback HTTP server.
#include <chrono>
#include <string>
#include <thread>

#include "engine/net/http_test_server.h"  // tests/engine/net
#include "engine/net/image_downloader.h"
#include "engine/net/picture_fixtures.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/screens/screens_fixture.h"
#include "game/screens/social/facebook_rank_layer.h"

namespace screens_test {
namespace {

using game::FacebookRankItem;
using game::GameSDKManager;

// Checks the friends' ranking as a player reaches it from the menu: the order of the rows, the
// medals, the empty notice and the pictures. Scores and Picture build the JSON answers of the host
// and pass them to GameSDKManager, OpenFriends taps its way to the layer, and Rows reads back what
// is visible. Pictures come over real sockets, so tests that wait for them step frames and sleep
// in turn.
constexpr const char* kLayer = "Canvas/FacebookRankLayer";

// The test framework builds a new fixture for each test, so the server's paths and hit counts
// start empty each time.
struct FacebookRankTest : ScreensTest {
  testnet::HttpTestServer server;

  void SetUp() override {
    ScreensTest::SetUp();
    Open("MenuScene");
  }
  // Gives for example {"user":{"id":"1","name":"Ann"},"score":50}. The texts go in unescaped, so
  // an id or name must hold no quote or backslash.
  static std::string Friend(const std::string& id, const std::string& name, int score) {
    return R"({"user":{"id":")" + id + R"(","name":")" + name + R"("},"score":)" + std::to_string(score) + "}";
  }
  // Commas go between entries only, and an empty list gives [{"data":[]}], a valid answer with no
  // friends.
  void Scores(const std::vector<std::string>& friends) {
    std::string text = R"([{"data":[)";
    for (std::size_t i = 0; i < friends.size(); ++i) {
      if (i) text += ',';
      text += friends[i];
    }
    GameSDKManager::share->OnMessage("OnMessageFacebookGetScore", text + "]}]");
  }
  void Picture(const std::string& id, const std::string& url) {
    GameSDKManager::share->OnMessage("OnMessageFacebookGetUserInfo",
                                     R"([{"id":")" + id + R"(","picture":{"data":{"url":")" + url + R"("}}}])");
  }
  // Hidden rows are left out, and a missing layer gives an empty list, so callers check the size
  // before they index.
  std::vector<FacebookRankItem*> Rows() {
    std::vector<FacebookRankItem*> rows;
    engine::Object* layer = engine::ui::UiDriver::Find(kLayer);
    if (!layer) return rows;
    for (FacebookRankItem* item : layer->GetComponentsInChildren<FacebookRankItem>())
      if (item->GetObject()->ActiveInHierarchy()) rows.push_back(item);
    return rows;
  }
  /// The friends' ranking the way a player reaches it: LEADERBOARD, FACEBOOK, FRIENDS.
  void OpenFriends() {
    ASSERT_TRUE(ui.Tap("Canvas/MainMenu/RankBtn")) << ui.LastError();
    ui.Step(30);
    ASSERT_TRUE(ui.Tap("Canvas/Leaderboard/Frame/FacebookBtn")) << ui.LastError();
    ui.Step(2);
    ASSERT_TRUE(ui.Tap("Canvas/FacebookDialog/Frame/RankBtn")) << ui.LastError();
    ui.Step(2);
  }
  static std::string TextOf(const engine::Ref<engine::ui::Text>& t) { return t ? t->GetText() : "?"; }
  // Waits for the downloads (real sockets) while stepping frames, at most ~5 s.
  template <class Done>
  void StepUntil(Done done) {
    // 500 rounds of 10 ms make the 5 s. Running out of rounds reports nothing, so the caller's own
    // checks must show whether the condition was met.
    for (int i = 0; i < 500 && !done(); ++i) {
      ui.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
};

TEST_F(FacebookRankTest, TheLeaderboardListsFriendsByScoreWithMedalsAndAsksForScores) {
  // Sent out of order on purpose: 50, 120, 80, 20 must be listed as 120, 80, 50, 20. The answer
  // also arrives before the layer opens, so it has to be kept until then.
  Scores({Friend("1", "Ann", 50), Friend("2", "Bob", 120), Friend("3", "Cy", 80), Friend("4", "Dee", 20)});
  OpenFriends();
  ui.Step(30);
  EXPECT_EQ(host->Count("googleLB"), 1) << "the host's own leaderboard is still asked for";
  EXPECT_EQ(host->Count("facebookGetScore"), 2) << "the dialog asks as it shows, the list as it opens";
  EXPECT_FALSE(Shown("Canvas/FacebookDialog")) << "FRIENDS hides the dialog";
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  const char* names[] = {"Bob", "Cy", "Ann", "Dee"};
  const char* scores[] = {"120", "80", "50", "20"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(TextOf(rows[i]->nameText), names[i]);
    EXPECT_EQ(TextOf(rows[i]->scoreText), scores[i]);
    EXPECT_EQ(TextOf(rows[i]->rankingText), std::to_string(i + 1));
    EXPECT_EQ(rows[i]->rankImage->GetObject()->ActiveSelf(), i < 3) << "medals for the first three only";
  }
  // A new score answer while it is open lists only the new friends.
  Scores({Friend("9", "Eve", 7)});
  ui.Step();
  // One row, not five: a new answer replaces the old list and is not added to it.
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(TextOf(Rows()[0]->nameText), "Eve");
  EXPECT_FALSE(Shown("Canvas/FacebookRankLayer/Frame/Empty"));
  Scores({});
  ui.Step();
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(Shown("Canvas/FacebookRankLayer/Frame/Empty"));
}

TEST_F(FacebookRankTest, PicturesArriveAndBadOnesAreRefused) {
  server.Serve("/ok.png", 200, "image/png", testnet::EncodePng(8, 8));
  // Starts with the PNG signature but holds no image, so it gets past a look at the first bytes
  // and must fail in decoding.
  server.Serve("/broken.png", 200, "image/png", "\x89PNG\r\n\x1a\nnot really");
  // 300 KiB against the limit of 256 KiB set below.
  server.Serve("/huge.png", 200, "image/png", std::string(300 * 1024, 'x'));
  // The answer is held back beyond the total time limit set below, so the download has to be given
  // up.
  server.Add("/slow.png", {"HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 10", "0123456789",
                           std::string::npos, 30});
  // The redirect leads away from HTTP and must not be followed.
  server.Add("/moved.png", {"HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1/ok.png\r\nContent-Length: 0", ""});
  // A proper image, but 300 by 300 is 90000 pixels and the limit below is 40000.
  server.Serve("/big.png", 200, "image/png", testnet::EncodePng(300, 300));

  const char* paths[] = {"/ok.png", "/broken.png", "/huge.png", "/slow.png", "/moved.png", "/big.png", "", "bad://x"};
  std::vector<std::string> friends;
  // The scores fall from 100 to 93, so the sorted rows keep the order of the paths and rows[i]
  // belongs to paths[i].
  for (int i = 0; i < 8; ++i) friends.push_back(Friend(std::to_string(i), engine::Str("F", i), 100 - i));
  Scores(friends);
  OpenFriends();
  // Tighter bounds than a device's, so the refusals come fast and small.
  auto* downloader = engine::ui::UiDriver::Find(kLayer)->GetComponent<engine::net::ImageDownloader>();
  engine::net::DownloadLimits limits;
  limits.maxBytes = 256 * 1024;
  limits.totalTimeout = 1.0;
  limits.maxPixels = 200 * 200;
  limits.allowLoopback = true;  // the test server is on 127.0.0.1
  downloader->SetLimits(limits);
  // Earlier lines are cleared so that the count at the end holds only errors logged from here on.
  engine::Log::ClearTail();
  // An empty path is sent as an empty URL; joined to the server's address it would become a real
  // request.
  for (int i = 0; i < 8; ++i) Picture(std::to_string(i), *paths[i] ? server.Url(paths[i]) : paths[i]);
  Picture("404", server.Url("/ok.png"));  // no such friend: nothing
  StepUntil([&] { return downloader->PendingCount() == 0; });
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_TRUE(rows[0]->HasPicture());
  for (int i = 1; i < 8; ++i) EXPECT_FALSE(rows[i]->HasPicture()) << paths[i];
  int errors = 0;
  // rfind from position 0 tests whether the line starts with the prefix, and each match adds one.
  for (const auto& line : engine::Log::Tail()) errors += line.rfind("error :", 0) == 0;
  // Eight pictures less the one good one make 7; the answer for the unknown friend must log no
  // error.
  EXPECT_EQ(errors, 7) << "every refusal is logged, the empty URL too";
}

TEST_F(FacebookRankTest, ClosingTheLayerDropsLatePictures) {
  // The image itself is valid, so the closed layer is the reason the row stays without it.
  server.Add("/late.png", {"HTTP/1.1 200 OK\r\nContent-Type: image/png", testnet::EncodePng(8, 8), std::string::npos, 0.5});
  Scores({Friend("1", "Ann", 5)});
  OpenFriends();
  ui.Step(30);
  Picture("1", server.Url("/late.png"));
  FacebookRankItem* row = Rows().at(0);
  // The reference lets the test ask after the closing whether the row still exists before reading
  // it.
  engine::Ref<FacebookRankItem> kept(row);
  ASSERT_TRUE(ui.Tap("Canvas/FacebookRankLayer/Frame/CloseBtn")) << ui.LastError();
  // The request must have reached the server, or a missing picture would prove nothing about a
  // late one.
  StepUntil([&] { return server.Hits("/late.png") > 0; });
  ui.Step(120);
  ASSERT_TRUE(kept);
  EXPECT_FALSE(kept->HasPicture());
  EXPECT_FALSE(Shown(kLayer));
}

}  // namespace
}  // namespace screens_test
