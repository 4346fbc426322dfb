#pragma once
// Canvas: the root of a UI tree, laid out in a design resolution of 640 x 960 (portrait) and
// scaled to the screen.
//
// Scaling: one uniform factor, min(width / 640, height / 960), so the whole design rectangle is
// always on screen. On phones (narrower than 2:3) that matches the width and the canvas grows
// taller than 960 design units; on wider screens it matches the height and the canvas grows
// wider than 640. Widgets anchored to the edges follow the edges; centred ones keep their size.
// Stretching one axis alone would squash round buttons and coins, and matching the height on a
// phone would push the sides of a 640-wide layout off the screen.
//
// The canvas draws its subtree in hierarchy order (a later sibling on top of an earlier one and
// of its subtree) into the renderer's 2D overlay; canvases draw by sorting order, then in the
// order they were enabled. Everything here works without a renderer (layout, hit testing, text
// measurement): the draw list is only filled when the renderer asks.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/draw_list_2d.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

/// One raycast target under a screen point.
struct RaycastResult {
  Object* object = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  int depth = 0;  ///< draw order within its canvas (higher is on top)
};

class Canvas final : public Component {
 public:
  static constexpr float kDesignWidth = 640;
  static constexpr float kDesignHeight = 960;

  /// Screen pixels per design unit for a screen of w x h pixels.
  static float ScaleFactorFor(int w, int h);
  /// Screen pixels per design unit now (from engine::Screen).
  float ScaleFactor() const;
  /// The canvas rect in design units (at least 640 x 960, one side exactly so).
  Vector2 Size() const;
  RectTransform* Rect() const;

  int SortingOrder() const { return sortingOrder_; }
  /// Higher draws on top and is hit first.
  void SetSortingOrder(int order);

  /// Screen pixels to design units from the canvas's lower-left corner, and back.
  Vector2 ScreenToCanvas(Vector2 screen) const;
  Vector2 CanvasToScreen(Vector2 design) const;

  /// Runs the layout groups of the subtree (top-down) and resolves every rect.
  void ForceUpdate();
  /// Appends the subtree's geometry, bottom first.
  void Populate(render::DrawList2D& out);
  /// Appends the raycast targets under a screen point, topmost first.
  void Raycast(Vector2 screen, std::vector<RaycastResult>& out);

  /// Enabled canvases, bottom first.
  static std::vector<Canvas*> All();
  /// Fills `out` with every enabled canvas's geometry (the overlay producer).
  static void CollectAll(render::DrawList2D& out);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  int sortingOrder_ = 0;
  long long enableSerial_ = 0;
};

/// A root object named `name` (tag "Canvas", UI layer) with a Canvas and its RectTransform.
Canvas* CreateCanvas(Scene& scene, std::string name = "Canvas");

}  // namespace engine::ui
