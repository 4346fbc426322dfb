/*
 * Drives HttpClient against the loopback test server and checks what its callbacks are handed:
 * good answers, errors, or nothing at all. A request goes in through Start and is counted by
 * InFlight; its callback runs from Update, so a test that wants an answer has to keep calling
 * Update, which Settle does. The callbacks write into locals of the test, read once Settle reports
 * nothing left. The last test skips Settle and destroys the client instead.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <map>

#include "engine/net/http_test_server.h"

namespace {
using engine::net::HttpClient;
using engine::net::HttpResponse;

// Updates until every request has had its answer, or 20 s have passed.
bool Settle(HttpClient& http) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (http.InFlight() > 0 && std::chrono::steady_clock::now() < end) {
    http.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return http.InFlight() == 0;
}

TEST(HttpClient, HandsEachAnswerToItsCallbackOnlyInUpdateInTheOrderStarted) {
  testnet::HttpTestServer server;
  server.Serve("/a", 200, "application/json", R"({"a":1})");
  server.Add("/slow", {"HTTP/1.1 200 OK\r\nContent-Length: 4", "slow", std::string::npos, 0.3});
  HttpClient http;
  std::vector<std::string> seen;
  const auto note = [&seen](std::string name) {
    return [&seen, name](const HttpResponse& r) {
      seen.push_back(name + " " + std::to_string(r.status) + " " + r.body + (r.Answered() ? "" : " error: " + r.error));
    };
  };
  http.Start({"GET", server.Url("/slow")}, note("slow"));
  http.Start({"GET", server.Url("/a")}, note("a"));
  // A status that is no success is an answer all the same; an address that is no web address
  // never leaves, but its error still comes through Update.
  http.Start({"GET", server.Url("/missing")}, note("missing"));
  // This one needs no transfer and can fail at once, yet its answer is expected last: callbacks
  // follow the order of Start, not of completion.
  http.Start({"GET", "file:///etc/passwd"}, note("file"));
  EXPECT_TRUE(seen.empty()) << "no callback runs before Update";
  EXPECT_EQ(http.InFlight(), 4u);
  ASSERT_TRUE(Settle(http));
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "slow 200 slow");
  EXPECT_EQ(seen[1], R"(a 200 {"a":1})");
  EXPECT_EQ(seen[2].substr(0, 12), "missing 404 ");
  // No status and no body leave 0 and an empty string, hence the two spaces between 0 and error.
  EXPECT_EQ(seen[3], "file 0  error: 'file:///etc/passwd' is no http or https address");
}

TEST(HttpClient, AnswersPastTheSizeCapOrTheTimeoutAreErrors) {
  testnet::HttpTestServer server;
  // One byte over the cap fails and exactly the cap passes, which pins the limit as inclusive.
  server.Serve("/big", 200, "application/json", std::string(engine::net::kMaxHttpAnswer + 1, 'x'));
  server.Serve("/cap", 200, "application/json", std::string(engine::net::kMaxHttpAnswer, 'x'));
  // Held for 5 s against a timeout of 1 s. It is asked for last, since the server takes one
  // connection at a time.
  server.Add("/late", {"HTTP/1.1 200 OK\r\nContent-Length: 2", "ok", std::string::npos, 5});
  HttpClient http;
  std::map<std::string, HttpResponse> got;
  for (const char* path : {"/big", "/cap", "/late"}) {
    engine::net::HttpRequest r{"GET", server.Url(path)};
    r.timeoutSeconds = 1;
    http.Start(r, [&got, path](const HttpResponse& a) { got[path] = a; });
  }
  ASSERT_TRUE(Settle(http));
  EXPECT_EQ(got["/big"].error, "the answer passed 1 MiB");
  EXPECT_TRUE(got["/big"].body.empty());
  EXPECT_TRUE(got["/cap"].Answered()) << got["/cap"].error;
  EXPECT_EQ(got["/cap"].body.size(), engine::net::kMaxHttpAnswer);
  EXPECT_FALSE(got["/late"].Answered());
  EXPECT_EQ(got["/late"].status, 0);
}

TEST(HttpClient, AClientTakenApartRunsNoCallbackOfARequestLeftUnderWay) {
  testnet::HttpTestServer server;
  server.Add("/slow", {"HTTP/1.1 200 OK\r\nContent-Length: 2", "ok", std::string::npos, 0.2});
  bool called = false;
  {
    // No Update runs in this block, so the one chance left for a callback is the client's
    // destructor at the closing brace; the flag lives outside to be read afterwards.
    HttpClient http;
    http.Start({"GET", server.Url("/slow")}, [&called](const HttpResponse&) { called = true; });
    http.Start({"GET", server.Url("/slow")}, [&called](const HttpResponse&) { called = true; });
  }
  EXPECT_FALSE(called);
}

}  // namespace
