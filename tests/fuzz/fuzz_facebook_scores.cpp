// The host's friends' score answer, as any text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/bridge/answer_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto friends = game::AnswerParser::FriendsScores(text, error);
  // Refused texts say why; accepted ones are within the caps.
  if (!friends && error.empty()) std::abort();
  if (friends && size > game::AnswerParser::kMaxJsonBytes) std::abort();
  (void)game::AnswerParser::Number(text);
  return 0;
}
