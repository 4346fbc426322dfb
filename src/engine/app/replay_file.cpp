/*
 * Turns the text of a recording into a start state and a map from frame number to that frame's
 * events, or into an error that says where reading stopped. Load reads the file and hands its text
 * to Parse, which takes the program line first, then header lines up to begin, then events up to
 * the end line. Notes are checked against a shared table of channels while reading, and
 * ReplayChannel later hands out the function that delivers them. So a channel has to be added
 * before a text that uses it is parsed.
 */
#include "engine/app/replay_file.h"

#include <charconv>
#include <cmath>
#include <unordered_set>

#include "engine/app/replay.h"
#include "engine/app/script.h"
#include "engine/core/app_identity.h"
#include "engine/core/log.h"
#include "engine/core/regular_file.h"

namespace engine {
namespace {

struct Channel {
  std::function<void(const std::string&)> apply;
  std::function<std::string(const std::string&)> check;
};

// Function-local so that AddChannel can run during static initialisation, whatever order the
// program's files start in. std::less<> lets find take a string_view without building a string.
std::map<std::string, Channel, std::less<>>& Channels() {
  static std::map<std::string, Channel, std::less<>> channels;
  return channels;
}

// A whole number of type T from lo to hi, its digits alone (a '-' for a signed type): no '+',
// no spaces, no fraction, nothing after it.
template <class T>
bool ParseWhole(std::string_view w, T lo, T hi, T& out) {
  T v{};
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  // A value too large for T comes back as an error in ec, not wrapped: 4294967296 is refused as a
  // seed. A trailing character, as in 12x, leaves end short of the text. On failure out keeps its
  // old value.
  if (w.empty() || ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool ParseFrame(std::string_view w, long long& out) { return ParseWhole<long long>(w, 0, ReplayFile::kMaxFrames, out); }

constexpr double kMaxPointer = 1e6;

}  // namespace

void Replay::AddChannel(std::string name, std::function<void(const std::string&)> apply,
                        std::function<std::string(const std::string&)> check) {
  // Adding a name a second time replaces both of its functions.
  Channels()[std::move(name)] = {std::move(apply), std::move(check)};
}

const std::function<void(const std::string&)>* ReplayChannel(std::string_view name) {
  const auto it = Channels().find(name);
  // The pointer leads into a map node, which stays put when other channels are added later.
  return it == Channels().end() ? nullptr : &it->second.apply;
}

std::optional<ReplayFile> ReplayFile::Load(const std::string& file, std::string& error) {
  std::string why;
  const std::optional<std::string> text = ReadRegularFile(file, kMaxBytes, why);
  if (!text) {
    error = Str(file, ": cannot be read as a replay: ", why);
    return std::nullopt;
  }
  return Parse(*text, file, error);
}

std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::string_view name, std::string& error) {
  ReplayFile m;
  ReplayStart& s = m.start;
  int lineNo = 0;
  bool begun = false, ended = false;
  long long lastFrame = 0;
  std::unordered_set<std::string> storedKeys;
  // Captures lineNo by reference, so the message names the line being read at the moment of the
  // call.
  const auto bad = [&](const std::string& why) -> std::optional<ReplayFile> {
    error = Str(name, ":", lineNo, ": ", why);
    return std::nullopt;
  };
  std::vector<std::string> w;
  std::vector<std::size_t> starts;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    const bool lastLineOpen = nl == std::string_view::npos;  // no newline: the file was cut there
    if (lastLineOpen) nl = text.size();
    const std::string_view line = text.substr(pos, nl - pos);
    // For a last line without a newline this steps past the end of the text and stops the loop; a
    // final newline starts no extra empty line.
    pos = nl + 1;
    ++lineNo;
    if (ended) return bad("text after the end line");
    std::size_t end = 0;
    std::string why;
    if (!Script::SplitWords(line, w, starts, end, why)) return bad(why);
    // Checked before the header is read, so a recording of another version is refused for its
    // version and not for some line this one cannot read.
    if (lineNo == 1) {
      if (w.size() != 3 || w[1] != "replay") return bad("not a replay file (its first line names no program and version)");
      s.program = w[0];
      s.version = w[2];
      const AppIdentity& id = AppIdentity::Get();
      if (s.program != id.program || s.version != id.version)
        return bad(Str("recorded by ", s.program, " ", s.version, "; this is ", id.program, " ", id.version,
                       ", and a replay only plays on the version that recorded it"));
      continue;
    }
    if (w.empty()) return bad("an empty line");
    // Header lines may come in any order, and one left out keeps its default from ReplayStart,
    // such as seed 1. A repeated seed or size replaces the earlier one, while options add up.
    if (!begun) {
      const std::string& what = w[0];
      if (what == "seed" && w.size() == 2) {
        if (!ParseWhole<std::uint32_t>(w[1], 0, UINT32_MAX, s.seed))
          return bad(Str("'", line, "' does not read: a seed from 0 to ", UINT32_MAX, " expected"));
      } else if (what == "frame-time" && w.size() == 2) {
        if (!ParseScriptNumber(w[1], s.frameTime) || s.frameTime <= 0 || s.frameTime > 0.1)
          return bad(Str("'", line, "' does not read: a frame time above 0 and at most 0.1 seconds expected"));
      } else if (what == "size" && w.size() == 3) {
        if (!ParseWhole(w[1], 1, kMaxSize, s.width) || !ParseWhole(w[2], 1, kMaxSize, s.height))
          return bad(Str("'", line, "' does not read: a size from 1 to ", kMaxSize, " each way expected"));
      } else if (what == "scene" && w.size() == 2) {
        s.scene = w[1];
      } else if (what == "option" && w.size() == 3) {
        s.options.emplace_back(w[1], w[2]);
      } else if (what == "clock-start" && w.size() == 2) {
        if (!ParseWhole<std::int64_t>(w[1], 0, kMaxClockStart, s.clockStart))
          return bad(Str("'", line, "' does not read: whole seconds from 0 to ", kMaxClockStart, " expected"));
      } else if (what == "store" && w.size() == 4 && (w[2] == "int" || w[2] == "text")) {
        ReplayStart::StoredValue v{w[1], w[2] == "int"};
        if (v.isInt) {
          if (!ParseWhole(w[3], INT32_MIN, INT32_MAX, v.intValue)) return bad("a stored int expected");
        } else {
          v.text = w[3];
        }
        // The key is copied into the set before v is moved away below.
        if (!storedKeys.insert(v.key).second) return bad(Str("the key '", v.key, "' is stored twice"));
        s.store.push_back(std::move(v));
      } else if (what == "begin" && w.size() == 1) {
        begun = true;
      } else {
        return bad(Str("'", line, "' does not read as a line of the replay's header"));
      }
      continue;
    }
    if (w[0] == "end") {
      // The frame count may equal the last event's frame: after frames 0 to 3599 a late note
      // carries frame 3600, and the end line says 3600 too. An end line without its newline is
      // refused even if its fields read well.
      if (w.size() != 3 || !ParseFrame(w[1], m.frames) || m.frames < lastFrame || w[2].size() != 16 ||
          w[2].find_first_not_of("0123456789abcdef") != std::string::npos || lastLineOpen)
        return bad(Str("the end line is cut short or damaged (frames from ", lastFrame, " to ", kMaxFrames,
                       " and a 16-digit hash expected)"));
      m.hash = w[2];
      ended = true;
      continue;
    }
    long long frame = 0;
    // Equal numbers are allowed because one frame may have several lines. The size test guards the
    // reads of w[1] below.
    if (!ParseFrame(w[0], frame) || frame < lastFrame || w.size() < 2)
      return bad(Str("'", line, "' does not read as an event (a frame from 0 to ", kMaxFrames,
                     ", and frame numbers only grow)"));
    lastFrame = frame;
    // Makes the entry at the frame's first line and finds it again for later ones: the lines "60
    // typed" and "60 size" both fill events[60].
    ReplayFrameEvents& e = m.events[frame];
    if (w[1] == "p" && w.size() >= 4) {
      ReplayFrameEvents::Pointer p;
      double x = 0, y = 0;
      if (!ParseScriptNumber(w[2], x) || !ParseScriptNumber(w[3], y) || std::abs(x) > kMaxPointer ||
          std::abs(y) > kMaxPointer)
        return bad(Str("a pointer position expected (pixels from ", -kMaxPointer, " to ", kMaxPointer, ")"));
      p.p = Vector2(static_cast<float>(x), static_cast<float>(y));
      for (std::size_t i = 4; i < w.size(); ++i) {
        if (w[i] == "d") p.down = true;
        else if (w[i] == "u") p.up = true;
        else if (w[i] == "h") p.held = true;
        else return bad(Str("'", w[i], "' is no pointer flag (d, u, h)"));
      }
      e.pointer = p;
    } else if ((w[1] == "key-down" || w[1] == "key-up" || w[1] == "key-held") && w.size() == 3) {
      const std::optional<Key> k = ScriptKey(w[2]);
      if (!k) return bad(Str("no key named '", w[2], "'"));
      e.keys.emplace_back(*k, w[1] == "key-down" ? 1 : w[1] == "key-up" ? -1 : 0);
    } else if (w[1] == "quit" && w.size() == 2) {
      e.quit = true;
    } else if (w[1] == "typed" && w.size() == 3) {
      if (w[2].empty() || w[2].size() > 4096) return bad("typed text is 1 to 4096 bytes");
      // Several typed lines in a frame join in file order; the 4096 bytes bound one line, not the
      // sum.
      e.typed += w[2];
    } else if (w[1] == "backspace" && w.size() == 3) {
      int n = 0;
      if (!ParseWhole(w[2], 1, 1000, n)) return bad("backspaces are a whole number from 1 to 1000");
      e.backspaces += n;
    } else if (w[1] == "typing-cancel" && w.size() == 2) {
      e.typingCancelled = true;
    } else if (w[1] == "size" && w.size() == 4) {
      int width = 0, height = 0;
      if (!ParseWhole(w[2], 1, kMaxSize, width) || !ParseWhole(w[3], 1, kMaxSize, height))
        return bad(Str("'", line, "' does not read: a size from 1 to ", kMaxSize, " each way expected"));
      e.size.emplace(width, height);
    } else if (w[1] == "note" && w.size() == 4) {
      const auto channel = Channels().find(w[2]);
      // Refused while reading, since a replay would have no function to deliver the event with.
      if (channel == Channels().end()) return bad(Str("an event of kind '", w[2], "', which this program does not know"));
      if (channel->second.check)
        if (const std::string wrong = channel->second.check(w[3]); !wrong.empty())
          return bad(Str("a '", w[2], "' event that does not read: ", wrong));
      e.notes.emplace_back(w[2], w[3]);
    } else {
      return bad(Str("'", line, "' does not read as an event"));
    }
  }
  if (lineNo == 0) {
    error = Str(name, " is empty: not a replay");
    return std::nullopt;
  }
  if (!ended) {
    error = Str(name, " is cut short after line ", lineNo, ": it has no end line (the recording did not finish)");
    return std::nullopt;
  }
  return m;
}

}  // namespace engine
