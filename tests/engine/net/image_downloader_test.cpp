/*
 * Tests picture downloads end to end: ImageDownloader components fetch from a loopback server, and
 * results come back while the engine runs frames. A request is transferred on a worker thread,
 * then waits as arrived until a frame hands it to its callback. A test therefore steps the engine
 * to get answers, and holds frames back to catch the moment in between. The fixture's Fetch makes
 * one request and checks that it is answered once. Two further tests call the address and redirect
 * rules directly, without a server.
 */
#include "engine/net/image_downloader.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/net/http_test_server.h"
#include "engine/net/internal/download_worker.h"
#include "engine/net/picture_fixtures.h"

using namespace engine;
using engine::net::DownloadLimits;
using engine::net::ImageDownloader;
using engine::net::ImageResult;

namespace {

using Clock = std::chrono::steady_clock;

// Linux lists one directory per thread of the process under /proc/self/task, so counting entries
// counts live threads, including those of libraries and the test server.
int ThreadCount() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ++n;
  return n;
}

// Steps the engine (with a short real pause, the network being real) until `done` holds.
template <class Pred>
bool StepUntil(Engine& engine, Pred done, double seconds = 10) {
  const auto giveUp = Clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (Clock::now() > giveUp) return false;
    engine.Frame(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Waits, without running a frame, until `count` finished transfers wait to be handed over.
bool ArrivedUnhanded(std::size_t count, double seconds = 10) {
  const auto giveUp = Clock::now() + std::chrono::duration<double>(seconds);
  while (ImageDownloader::ArrivedCount() < count) {
    if (Clock::now() > giveUp) return false;
    std::this_thread::yield();
  }
  return ImageDownloader::ArrivedCount() == count;
}

Scene& LoadEmptyScene(Engine& engine) {
  SceneManager::Register("NetEmpty", [](Scene&) {});
  engine.Scenes().LoadSceneNow("NetEmpty");
  return *engine.Scenes().ActiveScene();
}

DownloadLimits Loopback() {
  DownloadLimits limits;
  limits.allowLoopback = true;
  return limits;
}

void AddRoutes(testnet::HttpTestServer& server) {
  const std::string png = testnet::EncodePng(8, 4);
  const std::string jpeg = testnet::EncodeJpeg(16, 16);
  server.Serve("/ok.png", 200, "image/png", png);
  server.Serve("/other.png", 200, "image/png", testnet::EncodePng(2, 2));
  server.Serve("/ok.jpg", 200, "image/jpeg", jpeg);
  server.Add("/redirect", {"HTTP/1.1 302 Found\r\nLocation: /ok.png\r\nContent-Length: 0\r\n"
                           "Connection: close"});
  server.Add("/to-file", {"HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\n"
                          "Content-Length: 0\r\nConnection: close"});
  server.Add("/to-ftp", {"HTTP/1.1 302 Found\r\nLocation: ftp://127.0.0.1:" +
                             std::to_string(server.Port()) + "/ok.png\r\nContent-Length: 0\r\n"
                             "Connection: close"});
  for (const char* target : {"10.1.2.3", "169.254.169.254", "192.168.0.1", "[::ffff:127.0.0.1]"})
    server.Add(std::string("/to-") + target, {std::string("HTTP/1.1 302 Found\r\nLocation: http://") + target +
                                                  ":" + std::to_string(server.Port()) +
                                                  "/ok.png\r\nContent-Length: 0\r\nConnection: close"});
  server.Serve("/page.html", 200, "text/html", "<html><body>no picture</body></html>");
  // A server that says PNG for something else: the bytes decide.
  server.Serve("/lying.png", 200, "image/png", testnet::EncodeBmp(4, 4));
  server.Serve("/empty", 200, "image/png", "");
  server.Serve("/big.png", 200, "image/png", std::string(5000, 'x'));
  // Without Content-Length the close of the connection ends the body, so a size limit has to be
  // kept by counting bytes, and half a picture looks like a whole answer until its content is
  // examined.
  const std::string unsized = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close";
  server.Add("/big-unsized", {unsized, std::string(5000, 'x')});
  server.Add("/cut", {"HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                          std::to_string(png.size()) + "\r\nConnection: close",
                      png, png.size() / 2});
  server.Add("/cut-unsized.png", {unsized, png, png.size() / 2});
  server.Add("/cut-unsized.jpg", {unsized, jpeg, jpeg.size() / 2});
  // Sixty seconds is longer than the 10 s a test waits at most, so this path never answers in
  // time. The server ends its delay early when the client hangs up, which HangUps counts.
  server.Add("/slow", {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close", "", 0, 60});
}

// Gives each test a fresh server and engine, with one downloader on the object named row. Its
// limits allow loopback from the start, so a test may call Request without going through Fetch.
struct ImageDownloaderTest : ::testing::Test {
  testnet::HttpTestServer server;  // outlives the engine, which joins the worker
  Engine engine;
  Object* object = nullptr;
  ImageDownloader* downloader = nullptr;

  void SetUp() override {
    setenv("no_proxy", "127.0.0.1", 1);  // never route the test server through a proxy
    AddRoutes(server);
    object = LoadEmptyScene(engine).CreateObject("row");
    downloader = object->AddComponent<ImageDownloader>();
    downloader->SetLimits(Loopback());
  }

  // One request, answered exactly once. The test server is on loopback, which a download may
  // reach only when it says so.
  ImageResult Fetch(const std::string& url, DownloadLimits limits = {}, bool loopback = true) {
    // The loopback argument overrides whatever the given limits say. The limits stay on the
    // downloader afterwards, so a later Request on it goes by those of the last Fetch.
    limits.allowLoopback = loopback;
    downloader->SetLimits(limits);
    int calls = 0;
    ImageResult result;
    downloader->Request(url, [&](const ImageResult& r) {
      ++calls;
      result = r;
    });
    // Holds for cached pictures and refused addresses as well, which need no transfer: the answer
    // still waits for a frame.
    EXPECT_EQ(calls, 0) << "answered inside Request";
    EXPECT_TRUE(StepUntil(engine, [&] { return calls > 0; })) << url << " never answered";
    engine.Run(3);
    EXPECT_EQ(calls, 1) << url;
    // The result carries the address asked for, also after a redirect: /redirect is not reported
    // as /ok.png.
    EXPECT_EQ(result.url, url);
    return result;
  }
};

}  // namespace

TEST_F(ImageDownloaderTest, DeliversTheWholePictureOnTheMainThread) {
  const auto mainThread = std::this_thread::get_id();
  std::optional<std::thread::id> calledOn;
  downloader->Request(server.Url("/ok.png"), [&](const ImageResult&) {
    calledOn = std::this_thread::get_id();
  });
  ASSERT_TRUE(StepUntil(engine, [&] { return calledOn.has_value(); }));
  EXPECT_EQ(*calledOn, mainThread);

  struct Case {
    const char* path;
    int width, height;
    bool exact;  // lossless: every pixel as sent
  };
  for (const Case& c : {Case{"/ok.png", 8, 4, true}, Case{"/redirect", 8, 4, true},
                        Case{"/ok.jpg", 16, 16, false}}) {
    // The request above has put /ok.png in the cache; without clearing it the first case would be
    // answered with no transfer.
    ImageDownloader::ClearCache();
    const ImageResult r = Fetch(server.Url(c.path));
    ASSERT_TRUE(r.Ok()) << c.path << ": " << r.error;
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(r.texture->Width(), c.width) << c.path;
    EXPECT_EQ(r.texture->Height(), c.height) << c.path;
    if (c.exact) {
      // Red in the first pixel and blue in the last would expose flipped rows or swapped colour
      // channels. JPEG is lossy, so just its size is compared.
      EXPECT_EQ(r.texture->GetImage().pixels, testnet::MarkedPixels(8, 4)) << c.path;
    }
  }
}

TEST_F(ImageDownloaderTest, FailuresAreAnsweredWithAReasonAndNoPicture) {
  // The limits are set to be crossed: 5000 bytes against 1024, a 60 s delay against 0.3 s, and 8 x
  // 4 = 32 pixels against 16.
  DownloadLimits small;
  small.maxBytes = 1024;
  DownloadLimits impatient;
  impatient.totalTimeout = 0.3;
  DownloadLimits fewPixels;
  fewPixels.maxPixels = 16;
  struct Case {
    const char* path;
    DownloadLimits limits;
    const char* error;
  };
  // A cut body with a stated length fails as a transfer. Without one the picture's own bytes have
  // to give it away, and the expected wording then differs between PNG and JPEG.
  const Case cases[] = {
      {"/missing", {}, "HTTP 404"},
      {"/page.html", {}, "not a PNG or JPEG"},
      {"/lying.png", {}, "not a PNG or JPEG"},
      {"/empty", {}, "empty"},
      {"/cut", {}, "incomplete"},
      {"/cut-unsized.png", {}, "could not be"},
      {"/cut-unsized.jpg", {}, "incomplete"},
      {"/big.png", small, "larger than the 1024 bytes"},
      {"/big-unsized", small, "larger than the 1024 bytes"},
      {"/slow", impatient, "timed out"},
      {"/to-file", {}, "only http and https"},
      {"/to-ftp", {}, "only http and https"},
      {"/ok.png", fewPixels, "more than the 16 allowed"},
  };
  for (const Case& c : cases) {
    const ImageResult r = Fetch(server.Url(c.path), c.limits);
    EXPECT_FALSE(r.Ok()) << c.path;
    EXPECT_EQ(r.texture, nullptr) << c.path;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.path << ": " << r.error;
    EXPECT_EQ(r.error.find("127.0.0.1"), std::string::npos) << "the URL leaked: " << r.error;
  }
  EXPECT_EQ(ImageDownloader::CachedCount(), 0u);
}

// A picture's URL comes from the host's answers: it may not reach this device or the player's
// network, neither directly, by a name that resolves there, nor through a redirect.
TEST_F(ImageDownloaderTest, LocalAndPrivateAddressesAreRefusedAfterResolvingAndAtEveryRedirect) {
  const std::string port = std::to_string(server.Port());
  const struct {
    std::string url;
    bool loopback;
  } refused[] = {
      {"http://127.0.0.1:" + port + "/ok.png", false},
      {"http://localhost:" + port + "/ok.png", false},
      {"http://[::1]:" + port + "/ok.png", false},
      {"http://[::ffff:127.0.0.1]:" + port + "/ok.png", false},
      {"http://2130706433:" + port + "/ok.png", false},  // 127.0.0.1 as one number
      {"http://169.254.169.254/latest/meta-data/", false},
      {"http://10.0.0.1/a.png", false},
      {"http://192.168.1.1/a.png", false},
      {"http://0.0.0.0:" + port + "/ok.png", false},
      // The test's own server is allowed; where it redirects to is checked again.
      {server.Url("/to-10.1.2.3"), true},
      {server.Url("/to-169.254.169.254"), true},
      {server.Url("/to-192.168.0.1"), true},
      {server.Url("/to-[::ffff:127.0.0.1]"), false},
  };
  for (const auto& c : refused) {
    const int hitsBefore = server.TotalHits();
    const ImageResult r = Fetch(c.url, {}, c.loopback);
    EXPECT_FALSE(r.Ok()) << c.url;
    EXPECT_NE(r.error.find("private network"), std::string::npos) << c.url << ": " << r.error;
    // A refusal at the first address must leave the server untouched. Where loopback is allowed
    // the first request is one hit, and a second would mean that the redirect led back to the
    // server.
    EXPECT_LE(server.TotalHits() - hitsBefore, c.loopback ? 1 : 0) << c.url;
  }
  EXPECT_TRUE(Fetch(server.Url("/redirect")).Ok());  // asked for explicitly, loopback works
}

// The address rule itself: public addresses pass, each local kind is refused, in both families.
TEST(PictureAddresses, OnlyPublicAddressesPass) {
  const struct {
    const char* address;
    bool isPublic;
  } cases[] = {
      {"93.184.216.34", true},     {"8.8.8.8", true},         {"2606:4700::1111", true},
      {"172.15.255.255", true},    {"172.32.0.1", true},      {"100.63.255.255", true},
      {"127.0.0.1", false},        {"127.255.0.9", false},    {"::1", false},
      {"10.9.8.7", false},         {"172.16.0.1", false},     {"172.31.255.254", false},
      {"192.168.3.4", false},      {"169.254.169.254", false}, {"100.64.0.1", false},
      {"0.0.0.0", false},          {"224.0.0.251", false},    {"255.255.255.255", false},
      {"::", false},               {"fe80::1", false},        {"fd00::1", false},
      {"ff02::1", false},          {"::ffff:10.0.0.1", false}, {"::ffff:8.8.8.8", true},
      {"64:ff9b::a00:1", false},   {"2002:a00:1::", false},
      // IPv4-compatible (::a.b.c.d): judged as the IPv4 address it carries.
      {"::10.0.0.1", false},       {"::169.254.169.254", false}, {"::8.8.8.8", true},
  };
  for (const auto& c : cases) {
    sockaddr_storage storage{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, c.address, &v4->sin_addr) == 1) {
      v4->sin_family = AF_INET;
    } else {
      ASSERT_EQ(inet_pton(AF_INET6, c.address, &v6->sin6_addr), 1) << c.address;
      v6->sin6_family = AF_INET6;
    }
    EXPECT_EQ(engine::net::IsPublicAddress(reinterpret_cast<sockaddr*>(&storage), false), c.isPublic) << c.address;
  }
}

// A picture asked for over https is never redirected into the clear; over http it may go
// either way. (The test server speaks no TLS, so the rule is checked as libcurl is given it.)
TEST(PictureRedirects, HttpsStaysHttps) {
  // Capitals in the scheme must not change the outcome: HTTPS taken for anything but https would
  // let a redirect fall back to http.
  const std::pair<const char*, const char*> cases[] = {
      {"https://example.com/a.png", "https"},
      {"HTTPS://example.com/a.png", "https"},
      {"http://example.com/a.png", "http,https"},
      {"HTTP://example.com/a.png", "http,https"},
  };
  for (const auto& [url, schemes] : cases) EXPECT_STREQ(engine::net::RedirectSchemes(url), schemes) << url;
}

TEST_F(ImageDownloaderTest, OnlyHttpAndHttpsUrlsAreFetched) {
  const std::string port = std::to_string(server.Port());
  const std::string refused[] = {
      "",
      "file:///etc/passwd",
      "FILE:///etc/hostname",
      "ftp://127.0.0.1:" + port + "/ok.png",
      "gopher://127.0.0.1:" + port + "/ok.png",
      "dict://127.0.0.1:" + port + "/ok.png",
      "telnet://127.0.0.1:" + port,
      "127.0.0.1:" + port + "/ok.png",  // libcurl alone would guess http for this one
      " http://127.0.0.1:" + port + "/ok.png",
  };
  for (const std::string& url : refused) {
    // Fetch allows loopback here, so these are turned down for their form and not for the host
    // they name.
    const ImageResult r = Fetch(url);
    EXPECT_FALSE(r.Ok()) << url;
    EXPECT_FALSE(r.error.empty()) << url;
  }
  EXPECT_EQ(server.TotalHits(), 0);
  EXPECT_TRUE(Fetch("HTTP://127.0.0.1:" + port + "/ok.png").Ok());
}

TEST_F(ImageDownloaderTest, FetchesOnceAndCachesOnlySuccesses) {
  // Two rows asking for one picture at once share the transfer.
  auto* second = object->AddComponent<ImageDownloader>();
  second->SetLimits(Loopback());
  render::TexturePtr a, b;
  // Both requests are made before a frame runs, from different components, so sharing has to work
  // across downloaders: one hit and the same texture object.
  downloader->Request(server.Url("/ok.png"), [&](const ImageResult& r) { a = r.texture; });
  second->Request(server.Url("/ok.png"), [&](const ImageResult& r) { b = r.texture; });
  ASSERT_TRUE(StepUntil(engine, [&] { return a && b; }));
  EXPECT_EQ(a, b);
  EXPECT_EQ(server.Hits("/ok.png"), 1);

  EXPECT_EQ(Fetch(server.Url("/ok.png")).texture, a);
  EXPECT_EQ(server.Hits("/ok.png"), 1);
  EXPECT_EQ(ImageDownloader::CachedCount(), 1u);

  Fetch(server.Url("/missing"));
  Fetch(server.Url("/missing"));
  EXPECT_EQ(server.Hits("/missing"), 2);

  ImageDownloader::ClearCache();
  EXPECT_TRUE(Fetch(server.Url("/ok.png")).Ok());
  EXPECT_EQ(server.Hits("/ok.png"), 2);
}

TEST_F(ImageDownloaderTest, CancelledRequestsAreNeverAnswered) {
  bool slowAnswered = false;
  const auto id = downloader->Request(server.Url("/slow"), [&](const ImageResult&) {
    slowAnswered = true;
  });
  // Once the server has counted the request the transfer is under way, so Cancel has something to
  // abort and not just a queue entry to drop.
  ASSERT_TRUE(StepUntil(engine, [&] { return server.Hits("/slow") == 1; }));
  EXPECT_TRUE(downloader->IsPending(id));
  downloader->Cancel(id);
  EXPECT_FALSE(downloader->IsPending(id));
  // The transfer itself is aborted, not left to run out.
  EXPECT_TRUE(StepUntil(engine, [&] { return server.HangUps() == 1; }));

  // One of two rows sharing a transfer cancels: the other still gets the picture.
  auto* second = object->AddComponent<ImageDownloader>();
  second->SetLimits(Loopback());
  bool firstAnswered = false;
  render::TexturePtr secondGot;
  const auto mine = downloader->Request(server.Url("/ok.png"), [&](const ImageResult&) {
    firstAnswered = true;
  });
  second->Request(server.Url("/ok.png"), [&](const ImageResult& r) { secondGot = r.texture; });
  downloader->Cancel(mine);
  ASSERT_TRUE(StepUntil(engine, [&] { return secondGot != nullptr; }));

  // Cancelled after the picture arrived but before it was handed over.
  ImageDownloader::ClearCache();
  const auto late = downloader->Request(server.Url("/other.png"), [&](const ImageResult&) {
    firstAnswered = true;
  });
  // No frame may run between arrival and Cancel, or the callback would be called; hence
  // ArrivedUnhanded and not StepUntil.
  ASSERT_TRUE(ArrivedUnhanded(1)) << "the picture never arrived";
  downloader->Cancel(late);
  engine.Run(3);
  EXPECT_FALSE(firstAnswered);
  EXPECT_FALSE(slowAnswered);
  EXPECT_EQ(downloader->PendingCount(), 0u);
}

TEST_F(ImageDownloaderTest, NoCallbackRunsAfterTheOwnerIsDestroyed) {
  // A second downloader keeps handing finished transfers over while the first one dies.
  auto* other = object->GetScene()->CreateObject("other")->AddComponent<ImageDownloader>();
  other->SetLimits(Loopback());
  other->Request(server.Url("/other.png"), [](const ImageResult&) {});
  bool answered = false;
  downloader->Request(server.Url("/ok.png"), [&](const ImageResult&) { answered = true; });
  // Asked for last because the server takes one connection at a time: its long delay could
  // otherwise keep the two pictures from arriving.
  downloader->Request(server.Url("/slow"), [&](const ImageResult&) { answered = true; });
  // Both pictures are downloaded before the engine runs a frame, so they wait to be handed over.
  ASSERT_TRUE(ArrivedUnhanded(2)) << "the two pictures never arrived";
  const auto giveUp = Clock::now() + std::chrono::seconds(10);
  while (server.Hits("/slow") == 0 && Clock::now() < giveUp) std::this_thread::yield();
  object->Destroy();
  engine.Run(3);
  EXPECT_FALSE(answered);
  EXPECT_TRUE(StepUntil(engine, [&] { return server.HangUps() == 1; }))
      << "the dead owner's slow transfer was not aborted";
}

// Written without the fixture, because the engine has to be created and destroyed inside the test
// for threads to be counted before and after.
TEST(ImageDownloaderShutdown, EndingTheEngineAbortsTransfersAndJoinsTheThread) {
  setenv("no_proxy", "127.0.0.1", 1);
  testnet::HttpTestServer server;
  AddRoutes(server);
  // Taken once the server runs, so that its thread is part of the baseline.
  const int threadsBefore = ThreadCount();
  bool answered = false;
  double shutdownSeconds = 0;
  {
    Engine engine;
    auto* downloader = LoadEmptyScene(engine).CreateObject("row")->AddComponent<ImageDownloader>();
    downloader->SetLimits(Loopback());
    downloader->Request(server.Url("/slow"), [&](const ImageResult&) { answered = true; });
    ASSERT_TRUE(StepUntil(engine, [&] { return server.Hits("/slow") == 1; }));
    EXPECT_GT(ThreadCount(), threadsBefore);
    const auto start = Clock::now();
    // The scene is cleared while the engine still lives, and that step alone is timed: it has to
    // end the transfer without waiting for the answer.
    engine.Scenes().Clear();
    shutdownSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  }
  EXPECT_FALSE(answered);
  EXPECT_EQ(ThreadCount(), threadsBefore);
  // The slow answer would take a minute: the transfer was aborted, not waited out.
  EXPECT_LT(shutdownSeconds, 5.0);
}

namespace {
// A component that awaits a download in a coroutine. Its downloader and url have to be set before
// the engine calls Start, which the test does right after AddComponent; an empty got means that no
// answer has come.
class PictureRow : public Component {
 public:
  ImageDownloader* downloader = nullptr;
  std::string url;
  std::optional<ImageResult> got;
  void Start() override { StartRoutine(Load()); }
  Routine Load() {
    // The routine is suspended here until the answer comes, and got is written only after it
    // resumes; a routine stopped while waiting never gets that far.
    ImageResult r = co_await downloader->Download(url);
    got = r;
  }
};
}  // namespace

TEST_F(ImageDownloaderTest, RoutinesAwaitTheResult) {
  auto* row = object->AddComponent<PictureRow>();
  row->downloader = downloader;
  row->url = server.Url("/ok.png");
  ASSERT_TRUE(StepUntil(engine, [&] { return row->got.has_value(); }));
  EXPECT_TRUE(row->got->Ok());
  EXPECT_EQ(row->got->texture->Width(), 8);

  // A routine stopped while it waits leaves the late answer with nobody to write to.
  auto* stopped = object->AddComponent<PictureRow>();
  stopped->downloader = downloader;
  stopped->url = server.Url("/other.png");
  // One frame lets Start run, so the routine is stopped while it waits in Download and not before
  // it has asked.
  engine.Frame(1.0 / 60.0);
  stopped->StopAllRoutines();
  ASSERT_TRUE(StepUntil(engine, [&] { return downloader->PendingCount() == 0; }));
  engine.Run(3);
  EXPECT_FALSE(stopped->got.has_value());
}
