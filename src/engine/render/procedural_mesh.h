#pragma once
// Procedural meshes, centred on the origin of their own frame, with normals and uvs (v = 0 at
// the top of a texture), clockwise front faces. Sizes are metres.
#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"

namespace engine::render::meshes {

/// A UV sphere: `segments` around the Y axis, `rings` from pole to pole. u runs once around
/// (from -Z through +X), v from the north pole (0) to the south pole (1).
MeshPtr Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
/// A ring lying in the XZ plane (a tyre, a handle): major radius to the tube's centre, minor
/// radius of the tube.
MeshPtr Torus(float majorRadius = 0.225f, float minorRadius = 0.01f, int segments = 48, int sides = 12);
/// An axis-aligned box; each face carries the whole texture.
MeshPtr Box(const Vector3& size = Vector3(1));
/// A horizontal rectangle in XZ facing +Y, `subdivisions` quads along each side; uvs span
/// 0..1 (scale them in the material to tile).
MeshPtr Plane(float width = 10, float depth = 10, int subdivisions = 1);
/// An upright cylinder along Y (poles, posts), with caps if asked.
MeshPtr Cylinder(float radius = 0.5f, float height = 1, int segments = 24, bool caps = true);
/// A vertical rectangle in XY facing -Z (towards a camera looking along +Z): boards,
/// backdrops, billboards.
MeshPtr Quad(float width = 1, float height = 1);
/// A line mesh through `positions` with the given segment pairs; dynamic, for the net: replace
/// the positions each frame with Mesh::SetPositions.
MeshPtr Lines(std::vector<Vector3> positions, std::vector<std::uint32_t> pairs);
/// A hanging net: a tube of `rows` rings of `columns` nodes, the top ring of
/// radius topRadius narrowing to bottomRadius at depth `height` below. Nodes are laid out row
/// by row (index = row × columns + column); the segments join each node to its neighbour
/// round the ring and diagonally to the two nodes below it, like a knotted net. Dynamic.
MeshPtr Net(int rows = 6, int columns = 12, float topRadius = 0.225f, float bottomRadius = 0.14f,
            float height = 0.42f);
/// The node positions Net() starts from (row by row).
std::vector<Vector3> NetNodes(int rows, int columns, float topRadius, float bottomRadius, float height);

}  // namespace engine::render::meshes
