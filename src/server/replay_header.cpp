/*
 * Checks the outer frame of a replay and pulls out the few facts the server needs, without
 * interpreting its other lines. Read takes the first line, then the last line that is not blank,
 * and only then lets ReadNotes scan the whole text for note lines. Note splits such a line and
 * Unquote decodes its text. A bad frame or bad player note refuses the replay with a reason, while
 * a ghost note that does not read is passed over.
 */
#include "server/replay_header.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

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

// A word in double quotes as the game writes it (\" \\ \n escaped); nullopt for any other.
std::optional<std::string> Unquote(std::string_view w) {
  // The size test stops a lone quote from serving as both the opening and the closing one.
  if (w.size() < 2 || w.front() != '"' || w.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < w.size(); ++i) {
    char c = w[i];
    if (c == '\\') {
      // An escape needs a character before the closing quote; without this test a backslash just
      // before that quote would consume it.
      if (i + 2 >= w.size()) return std::nullopt;
      c = w[++i];
      if (c == 'n') c = '\n';
      else if (c != '"' && c != '\\') return std::nullopt;
    } else if (c == '"') {
      return std::nullopt;
    }
    out += c;
  }
  return out;
}

// "FRAME note CHANNEL TEXT": the channel and the unquoted text of a note line, else nullopt.
std::optional<std::pair<std::string_view, std::string>> Note(std::string_view line) {
  const std::size_t a = line.find(' ');
  // For 12 note player "7", a is 2 and the five characters after it are "note ", so rest starts at
  // index 8, on the channel.
  if (a == std::string_view::npos || a == 0 || line.substr(0, a).find_first_not_of("0123456789") != std::string_view::npos ||
      line.substr(a + 1, 5) != "note ")
    return std::nullopt;
  const std::string_view rest = line.substr(a + 6);
  const std::size_t b = rest.find(' ');
  if (b == std::string_view::npos) return std::nullopt;
  auto text = Unquote(rest.substr(b + 1));
  if (!text) return std::nullopt;
  // The channel is a view into the caller's text, while the unquoted body is an owned copy.
  return std::pair{rest.substr(0, b), std::move(*text)};
}

// The notes the server checks: who played, and each ghost met.
bool ReadNotes(std::string_view text, ReplayHeader& h, std::string& why) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t eol = text.find('\n', at);
    if (eol == std::string_view::npos) eol = text.size();
    const std::string_view line = text.substr(at, eol - at);
    // May step one past the end when the last line has no newline, which simply ends the loop.
    at = eol + 1;
    const auto note = Note(line);
    if (!note) continue;
    const auto& [channel, body] = *note;
    if (channel == "player") {
      std::int64_t id = 0;
      const auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), id);
      // The whole body must be one positive number. Repeating the same id is accepted; a second,
      // different id is refused. Since 0 stands for no player yet, it cannot be an id.
      if (ec != std::errc() || p != body.data() + body.size() || id <= 0 || (h.player && h.player != id)) {
        why = "the replay's \"player\" notes are not one player's id";
        return false;
      }
      h.player = id;
    } else if (channel == "ghost") {
      // "VENUE JSON", the JSON the server answered.
      const std::size_t space = body.find(' ');
      if (space == std::string::npos) continue;
      // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object
      // test below.
      const auto j = nlohmann::json::parse(std::string_view(body).substr(space + 1), nullptr, false);
      if (!j.is_object() || !j.contains("ghost") || !j["ghost"].is_object()) continue;
      const auto& g = j["ghost"];
      if (!g.contains("id") || !g["id"].is_number_integer()) continue;
      NotedGhost n;
      n.venue = std::atoi(body.substr(0, space).c_str());
      n.id = g["id"].get<std::int64_t>();
      // This is the library's own serialisation, not the recorded spelling, so spacing may differ
      // from the note; a missing "shots" becomes the text null.
      n.shots = g.contains("shots") ? g["shots"].dump() : "null";
      h.ghosts.push_back(std::move(n));
    }
  }
  return true;
}

}  // namespace

std::optional<ReplayHeader> ReplayHeader::Read(std::string_view text, std::string& why) {
  ReplayHeader h;
  const std::size_t eol = text.find('\n');
  const std::string_view first = text.substr(0, eol);
  const std::size_t a = first.find(' ');
  // A missing first space carries npos into b, so one test on b covers both spaces. In "game
  // replay 1.2", a is 4 and b is 11, leaving "1.2" as the version.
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
  // Spaces and carriage returns fail here too, so extra words or a CRLF ending on the first line
  // refuse the replay.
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
  // The end line must be separate from the first line, so a file of a single line is refused even
  // when that line is well formed.
  if (eol == std::string_view::npos || start == std::string_view::npos || last.substr(0, 4) != "end ") {
    why = "the replay is cut short: it has no end line";
    return std::nullopt;
  }
  const std::string_view tail = last.substr(4);
  const std::size_t sp = tail.find(' ');
  // Everything after the first space must be the hash, so an extra word on the end line fails the
  // length or digit test.
  if (sp == std::string_view::npos || !Hex16(tail.substr(sp + 1))) {
    why = "the replay's end line is not \"end FRAMES HASH\"";
    return std::nullopt;
  }
  const std::string_view frames = tail.substr(0, sp);
  const auto [p, ec] = std::from_chars(frames.data(), frames.data() + frames.size(), h.frames);
  // from_chars stops at the first non-digit, so the end pointer is compared to refuse text such as
  // "12x".
  if (ec != std::errc() || p != frames.data() + frames.size() || h.frames < 0) {
    why = "the replay's end line is not \"end FRAMES HASH\"";
    return std::nullopt;
  }
  h.hash = std::string(tail.substr(sp + 1));
  if (!ReadNotes(text, h, why)) return std::nullopt;
  return h;
}

}  // namespace server
