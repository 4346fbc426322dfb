/*
 * Explores a program's screens by tapping their controls, and saves a picture of each new screen
 * and an HTML index. The runner calls Next whenever its queue is empty, so each call sees the
 * result of the taps and waits queued by the last one. Screens are explored in the order they were
 * found: Explore taps the next untried control, AfterTap records where it led, and Navigate
 * returns to the screen being explored if the tap left it. Two screens are the same when their
 * ScreenKey is equal.
 */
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
#include "engine/ui/ui_driver.h"

namespace engine {
namespace {

constexpr double kRouteStepSeconds = 2.5;
constexpr double kTransientSeconds = 10;

std::string ActiveSceneName() {
  Scene* s = SceneManager::Get().ActiveScene();
  return s ? s->Name() : std::string();
}

// Lists only the canvas roots and their active direct children, so a change deeper down does not
// make a new screen. The sort keeps ScreenKey independent of child order, and NameFor's binary
// search needs it.
std::vector<std::string> TopLevel() {
  std::vector<std::string> out;
  for (Object* root : UiDump::CanvasRoots()) {
    out.push_back(root->Name());
    for (Object* c : root->Children())
      if (c->ActiveSelf() && !c->IsDestroyed()) out.push_back(c->Path());
  }
  std::sort(out.begin(), out.end());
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
  struct Screen {
    std::string key, name, scene, file;
    std::vector<std::string> route;  // taps from the first screen
    std::vector<std::string> controls;
    std::vector<std::string> topLevel;
    // Index of the next control to try. It only moves forward, so a control is not tried twice
    // from the same screen.
    std::size_t next = 0;
  };
  enum class Phase { WaitFirst, Explore, AfterTap, Navigate };

  std::string folder;
  std::vector<Screen> screens;
  std::map<std::string, std::size_t> byKey;
  std::map<std::string, std::vector<std::string>> sceneBase;  // the first screen's top level, per scene
  std::set<std::string> files;
  std::string firstScene;
  Phase phase = Phase::WaitFirst;
  // The screen whose controls are being tried. New screens are appended behind it, and the tour
  // ends when it passes the last one.
  std::size_t cursor = 0;
  std::string tapped;
  int steps = 0;
  int backTries = 0;
  long long waitedFrames = 0;
  long long transientFrames = 0;
  bool firstSeen = false;

  // The first screen of a scene gets the scene's name, later ones add what is new at their top
  // level: if Main began with Canvas/Menu, a screen that also has Canvas/Shop becomes Main-Shop.
  // When nothing was added, as when a panel was only hidden, the screen's number is used instead.
  // A file name already taken gets -2, -3 and so on.
  std::string NameFor(const std::string& scene, const std::vector<std::string>& top) {
    std::string name = scene.empty() ? "screen" : scene;
    const auto base = sceneBase.find(scene);
    if (base != sceneBase.end()) {
      std::string extra;
      for (const std::string& t : top)
        if (!std::binary_search(base->second.begin(), base->second.end(), t))
          extra += Str(extra.empty() ? "" : "+", t.substr(t.rfind('/') + 1));
      name += Str("-", extra.empty() ? Str(screens.size() + 1) : extra);
    } else {
      sceneBase[scene] = top;
    }
    std::string file = FileSafe(name);
    for (int n = 2; files.count(file); ++n) file = FileSafe(Str(name, "-", n));
    files.insert(file);
    return file;
  }

  // Records whatever is on the screen at this moment, so the caller must let it settle first. A
  // failed picture is logged and the screen still counts, as its controls can be explored without
  // one.
  void Add(ScriptRunner& runner, std::vector<std::string> route) {
    Screen s;
    s.key = ScreenTour::ScreenKey();
    s.scene = ActiveSceneName();
    s.topLevel = TopLevel();
    s.controls = Controls();
    s.route = std::move(route);
    s.file = NameFor(s.scene, s.topLevel);
    s.name = s.file;
    std::string via;
    for (const std::string& r : s.route) via += Str(via.empty() ? "" : " > ", r);
    std::string error;
    const std::string png = (std::filesystem::path(folder) / (s.file + ".png")).string();
    if (!runner.screenshot || !runner.screenshot(png, error))
      Log::Line(Str("tour: no picture of ", s.name, ": ", runner.screenshot ? error : "this run draws no pictures"));
    Log::Line(Str("tour: screen ", s.name, via.empty() ? "" : " via ", via, " (", s.controls.size(), " controls)"));
    // Set before the push, while the size is still the new screen's index and s has not been moved
    // from.
    byKey[s.key] = screens.size();
    screens.push_back(std::move(s));
    // Rewritten after each screen, so a tour that stops early still leaves an index of what it
    // found.
    WriteIndex();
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
      for (const std::string& r : s.route) via += Str(via.empty() ? "" : " &gt; ", HtmlEscape(r));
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
};

ScreenTour::ScreenTour(std::string folder) : impl_(std::make_unique<Impl>()) {
  impl_->folder = std::move(folder);
  std::error_code ec;
  std::filesystem::create_directories(impl_->folder, ec);
}

ScreenTour::~ScreenTour() = default;

// Builds a key such as Main|Canvas|Canvas/Menu. Texts and values are not part of it, so a changed
// score does not count as a new screen.
std::string ScreenTour::ScreenKey() {
  std::string key = ActiveSceneName();
  for (const std::string& t : TopLevel()) key += Str("|", t);
  return key;
}

bool ScreenTour::Next(ScriptRunner& runner) {
  Impl& m = *impl_;
  using Phase = Impl::Phase;
  // Each pass either queues commands (and returns) or moves to the next phase.
  for (int pass = 0; pass < 1000; ++pass) {
    switch (m.phase) {
      case Phase::WaitFirst: {
        if (Controls().empty()) {
          if (++m.waitedFrames * runner.FrameSeconds() > 20) {
            runner.Finish(ScriptStatus::StepFailed, "tour: no screen offered a control to tap within 20 s");
            // The failure stands whichever value is returned, as Finish keeps its first status.
            return true;
          }
          return true;  // let a frame pass
        }
        if (!m.firstSeen) {
          // Let the first screen finish appearing before its picture.
          m.firstSeen = true;
          m.Settle(runner, settleSeconds);
          return true;
        }
        m.firstScene = ActiveSceneName();
        m.Add(runner, {});
        m.phase = Phase::Explore;
        continue;
      }
      case Phase::Explore: {
        // Taps made while navigating back are not counted in steps, so the limit covers explored
        // controls only.
        if (m.cursor >= m.screens.size() || m.steps >= maxSteps) {
          Log::Line(Str("tour: ", m.screens.size(), " screens in ", m.steps, " taps, written to ", m.folder));
          return false;
        }
        Impl::Screen& s = m.screens[m.cursor];
        if (s.next >= s.controls.size()) {
          ++m.cursor;
          continue;
        }
        // The tap must start from the screen the control was listed on. No control is used up yet,
        // so Explore resumes at the same one after Navigate.
        if (ScreenKey() != s.key) {
          m.phase = Phase::Navigate;
          continue;
        }
        m.backTries = 0;
        // Advanced before the tap is tested: a control that is covered or gone by now is skipped
        // for good, and costs no step.
        const std::string control = s.controls[s.next++];
        Object* o = ui::UiDriver::Find(control);
        Vector2 at;
        std::string why;
        if (!o || !ui::UiDriver::CanTap(o, at, why)) continue;
        m.tapped = control;
        ++m.steps;
        runner.Push(ScriptCommand::Of("tap", {control}));
        m.Settle(runner, settleSeconds);
        m.phase = Phase::AfterTap;
        return true;
      }
      case Phase::AfterTap: {
        // A screen with nothing to tap (a loading screen) is on its way somewhere: wait for it.
        if (Controls().empty() && (m.transientFrames += 1) * runner.FrameSeconds() < kTransientSeconds) return true;
        m.transientFrames = 0;
        const std::string key = ScreenKey();
        // Once maxScreens is reached, new screens are no longer recorded, but the remaining
        // controls of the known ones are still tapped.
        if (!m.byKey.count(key) && static_cast<int>(m.screens.size()) < maxScreens) {
          // A copy, so the parent's own route stays as it is: from a screen reached by A, tapping
          // B gives the route A, B.
          std::vector<std::string> route = m.screens[m.cursor].route;
          route.push_back(m.tapped);
          m.Add(runner, std::move(route));
        }
        m.phase = Phase::Explore;
        continue;
      }
      case Phase::Navigate: {
        Impl::Screen& s = m.screens[m.cursor];
        if (ScreenKey() == s.key) {
          m.phase = Phase::Explore;
          continue;
        }
        // The back key is not tried: on a program's own menus it may mean "leave the program".
        const int attempt = m.backTries++;
        if (attempt == 0) {
          for (const std::string& c : Controls())
            if (LooksLikeAWayBack(c)) {
              runner.Push(ScriptCommand::Of("tap", {c}));
              m.Settle(runner, settleSeconds);
              return true;
            }
          continue;
        }
        if (attempt == 1 && !m.firstScene.empty()) {
          const std::string first = m.firstScene;
          runner.Call([first] { SceneManager::Get().LoadScene(first); });
          m.Settle(runner, settleSeconds * 1.5);
          // Calls are used instead of tap commands because a tap that cannot be done would end the
          // whole run. Here a missing step is passed over, and the key comparison afterwards shows
          // whether the replay arrived. Each call looks its widget up when it runs, on the screen
          // the earlier steps led to.
          for (const std::string& tap : s.route) {
            runner.Call([tap, &runner] {
              Object* o = ui::UiDriver::Find(tap);
              Vector2 at;
              std::string why;
              if (o && ui::UiDriver::CanTap(o, at, why)) runner.Input().Tap(at);
            });
            // Long enough for a loading screen between two steps of the route.
            m.Settle(runner, kRouteStepSeconds);
          }
          return true;
        }
        Log::Line(Str("tour: cannot get back to ", s.name, "; its other controls stay untried"));
        // Marks the remaining controls as tried, so Explore moves on to the next screen instead of
        // coming back here for ever.
        s.next = s.controls.size();
        m.backTries = 0;
        m.phase = Phase::Explore;
        continue;
      }
    }
  }
  // Nothing was queued in these passes, so a frame goes by and the tour continues from the same
  // phase at the next boundary.
  return true;
}

}  // namespace engine
