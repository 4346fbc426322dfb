#pragma once
// The parts of a request the server reads itself, apart from the HTTP layer (which is
// cpp-httplib's): the signing headers' forms, a board's name and a submission's body with its
// replay header. Each answers what it read or the refusal to send.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "server/replay_header.h"

namespace server {

struct Refusal {
  int status = 400;
  std::string code, message;
};

struct Submission {
  std::string board;
  std::int64_t score = 0;
  std::string replay;
  ReplayHeader header;
};

class Request {
 public:
  /// A single-player mode's name, "LEVEL-N" (N from 1, no leading zero) or "CLASSIC-V" (1 to 5).
  static bool IsBoard(std::string_view board);
  /// X-HF-Time: decimal digits only, at most 12 of them.
  static std::optional<std::int64_t> Time(std::string_view text);
  /// POST /v1/games's body: {"board", "score" (0 to 100000000), "replay" (at most maxReplay
  /// bytes, with a replay header)}.
  static std::variant<Submission, Refusal> ParseSubmission(std::string_view body, std::size_t maxReplay);
};

}  // namespace server
