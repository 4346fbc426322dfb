// What the online play says to the player (the result's verdict, the friend link, the friend
// code line of the settings) comes from the catalogue of the language in use, read when it is
// shown; the log keeps English.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "game/bridge/net_host.h"
#include "game/common/text/language.h"
#include "game/screens/menu/setting_panel.h"
#include "support/scratch_saves.h"

namespace {

struct EnglishAfter {
  ~EnglishAfter() { game::language::Use("en"); }
};

// Nothing listens on port 1 of the loopback: every request fails at once, as with no network.
TEST(NetTexts, TheVerdictAndTheFriendLinkShowInTheLanguageInUseAndLogInEnglish) {
  test_support::ScratchSaves saves("net_texts");
  EnglishAfter english;
  game::NetHost net("http://127.0.0.1:1");
  net.Queue("TIME_ATTACK", 12, "hoopflick replay 0.1.0\n");
  net.LinkFriend("AB12CD34");

  const struct {
    const char* language;
    const char* verdict;
    const char* linking;
  } cases[] = {{"en", "waiting for the server", "linking..."},
               {"ru", "ждём сервер", "связываем…"},
               {"ja", "サーバーを待っています", "リンク中…"},
               {"de", "warte auf den Server", "verbinde…"}};
  for (const auto& c : cases) {
    game::language::Use(c.language);
    EXPECT_EQ(net.Verdict(), c.verdict) << c.language;
    EXPECT_EQ(net.FriendMessage(), c.linking) << c.language;
    EXPECT_EQ(net.VerdictLine(), "waiting for the server") << c.language;
  }

  // The link fails; the language changes after it and the message follows.
  engine::Log::ClearTail();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (net.FriendMessage() == "verbinde…" && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    net.Update();
  }
  EXPECT_EQ(net.FriendMessage(), "Der Server antwortet nicht.");
  EXPECT_TRUE(engine::Log::TailContains("net: The server does not answer.")) << "the log stays English";
  game::language::Use("fr");
  EXPECT_EQ(net.FriendMessage(), "Le serveur ne répond pas.");
}

TEST(NetTexts, TheFriendCodeLineIsInTheLanguageInUse) {
  EnglishAfter english;
  const struct {
    const char* language;
    const char* code;
    const char* waiting;
  } cases[] = {{"en", "FRIEND CODE  AB12CD34\nLinked with Ann", "FRIEND CODE: waiting for http://h:8787"},
               {"zh-Hans", "好友码  AB12CD34\nLinked with Ann", "好友码：正在等待 http://h:8787"},
               {"es", "CÓDIGO DE AMIGO  AB12CD34\nLinked with Ann", "CÓDIGO DE AMIGO: esperando a http://h:8787"}};
  for (const auto& c : cases) {
    game::language::Use(c.language);
    EXPECT_EQ(game::SettingPanel::OnlineText("http://h:8787", "AB12CD34", "Linked with Ann"), c.code) << c.language;
    EXPECT_EQ(game::SettingPanel::OnlineText("http://h:8787", "", ""), c.waiting) << c.language;
    EXPECT_EQ(game::SettingPanel::OnlineText("", "AB12CD34", ""), "") << "no server, no line";
  }
}

}  // namespace
