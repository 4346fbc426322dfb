#pragma once
// ScreenTour: the --tour driver. From the first screen that offers a tap it explores the game
// breadth-first, tapping every control of every screen it finds, and writes one PNG per screen
// into a folder, named after the screen, with an index.html that shows them all on one page.
//
// A screen is the active scene with the set of shown top-level objects of its canvases (the
// panels and widgets right under "Canvas"): a tap that changes that set, or the scene, found a
// screen. Its name is the scene's, with the top-level objects it shows beyond the scene's first
// screen ("MenuScene-ShopPanel"). To try the next control of a screen the tour goes back to it:
// by a control named like close or back, else by loading the first scene again
// and tapping its way there. It stops after `maxScreens` screens or `maxSteps` taps.
#include <memory>
#include <string>

#include "engine/app/script_runner.h"

namespace engine {

class ScreenTour : public ScriptDriver {
 public:
  /// `folder` is made if it does not exist.
  explicit ScreenTour(std::string folder);
  ~ScreenTour() override;

  int maxScreens = 40;
  int maxSteps = 400;
  /// Game seconds a tap's effects are given before the screen is read (animations, loads).
  double settleSeconds = 1.0;

  bool Next(ScriptRunner& runner) override;

  /// The screen key of what is shown now: "Scene|Canvas/A|Canvas/B".
  static std::string ScreenKey();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
