#include "server/replay_header.h"

#include <charconv>

namespace server {
namespace {

bool VersionChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '+' || c == '-';
}

bool Hex16(std::string_view s) {
  if (s.size() != 16) return false;
  for (const char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::optional<ReplayHeader> ReplayHeader::Read(std::string_view text, std::string& why) {
  ReplayHeader h;
  const std::size_t eol = text.find('\n');
  const std::string_view first = text.substr(0, eol);
  const std::size_t a = first.find(' ');
  const std::size_t b = a == std::string_view::npos ? a : first.find(' ', a + 1);
  if (b == std::string_view::npos || first.substr(a + 1, b - a - 1) != "replay" || a == 0) {
    why = "not a replay file: its first line is not \"PROGRAM replay VERSION\"";
    return std::nullopt;
  }
  h.program = std::string(first.substr(0, a));
  const std::string_view version = first.substr(b + 1);
  if (version.empty() || version.size() > 32) {
    why = "the replay's version is not 1 to 32 characters";
    return std::nullopt;
  }
  for (const char c : version)
    if (!VersionChar(c)) {
      why = "the replay's version holds a character other than letters, digits and .+-";
      return std::nullopt;
    }
  h.version = std::string(version);
  // The end line: the last line with something on it.
  std::string_view rest = text;
  while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.remove_suffix(1);
  const std::size_t start = rest.rfind('\n');
  const std::string_view last = start == std::string_view::npos ? rest : rest.substr(start + 1);
  if (eol == std::string_view::npos || start == std::string_view::npos || last.substr(0, 4) != "end ") {
    why = "the replay is cut short: it has no end line";
    return std::nullopt;
  }
  const std::string_view tail = last.substr(4);
  const std::size_t sp = tail.find(' ');
  if (sp == std::string_view::npos || !Hex16(tail.substr(sp + 1))) {
    why = "the replay's end line is not \"end FRAMES HASH\"";
    return std::nullopt;
  }
  const std::string_view frames = tail.substr(0, sp);
  const auto [p, ec] = std::from_chars(frames.data(), frames.data() + frames.size(), h.frames);
  if (ec != std::errc() || p != frames.data() + frames.size() || h.frames < 0) {
    why = "the replay's end line is not \"end FRAMES HASH\"";
    return std::nullopt;
  }
  h.hash = std::string(tail.substr(sp + 1));
  return h;
}

}  // namespace server
