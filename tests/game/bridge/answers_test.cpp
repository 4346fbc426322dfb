// The host's answers: each is checked before it counts, and only answers to open requests pay.
#include <climits>
#include <string>
#include <thread>

#include "bridge_fixture.h"
#include "engine/input/screen.h"
#include "game/bridge/answer_parser.h"
#include "game/bridge/dev_host.h"
#include "game/common/saves/settings_keys.h"

namespace bridge_test {
namespace {

using game::AnswerParser;
using game::GameSDKManager;
using game::MoneyType;

// All digits, so it has the form of a number and can only be refused for its size; it also serves
// as an overlong flag and an overlong name.
const std::string kLong(100000, '7');

TEST(AnswerParserTest, NumbersAreWholeDecimalIntsOnly) {
  // Spaces around a number and a leading sign are accepted, but a sign alone is not. The limits
  // are those of int: 2147483647 is read, and one more gives no value instead of wrapping round.
  const struct {
    std::string text;
    std::optional<int> value;
  } cases[] = {{"0", 0},       {"1", 1},          {" 12 ", 12},         {"+5", 5},
               {"-3", -3},     {"", std::nullopt}, {"abc", std::nullopt}, {"1.5", std::nullopt},
               {"12abc", std::nullopt}, {"2147483648", std::nullopt}, {"2147483647", INT_MAX},
               {kLong, std::nullopt}, {"true", std::nullopt}, {"+", std::nullopt}};
  // Only the first 20 characters go into the message, so that a failure on kLong stays readable.
  for (const auto& c : cases) EXPECT_EQ(AnswerParser::Number(c.text), c.value) << '"' << c.text.substr(0, 20) << '"';
}

TEST_F(BridgeTest, OnlyExactlyTrueSetsTheFlags) {
  const struct {
    const char* method;
    // A pointer to the getter, so that one loop can serve all three flags.
    bool (GameSDKManager::*flag)() const;
  } answers[] = {{"OnMessageCheckVideo", &GameSDKManager::HasVideo},
                 {"OnMessageGoogleLogin", &GameSDKManager::GetGoogleLoginStatus},
                 {"OnMessageFacebookLogin", &GameSDKManager::GetFacebookLoginStatus}};
  const struct {
    std::string text;
    bool set;
  } texts[] = {{"true", true}, {"True", false}, {"1", false}, {"", false}, {" true", false}, {kLong, false}};
  for (const auto& a : answers) {
    EXPECT_FALSE((sdk->*a.flag)()) << a.method << " starts false";
    for (const auto& t : texts) {
      sdk->OnMessage("OnMessageCheckVideo", "true");  // a set flag must be cleared by the others
      // Raised before each text, so a false flag afterwards shows that the text cleared it and not
      // that it was never set.
      sdk->OnMessage(a.method, "true");
      sdk->OnMessage(a.method, t.text);
      EXPECT_EQ((sdk->*a.flag)(), t.set) << a.method << " " << t.text.substr(0, 20);
    }
  }
  std::vector<bool> states;
  // The handler refers to a local vector, so it is removed, by the owner passed here, before the
  // test goes on to compare and return.
  game::GameSDKManager::EventVideoState.Subscribe([&](bool v) { states.push_back(v); }, this);
  sdk->OnMessage("OnMessageCheckVideo", "true");
  sdk->OnMessage("OnMessageCheckVideo", "no");
  game::GameSDKManager::EventVideoState.UnsubscribeAll(this);
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST_F(BridgeTest, AVideoRewardPaysOnlyTheVideoAskedFor) {
  // Nothing asked for: a stray answer pays nothing.
  sdk->OnMessage("OnMessageVideoReward", "0");
  EXPECT_EQ(Money(MoneyType::Coin), 0);

  sdk->ShowVideo(0, 100);
  EXPECT_EQ(host->Count("showVideo", {0, 100}), 1);
  // Type 0 is open all through this loop. "1" and "2" are proper numbers but name other types, and
  // "0.0" is not a whole number, so none of them may pay.
  for (const std::string& bad : {std::string("1"), std::string(""), std::string("abc"), std::string("0.0"),
                                 std::string("2"), std::string("-1"), kLong})
    sdk->OnMessage("OnMessageVideoReward", bad);
  EXPECT_EQ(Money(MoneyType::Coin), 0) << "no number, or another type's answer, pays nothing";
  EXPECT_EQ(Money(MoneyType::Cash), 0);
  // A bad answer does not use up the request, so the right one that follows can still pay.
  EXPECT_TRUE(sdk->IsVideoPending(0));

  sdk->OnMessage("OnMessageVideoReward", "0");
  sdk->OnMessage("OnMessageVideoReward", "0");
  EXPECT_EQ(Money(MoneyType::Coin), 100) << "the video pays once";

  // The answer carries only the type; the amount comes from the request. Type 1 pays cash, so the
  // 2 offered here is what is credited.
  sdk->ShowVideo(1, 2);
  sdk->OnMessage("OnMessageVideoReward", "1");
  EXPECT_EQ(Money(MoneyType::Cash), 2);
}

TEST_F(BridgeTest, ARelivePaysOnlyAnOpenOfferAndByTheAmountOffered) {
  sdk->OnMessage("OnMessageVideoRelive", "5");
  EXPECT_TRUE(controller->relives.empty()) << "no offer open";

  // Type 2 is a relive offer, and the amount belongs to the offer.
  sdk->ShowVideo(2, 5);
  sdk->OnMessage("OnMessageVideoRelive", "abc");
  sdk->OnMessage("OnMessageVideoRelive", "");
  sdk->OnMessage("OnMessageVideoRelive", kLong);
  EXPECT_TRUE(controller->relives.empty()) << "non-numbers are ignored, and Relive(0) never happens";
  EXPECT_TRUE(sdk->IsReliveOffered());

  // 99 is a valid number, so it closes the offer, but the player is revived with the 5 offered.
  // The second answer then finds no offer open.
  sdk->OnMessage("OnMessageVideoRelive", "99");
  sdk->OnMessage("OnMessageVideoRelive", "5");
  EXPECT_EQ(controller->relives, std::vector<int>{5}) << "the offered amount, once";

  // An offer withdrawn (declined, game over) or left behind by a scene change takes no answer.
  sdk->ShowVideo(2, 7);
  sdk->WithdrawReliveOffer();
  sdk->OnMessage("OnMessageVideoRelive", "7");
  EXPECT_EQ(controller->relives.size(), 1u) << "a withdrawn offer takes no answer";
  sdk->ShowVideo(2, 8);
  ASSERT_TRUE(engine.Scenes().LoadScene("BridgeB"));
  // Frames are needed for the scene change to happen, and with it the end of the controller that
  // made the offer.
  Frame(2);
  // The controller went with its scene (this fixture's controller is freed now): the offer it
  // made is gone with it, and its answer finds nothing to revive.
  sdk->OnMessage("OnMessageVideoRelive", "8");
  EXPECT_FALSE(sdk->IsReliveOffered());
}

TEST_F(BridgeTest, ABoughtPackCreditsOnceAndOnlyWhenAskedFor) {
  shop->packs = {{"coin_small", MoneyType::Coin, 500, 0.99f},
                 {"cash_small", MoneyType::Cash, 10, 1.99f},
                 {"cash_small", MoneyType::Cash, 999, 9.99f}};  // the same id twice: the first counts
  sdk->OnMessage("OnMessageBillingSuccess", "coin_small");
  EXPECT_EQ(Money(MoneyType::Coin), 0) << "not asked for";

  sdk->DoBilling("coin_small");
  sdk->DoBilling("cash_small");
  // An id that the shop does not list can be asked for, but its answer credits nothing and leaves
  // nothing pending.
  sdk->DoBilling("unknown_pack");
  EXPECT_EQ(host->Count("DoBilling", {std::string("coin_small")}), 1);
  // Each known pack is answered twice and must credit once. Ids are compared exactly, so the
  // different capitals in "Coin_Small" do not match.
  for (const char* id : {"coin_small", "coin_small", "cash_small", "cash_small", "unknown_pack", "Coin_Small", ""})
    sdk->OnMessage("OnMessageBillingSuccess", id);
  EXPECT_EQ(Money(MoneyType::Coin), 500);
  // 10, not 999 or 1009: of the two packs with this id, only the first in the list is used.
  EXPECT_EQ(Money(MoneyType::Cash), 10);
  EXPECT_EQ(host->Count("umengPay", {0.99f, std::string("coin_small"), 1}), 1);
  EXPECT_EQ(host->Count("umengPay", {1.99f, std::string("cash_small"), 1}), 1);
  // Two in all, so neither the repeated answers nor the unknown pack was reported as a payment.
  EXPECT_EQ(host->Count("umengPay"), 2);
  EXPECT_FALSE(sdk->IsBillingPending("unknown_pack"));

  // A second purchase of the same pack, asked for again, credits again.
  sdk->DoBilling("coin_small");
  sdk->OnMessage("OnMessageBillingSuccess", "coin_small");
  EXPECT_EQ(Money(MoneyType::Coin), 1000);
}

TEST_F(BridgeTest, TheGoogleNameIsStoredAndAnUnknownAnswerIsLogged) {
  sdk->OnMessage("OnMessageGoogleUserName", "Ana Lía");
  EXPECT_EQ(game::keys::UserName.GetString(), "Ana Lía");
  // An overlong name is dropped whole, not cut short, and the name stored before it stays.
  sdk->OnMessage("OnMessageGoogleUserName", kLong);
  EXPECT_EQ(game::keys::UserName.GetString(), "Ana Lía");
  sdk->OnMessage("OnMessageOfferReward", "12");
  sdk->OnMessage("OnMessageVideoDoubleUp", "x");
  sdk->OnMessage("OnMessageNoSuch", "1");
  EXPECT_TRUE(engine::Log::TailContains("no answer named \"OnMessageNoSuch\""));
}

// Builds one entry of a score answer. The arguments are pasted in as raw JSON, so a string has to
// bring its own quotes. That lets a case pass a wrong type: id 77 with name "Num" and score 4
// gives {"user":{"id":77,"name":"Num"},"score":4}.
std::string Friend(const std::string& id, const std::string& name, const std::string& score) {
  return R"({"user":{"id":)" + id + R"(,"name":)" + name + R"(},"score":)" + score + "}";
}

// Two outcomes are told apart here. Text that parses replaces the list, even with nothing when it
// holds no usable friend. Text that is malformed, empty, too long or nested deeper than 32 levels
// leaves the earlier list as it was and asks for no pictures.
TEST_F(BridgeTest, ScoreAnswersFillTheListAndAskForEachPicture) {
  const std::string three = R"([{"data":[)" + Friend(R"("1")", R"("Ann")", "50") + "," +
                            Friend(R"("2")", R"("Bob")", "120") + "," + Friend(R"("3")", R"("Cy")", "80") + "]}]";
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  std::string huge = R"([{"data":[)";
  while (huge.size() <= AnswerParser::kMaxJsonBytes) huge += Friend(R"("9")", R"("Z")", "1") + ",";
  // The last entry has no comma and the brackets are closed, so the text is well formed and only
  // its length can get it refused.
  huge += Friend(R"("9")", R"("Z")", "1") + "]}]";
  // Among the bad entries, a name that is a number, a null id, a score given as a string and a
  // score beyond int are each skipped without losing the rest; an id given as a number is
  // accepted.
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> names;  // the list after it; "kept" for the three of before
    bool kept;
  } cases[] = {
      {"three friends", three, {"Ann", "Bob", "Cy"}, false},
      {"an object at the top", R"({"first":{"data":[)" + Friend(R"("4")", R"("Di")", "1") + "]}}", {"Di"}, false},
      {"empty data", R"([{"data":[]}])", {}, false},
      {"data no array", R"([{"data":"x"}])", {}, false},
      {"no data", R"([{}])", {}, false},
      {"empty top", "[]", {}, false},
      {"a number at the top", "7", {}, false},
      {"bad entries skipped",
       R"([{"data":[)" + Friend(R"("1")", "5", "1") + "," + Friend("null", R"("N")", "1") + "," +
           Friend(R"("2")", R"("Ok")", R"("9")") + "," + Friend(R"("3")", R"("Big")", "3000000000") + "," +
           Friend("77", R"("Num")", "4") + R"(,{"score":3},{"user":[1],"score":2},5,null]}])",
       {"Num"}, false},
      {"malformed", R"([{"data":[)", {}, true},
      {"empty text", "", {}, true},
      {"32 levels deep", std::string(32, '[') + std::string(32, ']'), {}, false},
      {"33 levels deep", std::string(33, '[') + std::string(33, ']'), {}, true},
      {"too deep", deep, {}, true},
      {"too long", huge, {}, true},
  };
  for (const auto& c : cases) {
    sdk->OnMessage("OnMessageFacebookGetScore", three);
    // Counted after the list is reset to the three friends, so the difference below belongs to
    // this case's answer alone.
    const int before = host->Count("facebookGetUserInfo");
    sdk->OnMessage("OnMessageFacebookGetScore", c.text);
    std::vector<std::string> names;
    for (const auto& f : sdk->GetFacebookRankList()) names.push_back(f.name);
    const auto expected = c.kept ? std::vector<std::string>{"Ann", "Bob", "Cy"} : c.names;
    EXPECT_EQ(names, expected) << c.what;
    EXPECT_EQ(host->Count("facebookGetUserInfo") - before, c.kept ? 0 : static_cast<int>(c.names.size())) << c.what;
  }
  sdk->OnMessage("OnMessageFacebookGetScore", three);
  // Friend "2" is asked for once by the reset in each of the 14 cases, once more by the first
  // case's own text and once by the line above: 16.
  EXPECT_EQ(host->Count("facebookGetUserInfo", {std::string("2")}), static_cast<int>(std::size(cases)) + 2)
      << "the case \"three friends\" sends them twice";
  // Bob has the highest score but stays second, so the list keeps the order of the answer.
  EXPECT_EQ(sdk->GetFacebookRankList()[1].score, 120);
}

TEST_F(BridgeTest, AUserInfoAnswerSetsThatFriendsPicture) {
  sdk->OnMessage("OnMessageFacebookGetScore",
                 R"([{"data":[)" + Friend(R"("1")", R"("Ann")", "5") + "," + Friend(R"("2")", R"("Bob")", "6") + "]}]");
  std::vector<std::string> told;
  GameSDKManager::EventFacebookUserInfo.Subscribe([&](std::string id) { told.push_back(id); }, this);
  // Only the first text names a listed friend and gives a string as the address. The others must
  // change nothing and raise no event, and the broken ones must do no harm to the pictures already
  // set.
  for (const char* text : {R"([{"id":"2","picture":{"data":{"url":"http://127.0.0.1/b.png"}}}])",
                           R"([{"id":"3","picture":{"data":{"url":"http://x/c.png"}}}])",  // not in the list
                           R"([{"id":"1","picture":{"data":{"url":5}}}])", R"([{"id":"1"}])", "{", ""})
    sdk->OnMessage("OnMessageFacebookGetUserInfo", text);
  GameSDKManager::EventFacebookUserInfo.UnsubscribeAll(this);
  EXPECT_EQ(sdk->GetFacebookRankList()[0].imageSource, "");
  EXPECT_EQ(sdk->GetFacebookRankList()[1].imageSource, "http://127.0.0.1/b.png");
  EXPECT_EQ(told, std::vector<std::string>{"2"});
}

TEST_F(BridgeTest, PostedAnswersRunOnTheMainThreadInOrder) {
  std::vector<std::thread::id> threads;
  std::vector<bool> states;
  GameSDKManager::EventVideoState.Subscribe(
      [&](bool v) {
        threads.push_back(std::this_thread::get_id());
        states.push_back(v);
      },
      this);
  // Every third answer, from the first on, is "no" and the others "true", a pattern that would
  // show a lost or swapped answer.
  std::thread poster([] {
    for (int i = 0; i < 50; ++i) GameSDKManager::PostAnswer("OnMessageCheckVideo", i % 3 ? "true" : "no");
  });
  // Joined before the check, so all fifty answers are already waiting and an empty list means that
  // they were held back, not that they came late.
  poster.join();
  EXPECT_TRUE(states.empty()) << "nothing runs before the bridge's Update";
  // A single frame has to deliver the whole queue.
  Frame();
  GameSDKManager::EventVideoState.UnsubscribeAll(this);
  ASSERT_EQ(states.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(states[i], i % 3 != 0) << i;
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// Stands for a host whose every call fails, with a text that can be looked for in the log.
struct ThrowingHost : game::HostActivity {
  void Call(std::string_view, const std::vector<game::HostArg>&) override { throw std::runtime_error("activity gone"); }
};

TEST_F(BridgeTest, AFailingHostIsCaughtAtTheBridge) {
  sdk->SetHost(std::make_unique<ThrowingHost>());
  EXPECT_NO_THROW(sdk->ShowBanner(true));
  EXPECT_NO_THROW(sdk->DoBilling("coin_small"));
  // The log line names the request that was dropped and carries the exception's own text.
  EXPECT_TRUE(engine::Log::TailContains("host: showBanner failed, dropped: activity gone"));
}

TEST_F(BridgeTest, NativeAdsArePlacedFromTheScreenSize) {
  // Set first, because the placement is worked out from it: 108 and 864 are a tenth and eight
  // tenths of the 1080 width.
  engine::Screen::SetSize(1080, 1920);
  sdk->ShowNativeAds(0, 300.0f);
  EXPECT_EQ(host->Count("showNativeAds", {108, 1600, 864, 720}), 1);
}

TEST_F(BridgeTest, RequestsCarryTheirTypedArguments) {
  sdk->ShowPauseInterstitial(2);
  sdk->googleUploadLB(7, 0);
  sdk->UmengFailLv("stage_3", "");
  sdk->UmengBuy("4", 1, 300);
  sdk->UmengOnEventValue("newplayer", "enter", "1", 1);
  EXPECT_EQ(host->Count("showPauseInterstitial", {2}), 1);
  EXPECT_EQ(host->Count("googleUploadLB", {7, 0}), 1);
  // An empty string is passed on as an argument and not left out, so the host still gets both.
  EXPECT_EQ(host->Count("umengFailLv", {std::string("stage_3"), std::string()}), 1);
  // The text "4" must arrive as a string beside real integers, which is why the expected value is
  // written as std::string.
  EXPECT_EQ(host->Count("umengBuy", {std::string("4"), 1, 300}), 1);
  EXPECT_EQ(host->Count("umengOnEventValue", {std::string("newplayer"), std::string("enter"), std::string("1"), 1}), 1);
}

#if HOOPFLICK_DEV_HOST
TEST_F(BridgeTest, TheDevelopmentHostAnswersLikeAPhoneWhereEverythingGoesThrough) {
  sdk->SetHost(GameSDKManager::MakeHost("dev"));
  shop->packs = {{"coin_small", MoneyType::Coin, 500, 0.99f}};
  sdk->CheckHasVideo();
  // These 100 coins and the pack's 500 make the 600 checked below; the offer of 3 relives goes to
  // the controller instead.
  sdk->ShowVideo(0, 100);
  sdk->ShowVideo(2, 3);
  sdk->DoBilling("coin_small");
  EXPECT_FALSE(sdk->HasVideo()) << "answers wait for the next frame";
  // The development host's answers are delivered with this frame, so a caller must not expect a
  // result as soon as its request returns.
  Frame();
  EXPECT_TRUE(sdk->HasVideo());
  EXPECT_EQ(Money(MoneyType::Coin), 600);
  EXPECT_EQ(controller->relives, std::vector<int>{3});
}
#endif

}  // namespace
}  // namespace bridge_test
