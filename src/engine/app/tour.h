#pragma once
// ScreenTour: the --tour driver. From the first screen that offers a tap it explores the program
// breadth-first, tapping every control of every screen it finds and then letting each screen
// run on by itself, and writes one PNG per screen into a folder, named after the screen, with an
// index.html that shows them all on one page.
//
// A screen is the active scene with its shown layers: the objects right under a canvas, every
// shown panel (an object with an Animator), every shown modal layer (a picture that takes the
// pointer over the whole canvas, as a dialog's scrim does) and the toggle that is on in each
// toggle group (a tab). A tap, or time, that changes that set found a screen, so a dialog opened
// over a panel, another page of a pager of panels or another tab is one. Its name is the scene's
// with the layers it shows beyond the scene's first screen ("MenuScene-Shop+Panel_Cash").
//
// Layers drawn under a later one that takes the pointer over the whole canvas (a full-screen page,
// a dialog's scrim) are hidden by it and left out, its own ancestors apart: the shop opened from
// any page is one screen.
//
// A screen's controls are tried in order, those named like a way out (close, back, home...)
// last. Once every control of a screen is tried, the tour waits on it for the screen to change by
// itself: a countdown that ends, a clock that runs out. It waits `waitSeconds` of game time, or
// up to `playSeconds` while the program's idle step (SetIdleStep) says something is going on;
// that step may act as a player would meanwhile, such as flick a ball, so a game that ends only
// when played ends. To try the next control of a screen the tour goes
// back to it: by the controls named like close or back, else by loading the screen's scene again
// and repeating the steps that led there from that scene's entry, else from the first scene.
// It stops after `maxScreens` screens or `maxSteps` steps.
//
// Then it takes the program's ways in (AddWayIn), each from the first scene loaded anew: a flow
// many taps and a whole game deep (a match played to its result, a cup's bracket after a tie)
// that no exploration reaches in time. A way in is a few steps, one a line:
//
//   tap PATH [SECONDS]     waits up to SECONDS (10) for PATH to take a tap, taps it and gives
//                          it `settleSeconds`; if it never takes one, the rest of this way in is
//                          left
//   tap-if PATH [SECONDS]  the same, but the way goes on without it (a dialog only some saves get)
//   until PATH [SECONDS] [TAP...]
//                          lets the program run (its idle step playing) until PATH shows (60),
//                          tapping each TAP once it has taken a tap for `settleSeconds` (a
//                          dialog in the way), then gives PATH `settleSeconds`
//   wait SECONDS           lets the program run (its idle step playing) that long
//   play win|miss          what the idle step is asked to do from here on (miss unless said)
//   anything else          a script command, run as a script runs it ("host METHOD TEXT")
//
// All along a way in, a screen never seen that holds still for a moment is one found, even one
// with nothing to tap: its picture is taken and it joins the index, its controls left untried.
#include <functional>
#include <memory>
#include <string>

#include "engine/app/script_runner.h"

namespace engine {

class ScreenTour : public ScriptDriver {
 public:
  /// `folder` is made if it does not exist.
  explicit ScreenTour(std::string folder);
  ~ScreenTour() override;

  int maxScreens = 200;
  int maxSteps = 3000;
  /// Game seconds a tap's effects are given before the screen is read (animations, loads).
  double settleSeconds = 1.0;
  /// Game seconds the tour waits on a screen whose controls are all tried; 0: it never waits.
  double waitSeconds = 5;
  /// How long it waits while the program's idle step says something is going on; 0 (the
  /// default): such a screen is waited on like any other and not played, the ways in play
  /// what is worth playing once each, where the exploration would play a game again for each
  /// control of every screen after it.
  double playSeconds = 0;

  bool Next(ScriptRunner& runner) override;

  /// The screen key of what is shown now: "Scene|Canvas/A|Canvas/A/Panel|...".
  static std::string ScreenKey();

  /// What the program does at each frame boundary while the tour waits on a screen (plays its
  /// game on, say): it may give the runner input, and says whether something is going on that
  /// is worth waiting for. One per program, set before main.
  /// `win`: a way in asked the program to play to win (`play win`) rather than to miss.
  static void SetIdleStep(std::function<bool(ScriptRunner&, bool win)> step);

  /// Adds a way in (the steps above, one a line), taken in the order added. One set per program,
  /// added before main.
  static void AddWayIn(std::string name, std::string steps);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
