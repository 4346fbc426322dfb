/*
 * Writes a run's input as lines of text tagged with frame numbers, and feeds such a recording back
 * frame by frame. The recorder polls its inner backend and notes what changed; the player applies
 * the events stored under the frame its last BeginFrame named. A hash over the store and the
 * registered state parts gives both runs an end state to compare. The static Replay functions
 * reach the active recorder or player through file-level pointers, which are set on opening or
 * loading. A recorder must be opened before it receives frames, polls or notes, because opening
 * creates its state.
 */
#include "engine/app/replay.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include "engine/app/script.h"
#include "engine/core/app_identity.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/store/settings_store.h"

namespace engine {
namespace {

// The map is sorted by name, so the hash does not depend on the order in which parts were
// registered.
std::map<std::string, std::function<void(StateHasher&)>, std::less<>>& Parts() {
  static std::map<std::string, std::function<void(StateHasher&)>, std::less<>> parts;
  return parts;
}

std::vector<std::string>& KeptOutPrefixes() {
  static std::vector<std::string> prefixes;
  return prefixes;
}

// Neither pointer owns its object; the destructors clear them. The clock start is left behind
// after that, so ClockStart gives it out only while one of the two is set.
ReplayRecorder* g_recorder = nullptr;
ReplayPlayer* g_player = nullptr;
std::optional<std::int64_t> g_clockStart;

// Shortest text that reads back as the same float.
std::string FloatText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

}  // namespace

// ---- hashing ----

void StateHasher::Add(std::string_view text) {
  // Going through unsigned char gives bytes above 127 the same value whether or not the platform's
  // char is signed, which keeps hashes comparable between builds.
  for (unsigned char c : text) {
    h_ ^= c;
    h_ *= 1099511628211ull;
  }
  h_ ^= 0xff;  // a separator, so "ab"+"c" differs from "a"+"bc"
  h_ *= 1099511628211ull;
}

void StateHasher::Add(std::string_view name, double value) {
  char buf[64];
  // Rounding to five decimals makes tiny differences vanish: 1.000001 and 1.000004 both hash as
  // "1.00000".
  std::snprintf(buf, sizeof buf, "%.5f", value);
  Add(name);
  Add(buf);
}

// Adding a part under a name already in use replaces the earlier one.
void StateHash::Add(std::string name, std::function<void(StateHasher&)> part) { Parts()[std::move(name)] = std::move(part); }

std::string StateHash::Compute() {
  StateHasher h;
  h.Add("store");
  for (const SettingsStore::Entry& e : SettingsStore::Default().Entries()) {
    // The recording's header leaves out the same keys, so a value the replay was never given
    // cannot change the hash.
    if (Replay::KeptOut(e.key)) continue;
    h.Add(e.key);
    // The letter in front keeps the integer 5 apart from the text "5".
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

void Replay::Note(std::string_view channel, std::string_view text) {
  if (g_recorder) g_recorder->WriteNote(channel, text);
}

bool Replay::Recording() { return g_recorder != nullptr; }

void Replay::KeepOut(std::string prefix) { KeptOutPrefixes().push_back(std::move(prefix)); }

// substr stops at the key's end, so a key shorter than the prefix does not match. An empty prefix
// would match every key.
bool Replay::KeptOut(std::string_view key) {
  for (const std::string& p : KeptOutPrefixes())
    if (key.substr(0, p.size()) == p) return true;
  return false;
}


bool Replay::Playing() { return g_player != nullptr; }
std::optional<std::int64_t> Replay::ClockStart() { return g_recorder || g_player ? g_clockStart : std::nullopt; }

// ---- recording ----

struct ReplayRecorder::Impl {
  std::ofstream out;
  bool inMemory = false;
  std::string text;  // the recording, when it is kept in memory
  std::vector<std::function<void(std::string)>> snapshots;  // asked for during this frame
  // During a frame this is its number; after EndFrame it is the number of the next one.
  long long frame = 0;
  bool inFrame = false;
  std::uint64_t bytes = 0;
  int width = 0, height = 0;  // the size the game plays at, as last written

  void Line(const std::string& s) {
    if (inMemory) {
      text += s;
      text += '\n';
    } else {
      out << s << '\n';
    }
    bytes += s.size() + 1;
  }
  void Header(const ReplayStart& s);
};

bool Replay::RecordingInMemory() { return g_recorder && g_recorder->impl_ && g_recorder->impl_->inMemory; }

// The callback is not run here but from EndFrame, once the current frame's state is complete.
// False means no recording is kept in memory and `done` will not be called.
bool Replay::Snapshot(std::function<void(std::string text)> done) {
  if (!RecordingInMemory()) return false;
  g_recorder->impl_->snapshots.push_back(std::move(done));
  return true;
}

bool ReplayRecorder::Open(const std::string& file, const ReplayStart& s, std::string& error) {
  impl_ = std::make_unique<Impl>();
  // Binary mode keeps each line end a single byte on every platform, which is what the byte count
  // in Line assumes.
  impl_->out.open(file, std::ios::binary | std::ios::trunc);
  if (!impl_->out) {
    error = Str("cannot write the recording '", file, "' (does the folder exist and is it writable?)");
    return false;
  }
  // The header is written before g_recorder is set, so no note can get in ahead of it.
  impl_->Header(s);
  g_recorder = this;
  g_clockStart = s.clockStart;
  return true;
}

void ReplayRecorder::OpenInMemory(const ReplayStart& s) {
  impl_ = std::make_unique<Impl>();
  impl_->inMemory = true;
  impl_->Header(s);
  g_recorder = this;
  g_clockStart = s.clockStart;
}

void ReplayRecorder::Impl::Header(const ReplayStart& s) {
  Impl& m = *this;
  m.Line(Str(s.program, " replay ", s.version));
  m.Line(Str("seed ", s.seed));
  char ft[40];
  // Seventeen significant digits read back as exactly the same double, so the replay steps with
  // the same frame time.
  std::snprintf(ft, sizeof ft, "%.17g", s.frameTime);
  m.Line(Str("frame-time ", ft));
  m.Line(Str("size ", s.width, " ", s.height));
  // Poll compares the screen with this size and writes a new size line only when it differs.
  m.width = s.width;
  m.height = s.height;
  m.Line(Str("scene ", Script::Quote(s.scene)));
  for (const auto& [name, value] : s.options) m.Line(Str("option ", Script::Quote(name), " ", Script::Quote(value)));
  m.Line(Str("clock-start ", s.clockStart));
  for (const auto& v : s.store) {
    if (Replay::KeptOut(v.key)) continue;
    m.Line(v.isInt ? Str("store ", Script::Quote(v.key), " int ", v.intValue)
                   : Str("store ", Script::Quote(v.key), " text ", Script::Quote(v.text)));
  }
  m.Line("begin");
}

ReplayRecorder::ReplayRecorder() = default;

ReplayRecorder::~ReplayRecorder() {
  // A recorder opened later may have taken the pointer over, and must stay registered.
  if (g_recorder == this) g_recorder = nullptr;
}

void ReplayRecorder::BeginFrame(long long frame) {
  impl_->frame = frame;
  impl_->inFrame = true;
}

void ReplayRecorder::EndFrame() {
  // What is noted from here to the next frame (a script's command) runs before that frame.
  ++impl_->frame;
  // With frames counted from 0, after frame 9 the counter is 10: both the next frame's number and
  // the count of frames that the snapshot's end line gives.
  impl_->inFrame = false;
  if (impl_->snapshots.empty()) return;
  // A replay of this text runs the frames so far and ends on the state they left.
  const std::string text = Str(impl_->text, "end ", impl_->frame, " ", StateHash::Compute(), "\n");
  // The list is moved out before the calls, so a callback that asks for another snapshot adds to a
  // fresh list, served at the next EndFrame, rather than to the one being walked.
  auto asked = std::move(impl_->snapshots);
  impl_->snapshots.clear();
  for (auto& done : asked) done(text);
}

void ReplayRecorder::Poll(InputFrame& frame) {
  // Only what the backends below add is the run's input: the state carried from the last frame
  // (and whatever a backend above puts on top, such as a program's own scripted player) comes back by itself.
  const InputFrame before = frame;
  if (inner) inner->Poll(frame);
  Impl& m = *impl_;
  // A resting pointer writes nothing. A press or release is written even if the position did not
  // change, for example "12 p 100 250.5 d h" for a press in frame 12.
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
    // Each key gets at most one line per frame, and a press takes precedence. The last case is a
    // key that became held without a press being reported.
    if (frame.keysWentDown[k])
      m.Line(Str(m.frame, " key-down ", name));
    else if (before.keysHeld[k] && !frame.keysHeld[k])
      m.Line(Str(m.frame, " key-up ", name));
    else if (!before.keysHeld[k] && frame.keysHeld[k])
      m.Line(Str(m.frame, " key-held ", name));
  }
  // Text typed into a field: what this frame brought (the carried state holds none).
  if (!frame.typed.empty()) m.Line(Str(m.frame, " typed ", Script::Quote(frame.typed)));
  if (frame.backspaces > 0) m.Line(Str(m.frame, " backspace ", frame.backspaces));
  if (frame.typingCancelled) m.Line(Str(m.frame, " typing-cancel"));
  if (frame.quit) m.Line(Str(m.frame, " quit"));
  // A resize (the window's, the page's canvas, a resolution the game chose) lands before a
  // frame's input is read: from this frame on the pointer's pixels are of the new size.
  if (Screen::Width() != m.width || Screen::Height() != m.height) {
    m.width = Screen::Width();
    m.height = Screen::Height();
    m.Line(Str(m.frame, " size ", m.width, " ", m.height));
  }
}

void ReplayRecorder::SetTextInput(bool on) {
  if (inner) inner->SetTextInput(on);
}

void ReplayRecorder::WriteNote(std::string_view channel, std::string_view text) {
  Impl& m = *impl_;
  // A note made during frame 12 is tagged 13, and so is one made after that frame ended, since
  // EndFrame has already advanced the counter. The player applies both at the start of frame 13.
  m.Line(Str(m.inFrame ? m.frame + 1 : m.frame, " note ", channel, " ", Script::Quote(text)));
}

bool ReplayRecorder::Close(long long frames, const std::string& hash, std::string& error) {
  // Unregistering first means that later notes are dropped instead of landing after the end line.
  if (g_recorder == this) g_recorder = nullptr;
  Impl& m = *impl_;
  m.Line(Str("end ", frames, " ", hash));
  if (m.inMemory) return true;
  // Buffered text may not have reached the disk yet; the flush makes a failed write show in the
  // stream's state before it is tested.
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
  ReplayFile file;
  long long frame = 0;
};

ReplayPlayer::ReplayPlayer() : impl_(std::make_unique<Impl>()) {}

ReplayPlayer::~ReplayPlayer() {
  if (g_player == this) g_player = nullptr;
}

const ReplayStart& ReplayPlayer::Start() const { return impl_->file.start; }
long long ReplayPlayer::Frames() const { return impl_->file.frames; }
const std::string& ReplayPlayer::RecordedHash() const { return impl_->file.hash; }

std::unique_ptr<ReplayPlayer> ReplayPlayer::Load(const std::string& file, std::string& error) {
  std::optional<ReplayFile> read = ReplayFile::Load(file, error);
  if (!read) return nullptr;
  std::unique_ptr<ReplayPlayer> player(new ReplayPlayer());
  player->impl_->file = std::move(*read);
  // The pointer refers to the object itself, so it stays valid when the caller moves the
  // unique_ptr, until the player is destroyed.
  g_player = player.get();
  g_clockStart = player->impl_->file.start.clockStart;
  return player;
}

void ReplayPlayer::RestoreStore(SettingsStore& store) const {
  // One commit for the whole start, however many values it holds.
  SettingsStore::Transaction tx(store);
  // Only the recorded keys are written; others already in the store keep their values.
  for (const ReplayStart::StoredValue& v : impl_->file.start.store)
    v.isInt ? store.SetInt(v.key, v.intValue) : store.SetString(v.key, v.text);
}

void ReplayPlayer::BeginFrame(long long frame) {
  // The number is kept even when the frame has no events, because Poll looks up the same frame.
  // Notes are applied here, before that frame's input, in their stored order, and those for an
  // unknown channel are skipped.
  impl_->frame = frame;
  const auto it = impl_->file.events.find(frame);
  if (it == impl_->file.events.end()) return;
  for (const auto& [channel, text] : it->second.notes)
    if (const auto* apply = ReplayChannel(channel)) (*apply)(text);
}

void ReplayPlayer::Poll(InputFrame& frame) {
  if (window) {
    // The window is polled into a copy from which only quit is taken, so the real mouse and
    // keyboard cannot disturb the replay while closing the window still works.
    InputFrame own = frame;
    window->Poll(own);
    frame.quit = own.quit;
  }
  const auto it = impl_->file.events.find(impl_->frame);
  if (it == impl_->file.events.end()) return;
  const ReplayFrameEvents& e = it->second;
  // Without a pointer event the carried state stands, matching the recorder, which writes only
  // changes.
  if (e.pointer) {
    frame.pointer = e.pointer->p;
    frame.pointerWentDown = e.pointer->down;
    frame.pointerWentUp = e.pointer->up;
    frame.pointerHeld = e.pointer->held;
  }
  for (const auto& [key, change] : e.keys) {
    const auto k = static_cast<std::size_t>(key);
    // A positive change is a press and also holds the key, zero only holds it, and a negative one
    // releases it.
    if (change > 0) frame.keysWentDown[k] = true;
    frame.keysHeld[k] = change >= 0;
  }
  frame.typed += e.typed;
  frame.backspaces += e.backspaces;
  frame.typingCancelled = frame.typingCancelled || e.typingCancelled;
  // Quit is only ever raised here, so a frame without a recorded quit does not cancel the window's
  // own.
  if (e.quit) frame.quit = true;
  if (e.size) Screen::SetSize(e.size->first, e.size->second);
}

}  // namespace engine
