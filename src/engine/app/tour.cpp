#include "engine/app/tour.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "engine/app/ui_dump.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_driver.h"

namespace engine {
namespace {

// How long one step of a way back may take to show the screen it showed before (a load).
constexpr double kRouteStepSeconds = 10;
// How long a screen with nothing to tap (a loading screen) is given to turn into one.
constexpr double kTransientSeconds = 10;
// The frames drawn before a screen's picture is taken.
constexpr double kDrawnSeconds = 0.1;
// A screen a wait found must hold this long: a label that flashes up is no screen.
constexpr double kStableSeconds = 0.5;
// While time passes (a wait, a way back, a game) the screen is read every this many frames: a
// reading walks every widget, and a game's frames are otherwise cheap undrawn.
constexpr long long kLookFrames = 4;

std::function<bool(ScriptRunner&, bool)>& IdleStep() {
  static std::function<bool(ScriptRunner&, bool)> step;
  return step;
}

struct WayIn {
  std::string name;
  std::vector<std::vector<std::string>> steps;  // the words of each line
};

std::vector<WayIn>& WaysIn() {
  static std::vector<WayIn> ways;
  return ways;
}

// "shown" when the object at `path` and all its parents are active.
bool Shown(const std::string& path) {
  const Object* o = ui::UiDriver::Find(path);
  if (!o) return false;
  for (const Object* a = o; a; a = a->Parent())
    if (!a->ActiveSelf()) return false;
  return true;
}

std::string ActiveSceneName() {
  Scene* s = SceneManager::Get().ActiveScene();
  return s ? s->Name() : std::string();
}

// The shown layers of every canvas: its top-level objects, its panels (an Animator), its modal
// layers (a picture taking the pointer over the whole canvas) and the on toggle of each group.
std::vector<std::string> Layers() {
  std::vector<std::string> out;
  render::Rect canvas{};
  for (const UiWidget& w : UiDump::Widgets()) {
    Object* o = w.object;
    const ui::RectTransform* rect = ui::RectTransform::Of(o);
    if (w.depth == 0) {
      if (rect) canvas = rect->ScreenRect();
      out.push_back(w.path);
      continue;
    }
    bool covers = false;
    if (const auto* image = o->GetComponent<ui::Image>(); image && image->Enabled() && image->RaycastTarget() && rect) {
      const render::Rect r = rect->ScreenRect();
      // The whole width and most of the height: a page may leave a bar in sight above it.
      covers = canvas.w > 0 && r.x <= canvas.x + 1 && r.x + r.w >= canvas.x + canvas.w - 1 && r.h >= 0.8f * canvas.h;
    }
    if (covers) {
      // What was drawn before it is under it, but for the canvases and its own ancestors.
      std::erase_if(out, [&w](const std::string& p) {
        return p.find('/') != std::string::npos && w.path.compare(0, p.size() + 1, p + "/") != 0;
      });
    }
    bool layer = covers || w.depth == 1 || o->GetComponent<ui::Animator>();
    if (!layer)
      if (const auto* toggle = o->GetComponent<ui::Toggle>()) layer = toggle->IsOn() && toggle->Group();
    if (layer) out.push_back(w.path);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<std::string> Controls() {
  std::vector<std::string> out;
  for (const UiWidget& w : UiDump::Widgets())
    if (w.tappable) out.push_back(w.path);
  return out;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool LooksLikeAWayBack(const std::string& path) {
  // Only the last part of the path counts: Canvas/Shop/CloseBtn is tested as "closebtn". Without a
  // slash, rfind gives npos, and adding 1 wraps to 0, so the whole path is taken.
  const std::string name = Lower(path.substr(path.rfind('/') + 1));
  for (const char* word : {"close", "back", "cancel", "return", "home", "exit"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

std::string FileSafe(const std::string& s) {
  std::string out;
  // The plus sign is kept because NameFor joins several new widgets with it.
  for (char c : s) out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '+' ? c : '_';
  return out.empty() ? "screen" : out;
}

std::string HtmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

struct ScreenTour::Impl {
  /// One step of the way to a screen: a tap, or (no tap) a wait until the screen changed; then
  /// the screen it showed and its scene.
  struct Step {
    std::string tap, key, scene;
  };
  struct Screen {
    std::string key, name, scene, file;
    std::vector<Step> route;  // from the first screen
    std::vector<std::string> controls;
    std::vector<std::string> layers;
    std::size_t next = 0;
    bool waited = false;
  };
  enum class Phase { WaitFirst, Explore, AfterTap, Waiting, Navigate, Replay, WayIn };

  std::string folder;
  std::vector<Screen> screens;
  std::map<std::string, std::size_t> byKey;
  std::map<std::string, std::vector<std::string>> sceneBase;  // the first screen's layers, per scene
  std::set<std::string> files;
  std::string firstScene;
  Phase phase = Phase::WaitFirst;
  // The screens being explored, depth first: a screen found is explored at once, while the
  // program is on it, and its finder's next control after it.
  std::vector<std::size_t> stack;
  std::size_t cursor = 0;
  std::string tapped;
  int steps = 0;
  long long waitedFrames = 0;
  long long transientFrames = 0;
  bool firstSeen = false;
  // A wait on a screen: its frames so far, the other screen showing and for how long.
  long long waitFrames = 0;
  std::string candidate;
  long long stableFrames = 0;
  // The way back to a screen: 0 the rest of its way from a screen on it, 1 the controls that look
  // like a way back, 2 its scene again and the steps from its entry, 3 the first scene and every
  // step, 4 none left.
  int navStage = 0;
  std::set<std::string> triedBack;
  std::vector<Step> replay;
  std::size_t replayAt = 0;
  bool replayTapped = false;
  long long replayFrames = 0;
  // The way in under way, its step and the frames that step has waited so far; whether the
  // program is asked to play to win.
  std::size_t way = 0;
  std::size_t wayAt = 0;
  long long wayFrames = 0;
  long long waySettle = 0;
  long long wayDialogFrames = 0;  // frames a dialog in the way has stood
  bool wayDrawn = false;          // the frames before a way in's tap drawn
  long long wayTicks = 0;  // frames a tap's effects are still given before the next step
  bool win = false;
  bool wayStarted = false;

  /// A screen never seen that has held still for a moment while a way in ran: found, with the
  /// way in as its route, and not explored. One with nothing to tap counts too (a round's
  /// banner, a tie's result that moves on by itself).
  bool WatchWayIn(ScriptRunner& runner, const std::string& wayName, double dt, int maxScreens, bool look) {
    if (!look) {
      if (!candidate.empty()) runner.SetDrawing(++stableFrames * dt >= kStableSeconds - kDrawnSeconds);
      return false;
    }
    const std::string key = ScreenTour::ScreenKey();
    if (byKey.count(key) || static_cast<int>(screens.size()) >= maxScreens) {
      candidate.clear();
      return false;
    }
    if (key != candidate) {
      candidate = key;
      stableFrames = 0;
      return false;
    }
    if (stableFrames * dt < kStableSeconds) {
      runner.SetDrawing(++stableFrames * dt >= kStableSeconds - kDrawnSeconds);
      return false;
    }
    candidate.clear();
    Add(runner, {{Str("(way in: ", wayName, ")"), key, ActiveSceneName()}});
    Screen& found = screens.back();
    found.next = found.controls.size();
    found.waited = true;
    stack.pop_back();
    return true;
  }

  std::string NameFor(const std::string& scene, const std::vector<std::string>& layers) {
    std::string name = scene.empty() ? "screen" : scene;
    const auto base = sceneBase.find(scene);
    if (base != sceneBase.end()) {
      std::string extra;
      for (const std::string& t : layers)
        if (!std::binary_search(base->second.begin(), base->second.end(), t))
          extra += Str(extra.empty() ? "" : "+", t.substr(t.rfind('/') + 1));
      name += Str("-", extra.empty() ? Str(screens.size() + 1) : extra);
    } else {
      sceneBase[scene] = layers;
    }
    std::string file = FileSafe(name);
    for (int n = 2; files.count(file); ++n) file = FileSafe(Str(name, "-", n));
    files.insert(file);
    return file;
  }

  static std::string Describe(const std::vector<Step>& route, const char* between) {
    std::string via;
    for (const Step& r : route) via += Str(via.empty() ? "" : between, r.tap.empty() ? std::string("(wait)") : r.tap);
    return via;
  }

  void Add(ScriptRunner& runner, std::vector<Step> route) {
    Screen s;
    s.key = ScreenTour::ScreenKey();
    s.scene = ActiveSceneName();
    s.layers = Layers();
    s.controls = Controls();
    // The ways out last: a screen's other controls are tried while the program is still on it.
    std::stable_partition(s.controls.begin(), s.controls.end(), [](const std::string& c) { return !LooksLikeAWayBack(c); });
    s.route = std::move(route);
    s.file = NameFor(s.scene, s.layers);
    s.name = s.file;
    const std::string via = Describe(s.route, " > ");
    std::string error;
    const std::string png = (std::filesystem::path(folder) / (s.file + ".png")).string();
    if (!runner.screenshot || !runner.screenshot(png, error))
      Log::Line(Str("tour: no picture of ", s.name, ": ", runner.screenshot ? error : "this run draws no pictures"));
    Log::Line(Str("tour: screen ", s.name, via.empty() ? "" : " via ", via, " (", s.controls.size(), " controls)"));
    byKey[s.key] = screens.size();
    stack.push_back(screens.size());
    screens.push_back(std::move(s));
    WriteIndex();
  }

  /// A screen found after the current one's `route` and `step`.
  void Found(ScriptRunner& runner, Step step, int maxScreens) {
    step.key = ScreenTour::ScreenKey();
    step.scene = ActiveSceneName();
    if (byKey.count(step.key) || static_cast<int>(screens.size()) >= maxScreens) return;
    std::vector<Step> route = screens[cursor].route;
    route.push_back(std::move(step));
    Add(runner, std::move(route));
  }

  void WriteIndex() {
    std::ofstream out(std::filesystem::path(folder) / "index.html", std::ios::trunc);
    out << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>Screens</title>\n"
           "<style>body{font-family:sans-serif;background:#222;color:#eee}"
           "figure{display:inline-block;margin:8px;vertical-align:top}"
           "img{width:270px;border:1px solid #555}figcaption{max-width:270px;font-size:12px}</style>"
           "</head><body>\n<h1>"
        << screens.size() << " screens</h1>\n";
    for (const Screen& s : screens) {
      std::string via;
      for (const Step& r : s.route)
        via += Str(via.empty() ? "" : " &gt; ", r.tap.empty() ? std::string("(wait)") : HtmlEscape(r.tap));
      out << "<figure><img src=\"" << HtmlEscape(s.file) << ".png\" alt=\"" << HtmlEscape(s.name)
          << "\"><figcaption><b>" << HtmlEscape(s.name) << "</b><br>" << (via.empty() ? "start" : via)
          << "</figcaption></figure>\n";
    }
    out << "</body></html>\n";
  }

  // The runner does not ask the driver again until this wait is over, so the next phase sees the
  // screen after it has settled.
  void Settle(ScriptRunner& runner, double seconds) {
    runner.Push(ScriptCommand::Of("wait", {Str(seconds)}));
  }

  /// A settle before a picture: only its last frames are drawn, the picture needs no more.
  void SettleForPicture(ScriptRunner& runner, double seconds) {
    runner.Call([&runner] { runner.SetDrawing(false); });
    if (seconds > kDrawnSeconds) Settle(runner, seconds - kDrawnSeconds);
    runner.Call([&runner] { runner.SetDrawing(true); });
    Settle(runner, std::min(seconds, kDrawnSeconds));
  }

  /// Loads `scene` anew, with time running as it ran on the first screen: a screen left this way
  /// is left by no way of its own, and a game paused there (time standing still) would otherwise
  /// keep every scene after it still, its timers, searches and games with it.
  void LoadAnew(ScriptRunner& runner, const std::string& scene) {
    const float scale = timeScale;
    runner.Call([scene, scale] {
      Time::SetTimeScale(scale);
      SceneManager::Get().LoadScene(scene);
    });
  }
  float timeScale = 1;

  /// Starts the way back through `scene` loaded anew (none: from here) and `route` from there.
  void StartReplay(ScriptRunner& runner, const std::string& scene, std::vector<Step> route) {
    replay = std::move(route);
    replayAt = 0;
    replayTapped = false;
    replayFrames = 0;
    if (!scene.empty()) {
      LoadAnew(runner, scene);
      Settle(runner, settleSeconds * 1.5);
    }
    phase = Phase::Replay;
  }

  /// The steps of `s`'s route after the one that entered its scene (all of them when the scene is
  /// the first one's and was never left).
  static std::vector<Step> FromSceneEntry(const Screen& s, const std::string& first) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < s.route.size(); ++i) {
      const std::string& before = i == 0 ? first : s.route[i - 1].scene;
      if (s.route[i].scene == s.scene && before != s.scene) from = i + 1;
    }
    return {s.route.begin() + static_cast<std::ptrdiff_t>(from), s.route.end()};
  }

  double settleSeconds = 1.0;
};

ScreenTour::ScreenTour(std::string folder) : impl_(std::make_unique<Impl>()) {
  impl_->folder = std::move(folder);
  std::error_code ec;
  std::filesystem::create_directories(impl_->folder, ec);
}

ScreenTour::~ScreenTour() = default;

void ScreenTour::SetIdleStep(std::function<bool(ScriptRunner&, bool)> step) { IdleStep() = std::move(step); }

void ScreenTour::AddWayIn(std::string name, std::string steps) {
  WayIn way{std::move(name), {}};
  std::size_t from = 0;
  while (from <= steps.size()) {
    std::size_t to = steps.find('\n', from);
    if (to == std::string::npos) to = steps.size();
    std::vector<std::string> words;
    std::vector<std::size_t> starts;
    std::size_t end = 0;
    std::string error;
    if (Script::SplitWords(std::string_view(steps).substr(from, to - from), words, starts, end, error) && !words.empty())
      way.steps.push_back(std::move(words));
    from = to + 1;
  }
  WaysIn().push_back(std::move(way));
}

std::string ScreenTour::ScreenKey() {
  std::string key = ActiveSceneName();
  for (const std::string& t : Layers()) key += Str("|", t);
  return key;
}

bool ScreenTour::Next(ScriptRunner& runner) {
  Impl& m = *impl_;
  m.settleSeconds = settleSeconds;
  using Phase = Impl::Phase;
  const double dt = runner.FrameSeconds();
  // Frames are drawn only right before a picture (a settle's last frames, a new screen's last
  // moments of holding still): every other frame a wait, a way back or a game lets pass is left
  // undrawn, and drawing is most of a tour's cost.
  runner.SetDrawing(false);
  // Each pass either queues commands (and returns) or moves to the next phase.
  for (int pass = 0; pass < 1000; ++pass) {
    switch (m.phase) {
      case Phase::WaitFirst: {
        if (Controls().empty()) {
          if (++m.waitedFrames * dt > 20) {
            runner.Finish(ScriptStatus::StepFailed, "tour: no screen offered a control to tap within 20 s");
            return true;
          }
          return true;  // let a frame pass
        }
        if (!m.firstSeen) {
          // Let the first screen finish appearing before its picture.
          m.firstSeen = true;
          m.SettleForPicture(runner, settleSeconds);
          return true;
        }
        m.firstScene = ActiveSceneName();
        m.timeScale = Time::TimeScale();
        m.Add(runner, {});
        m.phase = Phase::Explore;
        continue;
      }
      case Phase::Explore: {
        if (m.stack.empty())
          for (std::size_t i = 0; i < m.screens.size(); ++i)
            if (m.screens[i].next < m.screens[i].controls.size() || (!m.screens[i].waited && waitSeconds > 0)) {
              m.stack.push_back(i);
              break;
            }
        if (m.stack.empty() || m.steps >= maxSteps) {
          m.phase = Phase::WayIn;
          continue;
        }
        m.cursor = m.stack.back();
        Impl::Screen& s = m.screens[m.cursor];
        const bool controlsLeft = s.next < s.controls.size();
        if (!controlsLeft && (s.waited || waitSeconds <= 0)) {
          m.stack.pop_back();
          continue;
        }
        if (ScreenKey() != s.key) {
          m.phase = Phase::Navigate;
          m.navStage = 0;
          m.triedBack.clear();
          continue;
        }
        if (!controlsLeft) {
          // Every control tried: what does the screen do by itself?
          s.waited = true;
          ++m.steps;
          m.waitFrames = 0;
          m.candidate.clear();
          m.stableFrames = 0;
          m.phase = Phase::Waiting;
          continue;
        }
        const std::string control = s.controls[s.next++];
        Object* o = ui::UiDriver::Find(control);
        Vector2 at;
        std::string why;
        if (!o || !ui::UiDriver::CanTap(o, at, why)) continue;
        m.tapped = control;
        ++m.steps;
        runner.Push(ScriptCommand::Of("tap", {control}));
        m.SettleForPicture(runner, settleSeconds);
        m.phase = Phase::AfterTap;
        return true;
      }
      case Phase::AfterTap: {
        // A screen with nothing to tap (a loading screen) is on its way somewhere: wait for it.
        if (Controls().empty() && (m.transientFrames += 1) * dt < kTransientSeconds) return true;
        if (m.transientFrames > 0) {
          // It has turned into a screen, drawn for its picture first.
          m.transientFrames = 0;
          m.SettleForPicture(runner, kDrawnSeconds);
          return true;
        }
        m.Found(runner, {m.tapped, {}, {}}, maxScreens);
        m.phase = Phase::Explore;
        continue;
      }
      case Phase::Waiting: {
        if (m.waitFrames % kLookFrames == 0) {
          const std::string key = ScreenKey();
          if (key != m.screens[m.cursor].key && !Controls().empty()) {
            if (key != m.candidate) {
              m.candidate = key;
              m.stableFrames = 0;
            } else if (m.stableFrames * dt >= kStableSeconds) {
              m.Found(runner, {}, maxScreens);
              m.phase = Phase::Explore;
              continue;
            }
          } else {
            m.candidate.clear();
          }
        }
        if (!m.candidate.empty()) runner.SetDrawing(++m.stableFrames * dt >= kStableSeconds - kDrawnSeconds);
        const bool busy = playSeconds > 0 && IdleStep() && IdleStep()(runner, false);
        if (++m.waitFrames * dt >= (busy ? std::max(waitSeconds, playSeconds) : waitSeconds)) {
          m.phase = Phase::Explore;
          continue;
        }
        return true;
      }
      case Phase::Navigate: {
        Impl::Screen& s = m.screens[m.cursor];
        if (ScreenKey() == s.key) {
          m.phase = Phase::Explore;
          continue;
        }
        // From a screen on its way (a tap led back to where it came from): the rest of the way.
        if (m.navStage == 0) {
          m.navStage = 1;
          const auto here = m.byKey.find(ScreenKey());
          if (here != m.byKey.end()) {
            const std::vector<Impl::Step>& before = m.screens[here->second].route;
            const bool onTheWay = before.size() < s.route.size() &&
                                  std::equal(before.begin(), before.end(), s.route.begin(), [](const auto& a, const auto& b) {
                                    return a.tap == b.tap && a.key == b.key;
                                  });
            if (onTheWay) {
              m.StartReplay(runner, {}, {s.route.begin() + static_cast<std::ptrdiff_t>(before.size()), s.route.end()});
              return true;
            }
          }
        }
        // The back key is not tried: on a program's own menus it may mean "leave the program".
        if (m.navStage == 1) {
          if (m.triedBack.size() < 4)
            for (const std::string& c : Controls())
              if (LooksLikeAWayBack(c) && m.triedBack.insert(c).second) {
                runner.Push(ScriptCommand::Of("tap", {c}));
                m.Settle(runner, settleSeconds);
                return true;
              }
          m.navStage = 2;
          if (s.scene != m.firstScene || !s.route.empty()) {
            m.StartReplay(runner, s.scene, Impl::FromSceneEntry(s, m.firstScene));
            return true;
          }
        }
        if (m.navStage == 2 && !m.firstScene.empty()) {
          m.navStage = 3;
          m.StartReplay(runner, m.firstScene, s.route);
          return true;
        }
        Log::Line(Str("tour: cannot get back to ", s.name, "; its other controls stay untried"));
        s.next = s.controls.size();
        s.waited = true;
        m.phase = Phase::Explore;
        continue;
      }
      case Phase::Replay: {
        if (m.replayAt >= m.replay.size()) {
          m.phase = Phase::Navigate;
          continue;
        }
        const Impl::Step& step = m.replay[m.replayAt];
        if (!step.tap.empty() && !m.replayTapped) {
          m.replayTapped = true;
          m.replayFrames = 0;
          Object* o = ui::UiDriver::Find(step.tap);
          Vector2 at;
          std::string why;
          if (o && ui::UiDriver::CanTap(o, at, why)) {
            runner.Push(ScriptCommand::Of("tap", {step.tap}));
            return true;
          }
        }
        if (m.replayFrames % kLookFrames == 0 && ScreenKey() == step.key) {
          ++m.replayAt;
          m.replayTapped = false;
          m.replayFrames = 0;
          continue;
        }
        const bool busy = step.tap.empty() && playSeconds > 0 && IdleStep() && IdleStep()(runner, false);
        const double most = step.tap.empty() ? (busy ? std::max(waitSeconds, playSeconds) : waitSeconds) : kRouteStepSeconds;
        if (++m.replayFrames * dt >= most) {
          m.phase = Phase::Navigate;  // this way back failed; Navigate tries the next
          continue;
        }
        return true;
      }
      case Phase::WayIn: {
        const std::vector<WayIn>& ways = WaysIn();
        if (m.way >= ways.size()) {
          Log::Line(Str("tour: ", m.screens.size(), " screens in ", m.steps, " steps, written to ", m.folder));
          return false;
        }
        const WayIn& way = ways[m.way];
        if (!m.wayStarted) {
          m.wayStarted = true;
          m.wayAt = 0;
          m.wayFrames = 0;
          m.win = false;
          m.candidate.clear();
          Log::Line(Str("tour: way in ", way.name));
          if (!m.firstScene.empty()) {
            const std::string first = m.firstScene;
            m.LoadAnew(runner, first);
            m.Settle(runner, settleSeconds * 1.5);
          }
          return true;
        }
        const bool look = ++m.wayTicks % kLookFrames == 0;
        m.WatchWayIn(runner, way.name, dt, maxScreens, look);
        if (m.waySettle > 0) {
          --m.waySettle;
          if (IdleStep()) IdleStep()(runner, m.win);
          return true;
        }
        const auto nextWay = [&m] {
          ++m.way;
          m.wayStarted = false;
        };
        if (m.wayAt >= way.steps.size()) {
          nextWay();
          continue;
        }
        const std::vector<std::string>& words = way.steps[m.wayAt];
        const std::string& verb = words[0];
        const auto advance = [&m] {
          ++m.wayAt;
          m.wayFrames = 0;
        };
        if (verb == "play") {
          m.win = words.size() > 1 && words[1] == "win";
          advance();
          continue;
        }
        const bool isTap = verb == "tap" || verb == "tap-if";
        if (verb == "wait") {
          double seconds = 1;
          if (words.size() > 1) ParseScriptNumber(words[1], seconds);
          m.waySettle = static_cast<long long>(seconds / dt + 0.5);
          advance();
          continue;
        }
        if (!isTap && verb != "until") {
          ++m.steps;
          runner.Push(ScriptCommand::Of(verb, {words.begin() + 1, words.end()}));
          advance();
          return true;
        }
        const std::string path = words.size() > 1 ? words[1] : std::string();
        double most = isTap ? 10 : 60;
        if (words.size() > 2) ParseScriptNumber(words[2], most);
        if (!look && m.wayDialogFrames == 0 && !m.wayDrawn) {
          if (IdleStep()) IdleStep()(runner, m.win);
          ++m.wayFrames;
          return true;
        }
        if (isTap) {
          Object* o = ui::UiDriver::Find(path);
          Vector2 at;
          std::string why;
          if (o && ui::UiDriver::CanTap(o, at, why)) {
            // The screen drawn before it is tapped, as a player sees it first.
            if (!m.wayDrawn) {
              m.wayDrawn = true;
              m.SettleForPicture(runner, kDrawnSeconds);
              return true;
            }
            m.wayDrawn = false;
            ++m.steps;
            runner.Push(ScriptCommand::Of("tap", {path}));
            m.waySettle = static_cast<long long>(settleSeconds / dt + 0.5);
            advance();
            return true;
          }
        } else if (Shown(path)) {
          m.waySettle = static_cast<long long>(settleSeconds / dt + 0.5);  // its picture
          advance();
          continue;
        } else {
          // A dialog in the way (a second chance offered) is answered as the way says, once it
          // has stood for its picture.
          bool inTheWay = false;
          for (std::size_t i = 3; i < words.size() && !inTheWay; ++i) {
            Object* o = ui::UiDriver::Find(words[i]);
            Vector2 at;
            std::string why;
            if (!o || !ui::UiDriver::CanTap(o, at, why)) continue;
            inTheWay = true;
            if (++m.wayDialogFrames * dt >= settleSeconds) {
              m.wayDialogFrames = 0;
              ++m.steps;
              runner.Push(ScriptCommand::Of("tap", {words[i]}));
              return true;
            }
          }
          if (!inTheWay) m.wayDialogFrames = 0;
        }
        if (IdleStep()) IdleStep()(runner, m.win);
        if (++m.wayFrames * dt >= most) {
          if (verb == "tap-if") {
            advance();
            continue;
          }
          Log::Line(Str("tour: way in ", way.name, ": ", path, isTap ? " took no tap" : " never showed", " within ", most,
                        " s; the rest of it is left"));
          nextWay();
          continue;
        }
        return true;
      }
    }
  }
  return true;
}

}  // namespace engine
