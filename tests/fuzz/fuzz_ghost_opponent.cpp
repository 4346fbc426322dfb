// The server's ghost answer, as any text: read within its bounds or refused with a reason.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/bridge/ghost_opponent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto g = game::GhostOpponent::Parse(text, 1, error);
  if (!g && error.empty()) std::abort();
  if (g) {
    if (g->throws.size() > game::GhostOpponent::kMaxThrows) std::abort();
    long long last = -1;
    for (const auto& t : g->throws) {
      if (t.path.empty() || t.path.size() > game::GhostOpponent::kMaxPath || t.frame < last) std::abort();
      last = t.frame;
      for (const auto& p : t.path)
        for (float c : p)
          if (!std::isfinite(c)) std::abort();
    }
  }
  return 0;
}
