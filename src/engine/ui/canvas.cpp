/*
 * Lays out, draws and hit-tests each canvas by one shared tree walk, CanvasWalk, so drawing and
 * raycasts see graphics in the same order under the same clipping. Enabled canvases sit in a
 * registry, and while it holds any, a single overlay producer draws them in sorting order.
 * LateUpdate walks for layout alone; Populate and Raycast resolve layout again as they go, then
 * draw or collect hits.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
// Holds plain pointers without owning them: OnEnable adds a canvas and OnDisable has to take it
// out.
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> list;
  return list;
}
long long g_enableSerial = 0;
bool g_producerRegistered = false;

}  // namespace

// One walk over a canvas's subtree in draw order. Inactive objects are skipped with their
// subtrees; layout groups place their children before the children are visited.
struct CanvasWalk {
  float scale = 1;
  render::DrawList2D* out = nullptr;      // set: draw
  std::vector<RaycastResult>* hits = nullptr;  // set: collect raycast candidates
  Vector2 point{0};
  Canvas* canvas = nullptr;
  // Counts enabled graphics visited, drawn or not, so a graphic's number doesn't depend on alpha
  // or on what was hit.
  int depth = 0;

  // Clip, alpha and blocks are passed by value, so changes made here reach this object's graphics
  // and its descendants but not its siblings.
  void Visit(Object* o, const RectTransform* parentRect, render::Rect clip, float alpha, bool blocks) {
    if (!o->ActiveSelf()) return;
    // The kinds are told by their bits: this walk runs over every object of every canvas each
    // frame, and a cast a component was most of its cost.
    RectTransform* rect = nullptr;
    for (const auto& c : o->Components()) {
      if (c->IsDestroyed() || !(c->KindBits() & kRectKind)) continue;
      rect = static_cast<RectTransform*>(c.get());
      break;
    }
    if (rect) rect->ResolveUnder(parentRect);
    // Runs before the graphics pass so a group or mask also affects graphics on its own object,
    // whatever the component order. Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25.
    for (const auto& c : o->Components()) {
      const std::uint8_t kind = c->KindBits();
      if (!(kind & (kGroupKind | kMaskKind | kLayoutKind)) || c->IsDestroyed() || !c->Enabled()) continue;
      if (kind & kGroupKind) {
        auto* group = static_cast<CanvasGroup*>(c.get());
        alpha *= group->Alpha();
        blocks = blocks && group->BlocksRaycasts();
      } else if (kind & kMaskKind) {
        clip = IntersectClip(clip, static_cast<RectMask*>(c.get())->ClipRect());
        if (clip.w <= 0 || clip.h <= 0) clip = {0, 0, 0.0001f, 0.0001f};  // fully clipped, not "none"
      } else {
        static_cast<LayoutGroup*>(c.get())->Rebuild();
      }
    }
    for (const auto& c : o->Components()) {
      if (!(c->KindBits() & kGraphicKind) || c->IsDestroyed() || !c->Enabled()) continue;
      auto* g = static_cast<Graphic*>(c.get());
      ++depth;
      if (out && alpha > 0) {
        DrawContext ctx{*out, clip, alpha, scale};
        g->Populate(ctx);
      }
      // Alpha plays no part here: a fully transparent graphic isn't drawn but can still be hit.
      if (hits && blocks && g->RaycastTarget() && ClipContains(clip, point) && g->HitTest(point))
        hits->push_back({o, g, canvas, depth});
    }
    // Children may be added by a layout or a handler meanwhile: walk by index, reading the
    // list afresh each step (no copy a frame).
    for (std::size_t i = 0; i < o->Children().size(); ++i) Visit(o->Children()[i], rect, clip, alpha, blocks);
  }
};

namespace {
void Producer(render::DrawList2D& out, void*) {
  for (Canvas* c : Canvas::All()) c->Populate(out);
}
}  // namespace

float Canvas::ScaleFactorFor(int w, int h) {
  if (w <= 0 || h <= 0) return 1;
  return std::min(static_cast<float>(w) / kDesignWidth, static_cast<float>(h) / kDesignHeight);
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(Screen::Width(), Screen::Height()); }

Vector2 Canvas::Size() const {
  const float s = ScaleFactor();
  return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

RectTransform* Canvas::Rect() const { return RectTransform::Of(GetObject()); }

void Canvas::SetSortingOrder(int order) { sortingOrder_ = order; }

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const { return screen / ScaleFactor(); }
Vector2 Canvas::CanvasToScreen(Vector2 design) const { return design * ScaleFactor(); }

void Canvas::Awake() {
  RectTransform* r = RectTransform::Of(GetObject());
  r->rootCanvas_ = this;
  r->Resolve();
}

void Canvas::OnEnable() {
  enableSerial_ = ++g_enableSerial;
  Registry().push_back(this);
  // One producer serves every canvas, so only the first to be enabled registers it.
  if (!g_producerRegistered) {
    render::Overlay2D::AddProducer(&Producer, nullptr);
    g_producerRegistered = true;
  }
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
  if (Registry().empty() && g_producerRegistered) {
    render::Overlay2D::RemoveProducer(&Producer, nullptr);
    g_producerRegistered = false;
  }
}

void Canvas::LateUpdate() { ForceUpdate(); }

// Returns a sorted copy, so enabling or disabling a canvas while a caller loops doesn't disturb
// the iteration. Among equal orders, the one enabled last comes last and is drawn on top.
std::vector<Canvas*> Canvas::All() {
  std::vector<Canvas*> list = Registry();
  std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->enableSerial_ < b->enableSerial_;
  });
  return list;
}

void Canvas::CollectAll(render::DrawList2D& out) { Producer(out, nullptr); }

// With neither out nor hits set, the walk only resolves rects and rebuilds layouts.
void Canvas::ForceUpdate() {
  CanvasWalk walk;
  walk.scale = ScaleFactor();
  walk.canvas = this;
  walk.Visit(GetObject(), nullptr, render::Rect{}, 1, true);
}

void Canvas::Populate(render::DrawList2D& out) {
  CanvasWalk walk;
  walk.scale = ScaleFactor();
  walk.out = &out;
  walk.canvas = this;
  walk.Visit(GetObject(), nullptr, render::Rect{}, 1, true);
}

void Canvas::Raycast(Vector2 screen, std::vector<RaycastResult>& out) {
  std::vector<RaycastResult> hits;
  CanvasWalk walk;
  walk.scale = ScaleFactor();
  walk.hits = &hits;
  walk.point = screen;
  walk.canvas = this;
  walk.Visit(GetObject(), nullptr, render::Rect{}, 1, true);
  // The walk finds hits back to front; appending them reversed puts the topmost first (depths 1,
  // 2, 3 become 3, 2, 1) and leaves earlier entries in place.
  out.insert(out.end(), hits.rbegin(), hits.rend());
}

Canvas* CreateCanvas(Scene& scene, std::string name) {
  Object* o = scene.CreateObject(std::move(name));
  o->SetTag("Canvas");
  o->SetLayer(kUILayer);
  // Awake writes to the object's RectTransform, so that goes on before the Canvas.
  o->AddComponent<RectTransform>();
  return o->AddComponent<Canvas>();
}

}  // namespace engine::ui
