/*
 * Builds the procedural meshes and checks what drawing them depends on. A table of shapes goes
 * through one shared set of checks on indices, winding, normals and texture coordinates, and
 * separate tests then pin sizes, orientation, recalculated normals and the line mesh of the net.
 * The last test uses a bare mesh to show that an index count must fit its topology. Each test
 * makes its own meshes, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/mesh.h"
#include "engine/render/procedural_mesh.h"

using namespace engine;
using namespace engine::render;

namespace {
// Holds a maker rather than a finished mesh, so the shape is built inside the test body and not
// while static objects are being initialised.
struct Case {
  const char* name;
  std::function<MeshPtr()> make;
};

const Case kCases[] = {
    {"sphere", [] { return meshes::Sphere(0.5f, 24, 12); }},
    {"torus", [] { return meshes::Torus(0.3f, 0.05f, 32, 10); }},
    {"box", [] { return meshes::Box({1, 2, 3}); }},
    {"plane", [] { return meshes::Plane(4, 6, 3); }},
    {"cylinder", [] { return meshes::Cylinder(0.2f, 1.5f, 16, true); }},
    {"quad", [] { return meshes::Quad(2, 1); }},
};
}  // namespace

TEST(ProceduralMesh, EveryFaceFacesOutwardAndEveryIndexIsInRange) {
  // The renderer culls by winding and lights by normal: both must agree with the outside.
  for (const Case& c : kCases) {
    const MeshPtr m = c.make();
    ASSERT_EQ(m->topology, MeshTopology::Triangles) << c.name;
    ASSERT_GT(m->IndexCount(), 0u) << c.name;
    // The loop below reads three indices per step, so a count that is not a multiple of 3 would
    // run past the end.
    ASSERT_EQ(m->IndexCount() % 3, 0u) << c.name;
    // One normal per vertex is what lets the loop use the same index for positions and normals.
    ASSERT_EQ(m->Normals().size(), m->VertexCount()) << c.name;
    ASSERT_EQ(m->Uvs().size(), m->VertexCount()) << c.name;
    const auto& p = m->Positions();
    const auto& n = m->Normals();
    const auto& idx = m->Indices();
    int inward = 0;
    for (std::size_t k = 0; k < idx.size(); k += 3) {
      // These stop the test at a bad index before it is used to read the positions and normals
      // below.
      ASSERT_LT(idx[k], p.size());
      ASSERT_LT(idx[k + 1], p.size());
      ASSERT_LT(idx[k + 2], p.size());
      // The cross product of two edges points to the side the winding faces: corners (0,0,0),
      // (1,0,0), (0,1,0) give (0,0,1).
      const Vector3 face = glm::cross(p[idx[k + 1]] - p[idx[k]], p[idx[k + 2]] - p[idx[k]]);
      // Only the sign matters, so the three normals are summed without averaging. Zero counts as
      // inward too, which also catches triangles with no area.
      if (glm::dot(face, n[idx[k]] + n[idx[k + 1]] + n[idx[k + 2]]) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << c.name;
    for (const Vector2& uv : m->Uvs()) {
      // The small margin on both ends allows for float rounding in the generated coordinates.
      EXPECT_GE(uv.x, -1e-5f) << c.name;
      EXPECT_LE(uv.x, 1 + 1e-5f) << c.name;
      EXPECT_GE(uv.y, -1e-5f) << c.name;
      EXPECT_LE(uv.y, 1 + 1e-5f) << c.name;
    }
  }
}

TEST(ProceduralMesh, ShapesHaveTheirSizesAndOrientation) {
  const MeshPtr sphere = meshes::Sphere(0.12f, 32, 16);
  for (const Vector3& v : sphere->Positions()) EXPECT_NEAR(glm::length(v), 0.12f, 1e-5f);
  // v = 0 (the top of a texture) is the north pole.
  EXPECT_NEAR(sphere->Positions()[0].y, 0.12f, 1e-6f);
  const Bounds box = meshes::Box({1, 2, 3})->GetBounds();
  EXPECT_EQ(box.Size(), Vector3(1, 2, 3));
  const MeshPtr plane = meshes::Plane(4, 6, 2);
  EXPECT_EQ(plane->GetBounds().Size(), Vector3(4, 0, 6));
  EXPECT_EQ(plane->Normals()[0], Vector3(0, 1, 0));
  // The far edge (+Z) carries the top row of the picture.
  EXPECT_FLOAT_EQ(plane->Positions()[0].z, 3);
  EXPECT_FLOAT_EQ(plane->Uvs()[0].y, 0);
  EXPECT_EQ(meshes::Quad(2, 1)->Normals()[0], Vector3(0, 0, -1)) << "a quad faces a camera looking along +Z";
  const Bounds torus = meshes::Torus(0.225f, 0.01f)->GetBounds();
  // The outer diameter is 2 * (0.225 + 0.01) = 0.47, and the height is twice the tube radius,
  // 0.02.
  EXPECT_NEAR(torus.Size().x, 0.47f, 1e-3f);
  EXPECT_NEAR(torus.Size().y, 0.02f, 1e-3f) << "the ring lies flat";
}

TEST(ProceduralMesh, RecalculatedNormalsMatchTheSphere) {
  const MeshPtr m = meshes::Sphere(1, 24, 12);
  // Must be a copy, because the recalculation replaces the normals held by the mesh.
  const std::vector<Vector3> original = m->Normals();
  m->RecalculateNormals();
  // Seam and pole vertices are split, so compare away from the poles only.
  for (std::size_t i = 0; i < original.size(); ++i)
    if (std::fabs(m->Positions()[i].y) < 0.9f) {
      // Between unit normals a dot product of 0.97 is an angle of about 14 degrees, which leaves
      // room for the coarse facets.
      EXPECT_GT(glm::dot(original[i], m->Normals()[i]), 0.97f) << i;
    }
}

TEST(ProceduralMesh, NetIsADynamicLineMeshOverItsNodes) {
  const int rows = 5, cols = 8;
  const MeshPtr net = meshes::Net(rows, cols, 0.225f, 0.14f, 0.4f);
  EXPECT_EQ(net->topology, MeshTopology::Lines);
  EXPECT_TRUE(net->dynamic);
  // 5 rows of 8 nodes give 40 vertices. The ring has 8 strings and the rows below 2 * 8 * 4 = 64,
  // so 72 lines and 144 indices are expected next.
  ASSERT_EQ(net->VertexCount(), static_cast<std::size_t>(rows * cols));
  // The top ring plus two strings down from every node above the last row.
  EXPECT_EQ(net->IndexCount(), static_cast<std::size_t>(2 * (cols + 2 * cols * (rows - 1))));
  for (std::uint32_t i : net->Indices()) EXPECT_LT(i, net->VertexCount());
  EXPECT_NEAR(net->Positions().back().y, -0.4f, 1e-5f);
  // Replacing the nodes each frame bumps the version, which is what makes the GPU copy follow.
  const auto v = net->Version();
  std::vector<Vector3> moved = net->Positions();
  moved[0].y -= 0.1f;
  net->SetPositions(moved.data(), moved.size());
  EXPECT_GT(net->Version(), v);
  EXPECT_FLOAT_EQ(net->Positions()[0].y, moved[0].y);
}

TEST(ProceduralMesh, IndicesMustMatchTheTopology) {
  Mesh m;
  EXPECT_THROW(m.SetIndices({0, 1}, MeshTopology::Triangles), std::invalid_argument);
  EXPECT_THROW(m.SetIndices({0, 1, 2}, MeshTopology::Lines), std::invalid_argument);
  // The mesh has no vertices here, so what is checked is the number of indices and not whether
  // they point at a vertex.
  EXPECT_NO_THROW(m.SetIndices({0, 1, 2, 3}, MeshTopology::Lines));
}
