// InstanceBatch: copies of small meshes written into one mesh, moved in place.
#include "engine/render/instance_batch.h"

#include <gtest/gtest.h>

#include "engine/render/procedural_mesh.h"

namespace {

using engine::Color;
using engine::Matrix4;
using engine::Vector3;
using engine::render::InstanceBatch;

TEST(InstanceBatchTest, CopiesShapesWithTheirTransformsAndColoursAndMovesOnlyWhatMoved) {
  auto box = engine::render::meshes::Box(Vector3(1));
  auto quad = engine::render::meshes::Quad(1, 1);
  InstanceBatch batch({box, quad});
  batch.SetInstances({{0, glm::translate(Matrix4(1), Vector3(10, 0, 0)), Color(1, 0, 0, 1)},
                      {1, glm::translate(Matrix4(1), Vector3(0, 5, 0)), Color(0, 1, 0, 1)},
                      {7, Matrix4(1), Color::White()}});  // an unknown shape adds nothing
  const auto& mesh = *batch.GetMesh();
  ASSERT_EQ(mesh.VertexCount(), box->VertexCount() + quad->VertexCount());
  ASSERT_EQ(mesh.IndexCount(), box->IndexCount() + quad->IndexCount());
  EXPECT_EQ(mesh.Positions()[0], box->Positions()[0] + Vector3(10, 0, 0));
  EXPECT_EQ(mesh.Colors()[0].r, 1.0f);
  EXPECT_EQ(mesh.Colors()[0].g, 0.0f);
  const std::size_t q = box->VertexCount();
  EXPECT_EQ(mesh.Positions()[q], quad->Positions()[0] + Vector3(0, 5, 0));
  EXPECT_EQ(mesh.Colors()[q].g, 1.0f);
  // The second copy's triangles index its own vertices.
  EXPECT_EQ(mesh.Indices()[box->IndexCount()], quad->Indices()[0] + q);

  // A turned copy's normals turn with it; the other copy stays put; one move is one new version.
  const auto version = mesh.Version();
  batch.SetTransform(0, glm::rotate(Matrix4(1), engine::math::kPi / 2, Vector3(0, 1, 0)));
  batch.Apply();
  EXPECT_GT(mesh.Version(), version);
  const glm::mat3 turn(glm::rotate(Matrix4(1), engine::math::kPi / 2, Vector3(0, 1, 0)));
  EXPECT_LT(glm::length(mesh.Normals()[0] - turn * box->Normals()[0]), 1e-5f);
  EXPECT_LT(glm::length(mesh.Positions()[0] - turn * box->Positions()[0]), 1e-5f);
  EXPECT_EQ(mesh.Positions()[q], quad->Positions()[0] + Vector3(0, 5, 0));
  const auto after = mesh.Version();
  batch.Apply();  // nothing moved since
  EXPECT_EQ(mesh.Version(), after);
}

}  // namespace
