/*
 * Turns raw request text into checked values, or into the Refusal to send back. ParseSubmission
 * checks the board, score and replay in that order, stops at the first fault, and leaves the
 * replay's own header to ReplayHeader::Read.
 */
#include "server/request.h"

#include <nlohmann/json.hpp>

namespace server {

bool Request::IsBoard(std::string_view b) {
  static constexpr std::string_view kModes[] = {"ARCADE", "TIME_ATTACK", "NOT_MISS", "FREE_THROW", "THREE_POINT", "CHALLENGE"};
  for (const std::string_view m : kModes)
    if (b == m) return true;
  const auto numberAfter = [&](std::string_view prefix, int lo, int hi) {
    // At most six digits may follow the prefix, so n stays within 999999 and cannot overflow.
    if (b.substr(0, prefix.size()) != prefix || b.size() == prefix.size() || b.size() > prefix.size() + 6) return false;
    int n = 0;
    for (std::size_t i = prefix.size(); i < b.size(); ++i) {
      if (b[i] < '0' || b[i] > '9') return false;
      n = n * 10 + (b[i] - '0');
    }
    // Refusing a leading zero gives each board one spelling: LEVEL-7 passes, LEVEL-07 does not.
    return b[prefix.size()] != '0' && n >= lo && n <= hi;
  };
  return numberAfter("LEVEL-", 1, 999999) || numberAfter("CLASSIC-", 1, 5);
}

std::optional<std::int64_t> Request::Time(std::string_view text) {
  // Twelve digits fit easily in 64 bits, so the sum below needs no overflow check.
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::int64_t t = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    t = t * 10 + (c - '0');
  }
  return t;
}

std::variant<Submission, Refusal> Request::ParseSubmission(std::string_view body, std::size_t maxReplay) {
  const auto j = nlohmann::json::parse(body, nullptr, false);
  if (!j.is_object()) return Refusal{400, "bad_request", "the body is not a JSON object"};
  Submission s;
  const auto board = j.find("board");
  if (board == j.end() || !board->is_string() || !IsBoard(board->get_ref<const std::string&>()))
    return Refusal{400, "bad_board", "no such board"};
  s.board = board->get<std::string>();
  const auto score = j.find("score");
  // The type is tested before get. An unsigned value too large for int64 turns negative on
  // conversion and is refused by the lower bound.
  if (score == j.end() || !score->is_number_integer() || score->get<std::int64_t>() < 0 ||
      score->get<std::int64_t>() > 100000000)
    return Refusal{400, "bad_request", "\"score\" is a whole number from 0 to 100000000"};
  s.score = score->get<std::int64_t>();
  const auto replay = j.find("replay");
  if (replay == j.end() || !replay->is_string()) return Refusal{400, "bad_request", "give the \"replay\""};
  // Measures the decoded string, not its escaped form in the body, and does so before copying it.
  if (replay->get_ref<const std::string&>().size() > maxReplay)
    return Refusal{413, "too_large", "a replay is at most " + std::to_string(maxReplay) + " bytes"};
  s.replay = replay->get<std::string>();
  std::string why;
  auto header = ReplayHeader::Read(s.replay, why);
  if (!header) return Refusal{400, "bad_replay", why};
  s.header = std::move(*header);
  return s;
}

}  // namespace server
