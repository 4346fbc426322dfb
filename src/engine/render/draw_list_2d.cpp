/*
 * Gathers 2D geometry into one vertex array, one index array and a list of commands that each
 * cover a run of indices. The add methods get a command for their texture and clip, append
 * geometry and then lengthen that command. The overlay part empties a list and lets registered
 * callbacks fill it.
 */
#include "engine/render/draw_list_2d.h"

#include <algorithm>
#include <utility>

namespace engine::render {

namespace {
bool SameClip(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
// The list is built on first use, so registration also works from another file's static
// initialiser.
std::vector<std::pair<Overlay2D::Producer, void*>>& Producers() {
  static std::vector<std::pair<Overlay2D::Producer, void*>> p;
  return p;
}
}  // namespace

DrawCommand2D& DrawList2D::CommandFor(const TexturePtr& tex, const Rect& clip) {
  // Only the last command can be extended; reusing an earlier match would change the painting
  // order. The returned reference holds until the next command is added.
  if (commands.empty() || commands.back().texture != tex || !SameClip(commands.back().clip, clip)) {
    DrawCommand2D cmd;
    cmd.texture = tex;
    cmd.clip = clip;
    cmd.firstIndex = static_cast<unsigned>(indices.size());
    commands.push_back(cmd);
  }
  return commands.back();
}

void DrawList2D::AddQuad(const Rect& r, Vector2 uv0, Vector2 uv1, Color c, const TexturePtr& tex, const Rect& clip) {
  const Vector2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  // Corners start at the bottom left while v = 0 is the picture's top, so the bottom corners take
  // uv1.y.
  const Vector2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
  AddQuad(corners, uvs, c, tex, clip);
}

void DrawList2D::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], Color c, const TexturePtr& tex,
                         const Rect& clip) {
  DrawCommand2D& cmd = CommandFor(tex, clip);
  const auto base = static_cast<unsigned>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], c});
  // Two triangles share the 0–2 diagonal; with base 4 the indices are 4, 5, 6, 4, 6, 7.
  for (unsigned i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
  cmd.indexCount += 6;
}

void DrawList2D::AddTriangles(const std::vector<Vertex2D>& verts, const std::vector<unsigned>& idx,
                              const TexturePtr& tex, const Rect& clip) {
  DrawCommand2D& cmd = CommandFor(tex, clip);
  const auto base = static_cast<unsigned>(vertices.size());
  vertices.insert(vertices.end(), verts.begin(), verts.end());
  for (unsigned i : idx) indices.push_back(base + i);
  cmd.indexCount += static_cast<unsigned>(idx.size());
}

void Overlay2D::AddProducer(Producer p, void* user) { Producers().emplace_back(p, user); }
void Overlay2D::RemoveProducer(Producer p, void* user) {
  std::erase(Producers(), std::make_pair(p, user));
}
void Overlay2D::Collect(DrawList2D& out) {
  out.Clear();
  // Iterating over a copy lets a callback add or remove producers; the change takes effect at the
  // next collection.
  const auto copy = Producers();
  for (auto& [p, user] : copy) p(out, user);
}

}  // namespace engine::render
