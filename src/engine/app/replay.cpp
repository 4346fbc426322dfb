#include "engine/app/replay.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/app/script.h"
#include "engine/core/app_identity.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"

namespace engine {
namespace {

std::map<std::string, std::function<void(StateHasher&)>, std::less<>>& Parts() {
  static std::map<std::string, std::function<void(StateHasher&)>, std::less<>> parts;
  return parts;
}
std::map<std::string, std::function<void(const std::string&)>, std::less<>>& Channels() {
  static std::map<std::string, std::function<void(const std::string&)>, std::less<>> channels;
  return channels;
}

ReplayRecorder* g_recorder = nullptr;
ReplayPlayer* g_player = nullptr;
std::optional<std::int64_t> g_clockStart;

// Shortest text that reads back as the same float.
std::string FloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

bool ParseInt64(const std::string& w, long long& out) {
  double d = 0;
  if (!ParseScriptNumber(w, d) || d != static_cast<double>(static_cast<long long>(d))) return false;
  out = static_cast<long long>(d);
  return true;
}

struct PointerEvent {
  Vector2 p{0};
  bool down = false, up = false, held = false;
};

struct FrameEvents {
  std::optional<PointerEvent> pointer;
  std::vector<std::pair<Key, int>> keys;  // +1 down, -1 up, 0 held
  bool quit = false;
  std::vector<std::pair<std::string, std::string>> notes;
};

}  // namespace

// ---- hashing ----

void StateHasher::Add(std::string_view text) {
  for (unsigned char c : text) {
    h_ ^= c;
    h_ *= 1099511628211ull;
  }
  h_ ^= 0xff;  // a separator, so "ab"+"c" differs from "a"+"bc"
  h_ *= 1099511628211ull;
}

void StateHasher::Add(std::string_view name, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.5f", value);
  Add(name);
  Add(buf);
}

void StateHash::Add(std::string name, std::function<void(StateHasher&)> part) { Parts()[std::move(name)] = std::move(part); }

std::string StateHash::Compute() {
  StateHasher h;
  h.Add("store");
  for (const SettingsStore::Entry& e : SettingsStore::Default().Entries()) {
    h.Add(e.key);
    h.Add(e.isInt ? Str("i", e.intValue) : Str("s", e.text));
  }
  for (const auto& [name, part] : Parts()) {
    h.Add(name);
    part(h);
  }
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, h.Value());
  return buf;
}

// ---- Replay ----

void Replay::AddChannel(std::string name, std::function<void(const std::string&)> apply) {
  Channels()[std::move(name)] = std::move(apply);
}

void Replay::Note(std::string_view channel, std::string_view text) {
  if (g_recorder) g_recorder->WriteNote(channel, text);
}

bool Replay::Recording() { return g_recorder != nullptr; }
bool Replay::Playing() { return g_player != nullptr; }
std::optional<std::int64_t> Replay::ClockStart() { return g_recorder || g_player ? g_clockStart : std::nullopt; }

// ---- recording ----

struct ReplayRecorder::Impl {
  std::ofstream out;
  long long frame = 0;
  bool inFrame = false;
  std::uint64_t bytes = 0;

  void Line(const std::string& s) {
    out << s << '\n';
    bytes += s.size() + 1;
  }
};

bool ReplayRecorder::Open(const std::string& file, const ReplayStart& s, std::string& error) {
  impl_ = std::make_unique<Impl>();
  impl_->out.open(file, std::ios::binary | std::ios::trunc);
  if (!impl_->out) {
    error = Str("cannot write the recording '", file, "' (does the folder exist and is it writable?)");
    return false;
  }
  Impl& m = *impl_;
  m.Line(Str(s.program, " replay ", s.version));
  m.Line(Str("seed ", s.seed));
  char ft[40];
  std::snprintf(ft, sizeof ft, "%.17g", s.frameTime);
  m.Line(Str("frame-time ", ft));
  m.Line(Str("size ", s.width, " ", s.height));
  m.Line(Str("scene ", Script::Quote(s.scene)));
  for (const auto& [name, value] : s.options) m.Line(Str("option ", Script::Quote(name), " ", Script::Quote(value)));
  m.Line(Str("clock-start ", s.clockStart));
  for (const auto& v : s.store)
    m.Line(v.isInt ? Str("store ", Script::Quote(v.key), " int ", v.intValue)
                   : Str("store ", Script::Quote(v.key), " text ", Script::Quote(v.text)));
  m.Line("begin");
  g_recorder = this;
  g_clockStart = s.clockStart;
  return true;
}

ReplayRecorder::ReplayRecorder() = default;

ReplayRecorder::~ReplayRecorder() {
  if (g_recorder == this) g_recorder = nullptr;
}

void ReplayRecorder::BeginFrame(long long frame) {
  impl_->frame = frame;
  impl_->inFrame = true;
}

void ReplayRecorder::EndFrame() { impl_->inFrame = false; }

void ReplayRecorder::Poll(InputFrame& frame) {
  // Only what the backends below add is the run's input: the state carried from the last frame
  // (and whatever a backend above puts on top, such as a program's own scripted player) comes back by itself.
  const InputFrame before = frame;
  if (inner) inner->Poll(frame);
  Impl& m = *impl_;
  if (frame.pointer != before.pointer || frame.pointerWentDown || frame.pointerWentUp ||
      frame.pointerHeld != before.pointerHeld) {
    std::string line = Str(m.frame, " p ", FloatText(frame.pointer.x), " ", FloatText(frame.pointer.y));
    if (frame.pointerWentDown) line += " d";
    if (frame.pointerWentUp) line += " u";
    if (frame.pointerHeld) line += " h";
    m.Line(line);
  }
  for (std::size_t k = 0; k < frame.keysHeld.size(); ++k) {
    const char* name = ScriptKeyName(static_cast<Key>(k));
    if (frame.keysWentDown[k])
      m.Line(Str(m.frame, " key-down ", name));
    else if (before.keysHeld[k] && !frame.keysHeld[k])
      m.Line(Str(m.frame, " key-up ", name));
    else if (!before.keysHeld[k] && frame.keysHeld[k])
      m.Line(Str(m.frame, " key-held ", name));
  }
  if (frame.quit) m.Line(Str(m.frame, " quit"));
}

void ReplayRecorder::WriteNote(std::string_view channel, std::string_view text) {
  Impl& m = *impl_;
  m.Line(Str(m.inFrame ? m.frame + 1 : m.frame, " note ", channel, " ", Script::Quote(text)));
}

bool ReplayRecorder::Close(long long frames, const std::string& hash, std::string& error) {
  if (g_recorder == this) g_recorder = nullptr;
  Impl& m = *impl_;
  m.Line(Str("end ", frames, " ", hash));
  m.out.flush();
  if (!m.out) {
    error = "the disk refused part of the recording";
    return false;
  }
  m.out.close();
  return true;
}

std::uint64_t ReplayRecorder::Bytes() const { return impl_ ? impl_->bytes : 0; }

// ---- playing back ----

struct ReplayPlayer::Impl {
  ReplayStart start;
  long long frames = 0;
  std::string hash;
  std::map<long long, FrameEvents> events;
  long long frame = 0;
};

ReplayPlayer::ReplayPlayer() : impl_(std::make_unique<Impl>()) {}

ReplayPlayer::~ReplayPlayer() {
  if (g_player == this) g_player = nullptr;
}

const ReplayStart& ReplayPlayer::Start() const { return impl_->start; }
long long ReplayPlayer::Frames() const { return impl_->frames; }
const std::string& ReplayPlayer::RecordedHash() const { return impl_->hash; }

std::unique_ptr<ReplayPlayer> ReplayPlayer::Load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = Str("cannot read the replay '", file, "'");
    return nullptr;
  }
  std::unique_ptr<ReplayPlayer> player(new ReplayPlayer());
  Impl& m = *player->impl_;
  ReplayStart& s = m.start;
  std::string line;
  int lineNo = 0;
  bool begun = false, ended = false;
  long long lastFrame = 0;
  const auto bad = [&](const std::string& why) {
    error = Str(file, ":", lineNo, ": ", why);
    return nullptr;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (ended) return bad("text after the end line");
    std::vector<std::string> w;
    std::vector<std::size_t> starts;
    std::size_t end = 0;
    std::string why;
    if (!Script::SplitWords(line, w, starts, end, why)) return bad(why);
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
    if (!begun) {
      long long n = 0;
      if (w[0] == "seed" && w.size() == 2 && ParseInt64(w[1], n) && n >= 0 && n <= 0xffffffffll) {
        s.seed = static_cast<std::uint32_t>(n);
      } else if (w[0] == "frame-time" && w.size() == 2 && ParseScriptNumber(w[1], s.frameTime) && s.frameTime > 0 &&
                 s.frameTime <= 0.1) {
      } else if (w[0] == "size" && w.size() == 3 && ParseInt64(w[1], n) && n >= 64 && n <= 8192) {
        s.width = static_cast<int>(n);
        if (!ParseInt64(w[2], n) || n < 64 || n > 8192) return bad("a size from 64 to 8192 expected");
        s.height = static_cast<int>(n);
      } else if (w[0] == "scene" && w.size() == 2) {
        s.scene = w[1];
      } else if (w[0] == "option" && w.size() == 3) {
        s.options.emplace_back(w[1], w[2]);
      } else if (w[0] == "clock-start" && w.size() == 2 && ParseInt64(w[1], n)) {
        s.clockStart = n;
      } else if (w[0] == "store" && w.size() == 4 && (w[2] == "int" || w[2] == "text")) {
        ReplayStart::StoredValue v{w[1], w[2] == "int"};
        if (v.isInt) {
          if (!ParseInt64(w[3], n) || n < INT32_MIN || n > INT32_MAX) return bad("a stored int expected");
          v.intValue = static_cast<int>(n);
        } else {
          v.text = w[3];
        }
        s.store.push_back(std::move(v));
      } else if (w[0] == "begin" && w.size() == 1) {
        begun = true;
      } else {
        return bad(Str("'", line, "' does not read as a line of the replay's header"));
      }
      continue;
    }
    if (w[0] == "end") {
      if (w.size() != 3 || !ParseInt64(w[1], m.frames) || m.frames < 0 || m.frames < lastFrame || w[2].size() != 16 ||
          w[2].find_first_not_of("0123456789abcdef") != std::string::npos || in.eof())
        return bad("the end line is cut short or damaged (frames and a 16-digit hash expected)");
      m.hash = w[2];
      ended = true;
      continue;
    }
    long long frame = 0;
    if (!ParseInt64(w[0], frame) || frame < lastFrame || w.size() < 2)
      return bad(Str("'", line, "' does not read as an event (frame numbers only grow)"));
    lastFrame = frame;
    FrameEvents& e = m.events[frame];
    if (w[1] == "p" && w.size() >= 4) {
      PointerEvent p;
      double x = 0, y = 0;
      if (!ParseScriptNumber(w[2], x) || !ParseScriptNumber(w[3], y)) return bad("a pointer position expected");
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
    } else if (w[1] == "note" && w.size() == 4) {
      if (!Channels().count(w[2])) return bad(Str("an event of kind '", w[2], "', which this program does not know"));
      e.notes.emplace_back(w[2], w[3]);
    } else {
      return bad(Str("'", line, "' does not read as an event"));
    }
  }
  if (lineNo == 0) {
    error = Str(file, " is empty: not a replay");
    return nullptr;
  }
  if (!ended) {
    error = Str(file, " is cut short after line ", lineNo, ": it has no end line (the recording did not finish)");
    return nullptr;
  }
  g_player = player.get();
  g_clockStart = s.clockStart;
  return player;
}

void ReplayPlayer::BeginFrame(long long frame) {
  impl_->frame = frame;
  const auto it = impl_->events.find(frame);
  if (it == impl_->events.end()) return;
  for (const auto& [channel, text] : it->second.notes) Channels()[channel](text);
}

void ReplayPlayer::Poll(InputFrame& frame) {
  if (window) {
    InputFrame own = frame;
    window->Poll(own);
    frame.quit = own.quit;
  }
  const auto it = impl_->events.find(impl_->frame);
  if (it == impl_->events.end()) return;
  const FrameEvents& e = it->second;
  if (e.pointer) {
    frame.pointer = e.pointer->p;
    frame.pointerWentDown = e.pointer->down;
    frame.pointerWentUp = e.pointer->up;
    frame.pointerHeld = e.pointer->held;
  }
  for (const auto& [key, change] : e.keys) {
    const auto k = static_cast<std::size_t>(key);
    if (change > 0) frame.keysWentDown[k] = true;
    frame.keysHeld[k] = change >= 0;
  }
  if (e.quit) frame.quit = true;
}

}  // namespace engine
