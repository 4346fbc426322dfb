/*
 * Builds the vertex and index data of the stock shapes and hands it over as Mesh objects. Sphere,
 * torus, plane and cylinder side describe a surface as a function of (s, t), which Builder::Sheet
 * samples on a grid; the box, the quad and the cylinder caps add their vertices directly. Both
 * routes send their triangles through Builder::Tri, which settles the winding from the vertex
 * normals, so normals must be in place before faces are made. Net takes another path: it joins the
 * points of NetNodes with index pairs and passes both to Lines, which sets no normals or uvs.
 */
#include "engine/render/procedural_mesh.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::render::meshes {
namespace {
using math::kPi;

// p, n and uv run in parallel, one entry per vertex, and idx refers to them by position. Add is
// what keeps the three the same length.
struct Builder {
  std::vector<Vector3> p, n;
  std::vector<Vector2> uv;
  std::vector<std::uint32_t> idx;

  std::uint32_t Add(const Vector3& pos, const Vector3& normal, const Vector2& t) {
    p.push_back(pos);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<std::uint32_t>(p.size() - 1);
  }
  // Front faces are those whose cross(b - a, c - a) points along the outward normal; the
  // builders only say which vertices make a face and this puts them in that order.
  void Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vector3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
    // The bound is on the squared length of the cross product, so it drops triangles of area below
    // about 5e-11.
    if (glm::dot(face, face) < 1e-20f) return;  // degenerate (a pole of the sphere)
    // Summing the three normals gives a rough outward direction even where they differ, as on a
    // curved sheet. Swapping two corners reverses the winding.
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    idx.insert(idx.end(), {a, b, c});
  }
  // Corners come in reading order, not round the edge: 0 1 / 2 3 becomes triangles 0 1 2 and 1 3
  // 2, which share the diagonal 1-2.
  void QuadFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {  // a b / c d
    Tri(a, b, c);
    Tri(b, d, c);
  }
  // A (rows + 1) x (cols + 1) sheet from a function of (s, t) in [0, 1]^2.
  void Sheet(int cols, int rows, const std::function<void(float s, float t, Vector3& pos, Vector3& nor, Vector2& tex)>& fn) {
    // Indices are offset by what the builder already holds, so a sheet can follow other vertices.
    const auto first = static_cast<std::uint32_t>(p.size());
    // Both loops include the end value. On a closed shape the last column repeats the first one's
    // positions with s = 1, so the texture does not run backwards across the seam: 32 segments
    // have 33 columns.
    for (int i = 0; i <= rows; ++i)
      for (int j = 0; j <= cols; ++j) {
        Vector3 pos, nor;
        Vector2 tex;
        // cols and rows must be at least 1 here, or this divides by zero; the callers clamp their
        // arguments first.
        fn(static_cast<float>(j) / static_cast<float>(cols), static_cast<float>(i) / static_cast<float>(rows), pos, nor, tex);
        Add(pos, nor, tex);
      }
    const auto stride = static_cast<std::uint32_t>(cols + 1);
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < cols; ++j) {
        // With cols = 4 the stride is 5, so the cell at i = 1, j = 2 has corners 7, 8, 12 and 13,
        // counted from first.
        const std::uint32_t a = first + static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
        QuadFace(a, a + 1, a + stride, a + stride + 1);
      }
  }
  // The arrays are moved out, so a Builder makes one mesh and is then spent.
  MeshPtr Finish(const char* name) {
    auto m = std::make_shared<Mesh>(name);
    m->SetPositions(std::move(p));
    m->SetNormals(std::move(n));
    m->SetUvs(std::move(uv));
    m->SetIndices(std::move(idx), MeshTopology::Triangles);
    return m;
  }
};

// Around the Y axis: 0 at -Z, a quarter turn at +X.
Vector3 Around(float turn) { return {std::sin(turn * 2 * kPi), 0, -std::cos(turn * 2 * kPi)}; }
}  // namespace

MeshPtr Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Builder b;
  b.Sheet(segments, rings, [&](float s, float t, Vector3& pos, Vector3& nor, Vector2& tex) {
    const float theta = t * kPi;
    // sin and cos of the same angle keep this at unit length, so it serves as the normal and,
    // scaled by radius, as the position. t = 0.5 is the equator.
    nor = Around(s) * std::sin(theta) + Vector3(0, std::cos(theta), 0);
    pos = nor * radius;
    tex = {s, t};
  });
  return b.Finish("Sphere");
}

MeshPtr Torus(float majorRadius, float minorRadius, int segments, int sides) {
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  Builder b;
  b.Sheet(segments, sides, [&](float s, float t, Vector3& pos, Vector3& nor, Vector2& tex) {
    const Vector3 radial = Around(s);
    const float a = t * 2 * kPi;
    // a turns round the tube from its outermost point over the top. With the default radii the
    // distance from the Y axis runs from 0.235 at a = 0 to 0.215 half a turn later.
    nor = radial * std::cos(a) + Vector3(0, std::sin(a), 0);
    pos = radial * majorRadius + nor * minorRadius;
    tex = {s, t};
  });
  return b.Finish("Torus");
}

MeshPtr Box(const Vector3& size) {
  const Vector3 h = size * 0.5f;
  Builder b;
  // Each face: outward normal, the texture's right and down directions on it.
  const Vector3 faces[6][3] = {
      {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, -1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const auto& f : faces) {
    const Vector3 n = f[0], r = f[1], d = f[2];
    // The product is per component, so the normal picks the half extent of its own axis. For size
    // (2, 4, 6) the +X face has its centre at (1, 0, 0) and its first corner at (1, 2, -3).
    const Vector3 c = n * h;
    const Vector3 hr = r * h, hd = d * h;
    // Each face gets four vertices of its own, because faces meeting at a corner need different
    // normals there.
    const std::uint32_t a = b.Add(c - hr - hd, n, {0, 0});
    const std::uint32_t bb = b.Add(c + hr - hd, n, {1, 0});
    const std::uint32_t cc = b.Add(c - hr + hd, n, {0, 1});
    const std::uint32_t dd = b.Add(c + hr + hd, n, {1, 1});
    b.QuadFace(a, bb, cc, dd);
  }
  return b.Finish("Box");
}

MeshPtr Plane(float width, float depth, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  Builder b;
  b.Sheet(subdivisions, subdivisions, [&](float s, float t, Vector3& pos, Vector3& nor, Vector2& tex) {
    // t = 0 is the far edge (+Z): the top of the picture lies away from a camera looking +Z.
    pos = {(s - 0.5f) * width, 0, (0.5f - t) * depth};
    nor = {0, 1, 0};
    tex = {s, t};
  });
  return b.Finish("Plane");
}

MeshPtr Cylinder(float radius, float height, int segments, bool caps) {
  segments = std::max(segments, 3);
  Builder b;
  const float h = height * 0.5f;
  // One row is enough, since the side is straight from top (t = 0) to bottom (t = 1).
  b.Sheet(segments, 1, [&](float s, float t, Vector3& pos, Vector3& nor, Vector2& tex) {
    nor = Around(s);
    pos = nor * radius + Vector3(0, h - t * height, 0);
    tex = {s, t};
  });
  if (caps) {
    for (float side : {1.0f, -1.0f}) {
      const Vector3 n(0, side, 0);
      // The caps repeat the rim positions rather than share the side's vertices, whose normals
      // point outwards and not along Y.
      const std::uint32_t centre = b.Add({0, h * side, 0}, n, {0.5f, 0.5f});
      const auto first = static_cast<std::uint32_t>(b.p.size());
      for (int j = 0; j <= segments; ++j) {
        const Vector3 a = Around(static_cast<float>(j) / static_cast<float>(segments));
        // Maps the rim to a circle of radius 0.5 about the middle of the texture; the point at -Z
        // lands on (0.5, 0).
        b.Add(a * radius + Vector3(0, h * side, 0), n, {0.5f + a.x * 0.5f, 0.5f + a.z * 0.5f});
      }
      // The same order serves both caps, as Tri turns the triangles to match the normal up or
      // down.
      for (int j = 0; j < segments; ++j)
        b.Tri(centre, first + static_cast<std::uint32_t>(j), first + static_cast<std::uint32_t>(j + 1));
    }
  }
  return b.Finish("Cylinder");
}

MeshPtr Quad(float width, float height) {
  Builder b;
  const Vector3 n(0, 0, -1);
  const std::uint32_t a = b.Add({-width / 2, height / 2, 0}, n, {0, 0});
  const std::uint32_t bb = b.Add({width / 2, height / 2, 0}, n, {1, 0});
  const std::uint32_t c = b.Add({-width / 2, -height / 2, 0}, n, {0, 1});
  const std::uint32_t d = b.Add({width / 2, -height / 2, 0}, n, {1, 1});
  b.QuadFace(a, bb, c, d);
  return b.Finish("Quad");
}

MeshPtr Lines(std::vector<Vector3> positions, std::vector<std::uint32_t> pairs) {
  auto m = std::make_shared<Mesh>("Lines");
  m->dynamic = true;
  m->SetPositions(std::move(positions));
  // Two indices make one segment. Nothing here checks that they lie within positions.
  m->SetIndices(std::move(pairs), MeshTopology::Lines);
  return m;
}

std::vector<Vector3> NetNodes(int rows, int columns, float topRadius, float bottomRadius, float height) {
  // At least two rows, because t below divides by rows - 1.
  rows = std::max(rows, 2);
  columns = std::max(columns, 3);
  std::vector<Vector3> nodes;
  nodes.reserve(static_cast<std::size_t>(rows * columns));
  for (int r = 0; r < rows; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rows - 1);
    // Every other ring is turned half a mesh so the strings cross in diamonds.
    const float offset = (r % 2) ? 0.5f : 0.0f;
    const float radius = math::LerpUnclamped(topRadius, bottomRadius, t);
    for (int c = 0; c < columns; ++c) {
      const Vector3 a = Around((static_cast<float>(c) + offset) / static_cast<float>(columns));
      // The top ring lies at y = 0 and the last at -height. Net relies on this row by row order
      // for its indices.
      nodes.push_back(a * radius + Vector3(0, -height * t, 0));
    }
  }
  return nodes;
}

MeshPtr Net(int rows, int columns, float topRadius, float bottomRadius, float height) {
  // These limits must match those in NetNodes, or the indices would not fit the nodes it returns.
  rows = std::max(rows, 2);
  columns = std::max(columns, 3);
  std::vector<std::uint32_t> pairs;
  auto at = [columns](int r, int c) {
    // Wraps the column in both directions: with 12 columns, -1 gives 11 and 12 gives 0. The second
    // modulo is needed because % keeps the sign of a negative c.
    return static_cast<std::uint32_t>(r * columns + ((c % columns) + columns) % columns);
  };
  // Only the top ring is joined round its circumference; lower rings are held by the diagonals
  // alone.
  for (int c = 0; c < columns; ++c) pairs.insert(pairs.end(), {at(0, c), at(0, c + 1)});
  for (int r = 0; r + 1 < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Odd rings sit half a step further round, so the two nodes below an odd node are c and c +
      // 1, and below an even one c - 1 and c. Changing the offset in NetNodes means changing this
      // too.
      const int other = (r % 2) ? c + 1 : c - 1;
      pairs.insert(pairs.end(), {at(r, c), at(r + 1, c), at(r, c), at(r + 1, other)});
    }
  auto m = Lines(NetNodes(rows, columns, topRadius, bottomRadius, height), std::move(pairs));
  return m;
}

}  // namespace engine::render::meshes
