/*
 * Turns a request into one line of text: strings go in quotes but are not escaped, so the result
 * is for reading in a log and cannot be parsed back reliably.
 */
#include "game/bridge/host_activity.h"

#include <sstream>

namespace game {

std::string HostActivity::Describe(std::string_view method, const std::vector<HostArg>& args) {
  std::ostringstream out;
  out << method << '(';
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) out << ", ";
    std::visit(
        [&out](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) out << (v ? "true" : "false");
          else if constexpr (std::is_same_v<T, std::string>) out << '"' << v << '"';
          else out << v;
        },
        args[i]);
  }
  out << ')';
  return out.str();
}

}  // namespace game
