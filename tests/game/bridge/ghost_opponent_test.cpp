/*
 * Feeds GhostOpponent::Parse one well-formed reply, then a set of damaged ones. The good text is
 * shared by both tests: the first reads its fields back, the second mostly swaps a single fragment
 * of it, so a refusal there can come only from that fragment.
 */
#include "game/bridge/ghost_opponent.h"

#include <gtest/gtest.h>

namespace {
using game::GhostOpponent;

const std::string kGood =
    R"({"ghost":{"id":7,"player":{"id":2,"name":"Ann"},"rating":1476,"score":3,)"
    R"("shots":[{"frame":300,"verdict":"CLEAR","path":[[0,1.2,-3.5],[0,2,-3]]},)"
    R"({"frame":480,"verdict":"miss","path":[[0.5,1.2,-3.5]]}]},"rating":1500})";

TEST(GhostOpponent, ReadsTheServersGhost) {
  std::string error;
  const auto g = GhostOpponent::Parse(kGood, 1, error);
  ASSERT_TRUE(g) << error;
  EXPECT_EQ(g->id, 7);
  EXPECT_EQ(g->name, "Ann");
  EXPECT_EQ(g->rating, 1476);
  // The text has two ratings: 1476 inside the ghost and 1500 beside it, which is the player's own.
  // The venue is not in the text at all; it is the 1 passed to Parse.
  EXPECT_EQ(g->ownRating, 1500);
  EXPECT_EQ(g->venue, 1);
  ASSERT_EQ(g->throws.size(), 2u);
  EXPECT_EQ(g->throws[0].frame, 300);
  EXPECT_EQ(g->throws[1].verdict, "miss");
  EXPECT_FLOAT_EQ(g->throws[0].path[1][1], 2.0f);
}

TEST(GhostOpponent, RefusesWhatWouldPlayWrong) {
  const auto with = [](std::string from, const std::string& to) {
    std::string s = kGood;
    // Only the first match changes, and a fragment missing from kGood makes replace throw, so
    // edits to kGood must keep these spellings.
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  struct Case {
    std::string text, says;
  } cases[] = {
      {"not json", "no ghost"},
      {R"({"error":"no_ghost"})", "no ghost"},
      {with(R"("id":7)", R"("id":"7")"), "id, rating or name"},
      {with(R"("name":"Ann")", R"("name":7)"), "id, rating or name"},
      {with(R"("frame":480)", R"("frame":100)"), "throw"},            // throws out of order
      {with(R"("verdict":"miss")", R"("verdict":"GOAL")"), "verdict"},
      {with(R"([[0.5,1.2,-3.5]])", "[]"), "throw"},                    // a throw with no path
      {with(R"([0.5,1.2,-3.5])", R"([0.5,1.2])"), "point"},
      {with(R"([0.5,1.2,-3.5])", R"([0.5,1e30,-3.5])"), "out of the court"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(GhostOpponent::Parse(c.text, 1, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
  }
}

}  // namespace
