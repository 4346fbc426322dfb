/*
 * Turns an image's sprite, colour and fill settings into quads or a triangle fan in the draw list.
 * Populate takes the rect and final colour, narrows the rect if proportions are kept, and hands
 * both to the method for the type. Shapes are worked out in the object's local space with y up,
 * and each corner goes through Mapper as it is emitted. Texture v runs the other way: uv0.y
 * belongs to the top edge and uv1.y to the bottom.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {
// Applies the matrix to a point with z = 0; m[3] holds the translation. It keeps a reference, so
// create it with braces as below: that form keeps a temporary matrix alive as long as the Mapper.
struct Mapper {
  const Matrix4& m;
  Vector2 operator()(float x, float y) const {
    return {m[0][0] * x + m[1][0] * y + m[3][0], m[0][1] * x + m[1][1] * y + m[3][1]};
  }
};

// Emits the axis-aligned local quad (x0, y0)-(x1, y1) showing texture coordinates u0..u1 and
// vTop (at y1) .. vBottom (at y0).
void Quad(DrawContext& ctx, const Mapper& map, float x0, float y0, float x1, float y1, float u0, float u1,
          float vTop, float vBottom, Color c, const render::TexturePtr& tex) {
  // Drops empty quads, such as the cells of a nine-slice whose border is 0.
  if (x1 <= x0 || y1 <= y0) return;
  // Corners and texture coordinates both run from the lower left through the lower right, so their
  // indices must stay paired.
  const Vector2 corners[4] = {map(x0, y0), map(x1, y0), map(x1, y1), map(x0, y1)};
  const Vector2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  ctx.out.AddQuad(corners, uvs, c, tex, ctx.clip);
}
}  // namespace

void Image::SetFillAmount(float f) { fillAmount_ = math::Clamp01(f); }

void Image::SetNativeSize() {
  if (!sprite_.Valid()) return;
  RectTransform* rt = Rect();
  // With both anchors at one point, the size delta set next is the whole size and no longer
  // depends on the parent.
  rt->SetAnchorMax(rt->AnchorMin());
  rt->SetSizeDelta(sprite_.NativeSize());
}

void Image::Populate(DrawContext& ctx) {
  render::Rect r = Rect()->Rect();
  const Color c = DrawColor(ctx);
  if (c.a <= 0) return;
  // Shrinks the longer side and centres the result. A square sprite in a 100 x 50 rect gets width
  // 50 and x moves by 25. Sliced is left out because its middle is meant to stretch.
  if (preserveAspect_ && sprite_.Valid() && type_ != Type::Sliced) {
    const float aspect = static_cast<float>(sprite_.width) / static_cast<float>(sprite_.height);
    if (r.w / r.h > aspect) {
      const float w = r.h * aspect;
      r.x += (r.w - w) * 0.5f;
      r.w = w;
    } else {
      const float h = r.w / aspect;
      r.y += (r.h - h) * 0.5f;
      r.h = h;
    }
  }
  switch (type_) {
    case Type::Simple: PopulateSimple(ctx, r, c); break;
    case Type::Sliced:
      // Without borders there is nothing to hold at a fixed size, so one quad does.
      if (sprite_.Valid() && sprite_.border.Any()) PopulateSliced(ctx, r, c);
      else PopulateSimple(ctx, r, c);
      break;
    case Type::Filled: PopulateFilled(ctx, r, c); break;
  }
}

void Image::PopulateSimple(DrawContext& ctx, const render::Rect& r, Color c) {
  const Mapper map{GetObject()->LocalToWorld()};
  const Vector2 uv0 = sprite_.Uv0(), uv1 = sprite_.Uv1();
  Quad(ctx, map, r.x, r.y, r.x + r.w, r.y + r.h, uv0.x, uv1.x, uv0.y, uv1.y, c, sprite_.texture);
}

void Image::PopulateSliced(DrawContext& ctx, const render::Rect& r, Color c) {
  const Mapper map{GetObject()->LocalToWorld()};
  // Borders are in texture pixels; dividing by pixels per unit gives local units. A value of 0 or
  // less counts as 1.
  const float ppu = sprite_.pixelsPerUnit > 0 ? sprite_.pixelsPerUnit : 1;
  const SpriteBorder& b = sprite_.border;
  float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
  // A rect smaller than its borders shrinks the borders in proportion rather than folding them.
  if (left + right > r.w && left + right > 0) {
    // Borders of 20 + 20 in a width of 30 give k = 0.75, so each becomes 15 and the middle column
    // has no width.
    const float k = r.w / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.h && bottom + top > 0) {
    const float k = r.h / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float tw = static_cast<float>(sprite_.texture->Width()), th = static_cast<float>(sprite_.texture->Height());
  const Vector2 uv0 = sprite_.Uv0(), uv1 = sprite_.Uv1();
  const float xs[4] = {r.x, r.x + left, r.x + r.w - right, r.x + r.w};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.h - top, r.y + r.h};
  // Texture cuts use the full borders even when the drawn ones were shrunk, so a corner is scaled
  // down and not cropped.
  const float us[4] = {uv0.x, uv0.x + b.left / tw, uv1.x - b.right / tw, uv1.x};
  const float vs[4] = {uv1.y, uv1.y - b.bottom / th, uv0.y + b.top / th, uv0.y};  // bottom to top
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      Quad(ctx, map, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], us[i + 1], vs[j + 1], vs[j], c, sprite_.texture);
}

// Shows part of the sprite by cropping it: u and v turn a local position into the texture
// coordinate it has in the full rect, so the picture does not squeeze as the amount changes. An
// amount of 0 adds nothing.
void Image::PopulateFilled(DrawContext& ctx, const render::Rect& r, Color c) {
  const float a = fillAmount_;
  if (a <= 0) return;
  const Mapper map{GetObject()->LocalToWorld()};
  const Vector2 uv0 = sprite_.Uv0(), uv1 = sprite_.Uv1();
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  auto u = [&](float x) { return uv0.x + (uv1.x - uv0.x) * (r.w > 0 ? (x - x0) / r.w : 0); };
  auto v = [&](float y) { return uv1.y + (uv0.y - uv1.y) * (r.h > 0 ? (y - y0) / r.h : 0); };
  if (fillMethod_ == FillMethod::Horizontal) {
    float fx0 = x0, fx1 = x1;
    // Any origin other than Right fills from the left here, and any other than Top fills from the
    // bottom in the vertical case.
    if (fillOrigin_ == FillOrigin::Right) fx0 = x1 - r.w * a;
    else fx1 = x0 + r.w * a;
    Quad(ctx, map, fx0, y0, fx1, y1, u(fx0), u(fx1), uv0.y, uv1.y, c, sprite_.texture);
    return;
  }
  if (fillMethod_ == FillMethod::Vertical) {
    float fy0 = y0, fy1 = y1;
    if (fillOrigin_ == FillOrigin::Top) fy0 = y1 - r.h * a;
    else fy1 = y0 + r.h * a;
    Quad(ctx, map, x0, fy0, x1, fy1, uv0.x, uv1.x, v(fy1), v(fy0), c, sprite_.texture);
    return;
  }
  // Radial: a fan from the centre through the rect's outline, from the middle of the origin side.
  const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, hw = r.w * 0.5f, hh = r.h * 0.5f;
  if (hw <= 0 || hh <= 0) return;
  // Angles are in degrees, counterclockwise from the right; Bottom is the starting value.
  float start = -90;
  if (fillOrigin_ == FillOrigin::Right) start = 0;
  if (fillOrigin_ == FillOrigin::Top) start = 90;
  if (fillOrigin_ == FillOrigin::Left) start = 180;
  const float dir = fillClockwise_ ? -1.0f : 1.0f;
  const float sweep = 360.0f * a;
  // Steps are degrees travelled from the start. Corners inside the sweep must be steps too, or a
  // triangle would cut straight across them. A square filled to 0.5 clockwise from Bottom gives 0,
  // 45, 135, 180: three triangles covering the left half.
  std::vector<float> steps{0};
  const float cornerAngles[4] = {std::atan2(hh, hw) * math::kRad2Deg, std::atan2(hh, -hw) * math::kRad2Deg,
                                 std::atan2(-hh, -hw) * math::kRad2Deg, std::atan2(-hh, hw) * math::kRad2Deg};
  for (float ca : cornerAngles) {
    const float s = math::Repeat(dir * (ca - start), 360.0f);
    if (s > 0 && s < sweep) steps.push_back(s);
  }
  std::sort(steps.begin(), steps.end());
  // The end goes in after sorting and is the largest step. At a full fill it is 360, which meets
  // the first point and closes the shape.
  steps.push_back(sweep);
  auto outline = [&](float s) {
    const float ang = (start + dir * s) * math::kDeg2Rad;
    const float dx = std::cos(ang), dy = std::sin(ang);
    // The ray leaves the rect at the nearer of the vertical and horizontal sides; a side it runs
    // parallel to gets a huge distance so that the other wins.
    const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                             std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
    return Vector2(cx + dx * t, cy + dy * t);
  };
  std::vector<render::Vertex2D> verts;
  std::vector<unsigned> idx;
  verts.push_back({map(cx, cy), {u(cx), v(cy)}, c});
  for (float s : steps) {
    const Vector2 p = outline(s);
    verts.push_back({map(p.x, p.y), {u(p.x), v(p.y)}, c});
  }
  // Vertex 0 is the centre, and each triangle joins it to two neighbouring outline points.
  for (unsigned i = 1; i + 1 < verts.size(); ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i + 1);
  }
  ctx.out.AddTriangles(verts, idx, sprite_.texture, ctx.clip);
}

}  // namespace engine::ui
