// The host's user-info answer (a friend's picture URL), as any text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/bridge/answer_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto picture = game::AnswerParser::UserPicture(text, error);
  if (!picture && error.empty()) std::abort();
  if (picture && size > game::AnswerParser::kMaxJsonBytes) std::abort();
  return 0;
}
