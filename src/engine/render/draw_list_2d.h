#pragma once
// DrawList2D: what the UI toolkit hands the renderer each frame, drawn after the 3D scene.
// Coordinates are screen pixels, origin bottom-left, y up. Quads are drawn in order (painter's
// order), alpha-blended, each clipped to its clip rectangle.
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"
#include "engine/render/image.h"

namespace engine::render {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size
};

struct Vertex2D {
  Vector2 position{0};  // screen pixels
  Vector2 uv{0};        // 0..1, v = 0 at the top row of the image
  Color color;
};

/// A run of triangles sharing one texture and one clip rectangle.
struct DrawCommand2D {
  TexturePtr texture;     // nullptr: untextured (white)
  Rect clip;              // w <= 0: no clipping
  unsigned firstIndex = 0;
  unsigned indexCount = 0;
  /// Glyph atlases hold coverage in alpha: the shader multiplies colour by it either way.
};

class DrawList2D {
 public:
  std::vector<Vertex2D> vertices;
  std::vector<unsigned> indices;
  std::vector<DrawCommand2D> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  /// An axis-aligned quad; uv0 is the top-left of the picture, uv1 its bottom-right.
  void AddQuad(const Rect& r, Vector2 uv0, Vector2 uv1, Color c, const TexturePtr& tex, const Rect& clip);
  /// Any four corners (bottom-left, bottom-right, top-right, top-left) for rotated widgets.
  void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color c, const TexturePtr& tex, const Rect& clip);
  /// Raw triangles (radial fills, nine-slices); indices are relative to the first vertex given.
  void AddTriangles(const std::vector<Vertex2D>& verts, const std::vector<unsigned>& idx,
                    const TexturePtr& tex, const Rect& clip);

 private:
  DrawCommand2D& CommandFor(const TexturePtr& tex, const Rect& clip);
};

/// Where the UI toolkit's canvases put their geometry each frame; the renderer draws whatever
/// the registered producers fill, in registration order.
class Overlay2D {
 public:
  using Producer = void (*)(DrawList2D& out, void* user);
  static void AddProducer(Producer p, void* user);
  static void RemoveProducer(Producer p, void* user);
  /// Clears `out` and asks every producer to fill it.
  static void Collect(DrawList2D& out);
};

}  // namespace engine::render
