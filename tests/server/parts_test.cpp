// The server's parts that need no HTTP: the signed text (the protocol a client must reproduce),
// friend codes as typed, the replay header check and the rank counts.
#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <random>

#include "server/identity.h"
#include "server/rank_index.h"
#include "server/replay_header.h"
#include "server/store.h"

namespace {

// Spells out the signed text by hand, so a change that would break existing clients fails here.
// The parts are joined by single newlines with none at the end, and the body enters only as its
// SHA-256 in hex.
TEST(Signing, TheSignedTextIsTheSixPartsAClientBuildsAndASignatureCoversExactlyThem) {
  ASSERT_TRUE(server::Identity::Init());
  const std::string text =
      server::Identity::SignedText("POST", "/v1/friends?x=1", "1798761600", "abcdefghijklmnop", R"({"code":"K7QM-4XPA"})");
  EXPECT_EQ(text, "HF1\nPOST\n/v1/friends?x=1\n1798761600\nabcdefghijklmnop\n" +
                      server::Identity::Sha256Hex(R"({"code":"K7QM-4XPA"})"));
  // SHA-256 of nothing, as a GET signs it.
  EXPECT_EQ(server::Identity::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

  // A pair derived from a fixed seed is the same on every run, unlike one from
  // crypto_sign_keypair.
  unsigned char seed[crypto_sign_SEEDBYTES] = {}, pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_seed_keypair(pk, sk, seed);
  unsigned char sig[crypto_sign_BYTES];
  crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(), sk);
  const std::string key = server::Identity::Hex(pk, sizeof pk), signature = server::Identity::Hex(sig, sizeof sig);
  EXPECT_TRUE(server::Identity::Verify(key, signature, text));
  EXPECT_FALSE(server::Identity::Verify(key, signature, text + " "));
  std::string upper = key;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  EXPECT_FALSE(server::Identity::Verify(upper, signature, text)) << "keys are lower-case hex";
  // Dropping two hex digits takes away one byte: 126 digits are left of the 128 that a 64-byte
  // signature needs.
  EXPECT_FALSE(server::Identity::Verify(key, signature.substr(2), text));
}

TEST(FriendCodes, AreReadAsTypedAndNeverHoldLookAlikes) {
  ASSERT_TRUE(server::Identity::Init());
  for (int i = 0; i < 200; ++i) {
    const std::string code = server::Identity::NewFriendCode();
    // Two groups of four characters and the dash between them.
    ASSERT_EQ(code.size(), 9u);
    EXPECT_EQ(code.find_first_of("01ILO"), std::string::npos) << code;
    // A code already in normal form must come back unchanged, or stored and typed codes would not
    // match.
    EXPECT_EQ(server::Identity::NormalCode(code), code);
  }
  EXPECT_EQ(server::Identity::NormalCode("k7qm 4xpa"), "K7QM-4XPA");
  EXPECT_EQ(server::Identity::NormalCode("K7QM4XPA"), "K7QM-4XPA");
  // In turn: one character short, one too many, a digit that codes never hold, an underscore as
  // the separator, and nothing at all.
  for (const char* bad : {"K7QM-4XP", "K7QM-4XPAA", "K7QM-4XP0", "K7QM_4XPA", ""})
    EXPECT_FALSE(server::Identity::NormalCode(bad)) << bad;
}

TEST(ReplayHeader, NamesTheVersionAndEndLineOrSaysWhatIsWrong) {
  struct Case {
    const char* text;
    const char* version;  // nullptr: refused
  };
  // The first two show what may be left out: the seed line and the final newline. The refused ones
  // lack the end line, the version or the first line, or have an upper-case hash, a negative or
  // partly numeric frame count, an extra word, or a wrong second word.
  const Case cases[] = {
      {"hoopflick replay 0.1.0\nseed 1\nbegin\nend 60 0123456789abcdef\n", "0.1.0"},
      {"hoopflick replay 0.1.0\nbegin\nend 60 0123456789abcdef", "0.1.0"},
      {"hoopflick replay 0.1.0\nseed 1\nbegin\n", nullptr},
      {"hoopflick replay 0.1.0\nend 60 0123456789ABCDEF\n", nullptr},
      {"hoopflick replay 0.1.0\nend -1 0123456789abcdef\n", nullptr},
      {"hoopflick replay 0.1.0\nend 6x0 0123456789abcdef\n", nullptr},
      {"hoopflick replay 0.1.0 extra\nend 60 0123456789abcdef\n", nullptr},
      {"hoopflick record 0.1.0\nend 60 0123456789abcdef\n", nullptr},
      {"hoopflick replay \nend 60 0123456789abcdef\n", nullptr},
      {"end 60 0123456789abcdef", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a reason left by an earlier one cannot satisfy the check below.
    std::string why;
    const auto h = server::ReplayHeader::Read(c.text, why);
    if (c.version) {
      ASSERT_TRUE(h) << c.text << ": " << why;
      EXPECT_EQ(h->version, c.version);
      EXPECT_EQ(h->frames, 60);
      EXPECT_EQ(h->hash, "0123456789abcdef");
    } else {
      EXPECT_FALSE(h) << c.text;
      EXPECT_FALSE(why.empty()) << c.text;
    }
  }
}

TEST(RankIndex, CountsThePlayersAboveAScoreThroughGrowthAndChanges) {
  std::mt19937 rng(7);
  server::RankIndex index;
  std::vector<std::int64_t> scores;
  for (int i = 0; i < 3000; ++i) {
    // Scores far past the first size make the tree grow while it holds counts.
    const std::int64_t s = i < 1500 ? rng() % 900 : rng() % 70000;
    index.Add(s, 1);
    // The plain list is the reference that the index is compared with at the end.
    scores.push_back(s);
  }
  for (int i = 0; i < 500; ++i) {  // players bettering their best
    const std::size_t who = rng() % scores.size();
    // The old score has to be taken out before it changes, since the index finds the count by
    // score. If the gain drawn is 0, the two calls cancel out.
    index.Add(scores[who], -1);
    scores[who] += rng() % 5000;
    index.Add(scores[who], 1);
  }
  for (const std::int64_t probe : {std::int64_t{0}, std::int64_t{1}, std::int64_t{899}, std::int64_t{1024},
                                   std::int64_t{40000}, std::int64_t{200000}}) {
    // Strictly greater: players level with the probe are not counted, which is what lets ties
    // share a rank.
    const auto above = std::count_if(scores.begin(), scores.end(), [&](std::int64_t s) { return s > probe; });
    EXPECT_EQ(index.Above(probe), above) << probe;
  }
  // Each improvement took one count out and put one in, so the total is still the 3000 added at
  // first.
  EXPECT_EQ(index.Total(), 3000);
}

TEST(Boards, WeeksAreIsoWeeksInUtc) {
  // An ISO week belongs to the year that holds its Thursday. This Friday's week has its Thursday
  // on 31 December 2026, so it is still week 53 of 2026.
  EXPECT_EQ(server::Store::WeekOf(1798761600), "2026-W53");  // Friday 2027-01-01 00:00 UTC
  EXPECT_EQ(server::Store::WeekOf(1798761600 + 3 * 86400), "2027-W01");  // the Monday after
  EXPECT_EQ(server::Store::BoardOf("ARCADE", 0, 2), "ARCADE");
  // A level above 0 names the board by itself and the mode drops out. The last argument shows only
  // in the CLASSIC name; ARCADE ignores its 2.
  EXPECT_EQ(server::Store::BoardOf("ARCADE", 12, 2), "LEVEL-12");
  EXPECT_EQ(server::Store::BoardOf("CLASSIC", 0, 3), "CLASSIC-3");
}

}  // namespace
