#pragma once
// Cloth: a soft net hanging from its object: nodes joined by threads, stepped with the physics.
//
// The net is a tapered tube of Columns() x Rows() nodes: row 0 is the top ring, of radius
// TopRadius around the object's local Y axis at the object's origin, pinned to the object (it
// follows the object's transform); the last row hangs Height() lower with BottomRadius. The
// nodes are joined around each ring, down each column and across each cell.
//
// Only the sphere colliders handed to SetSphereColliders push the net (at most
// kMaxSphereColliders of them); the net never pushes back, so it cannot change where they go.
// Empty slots and spheres that are destroyed, disabled or inactive are skipped each step. A
// sphere pushes the nodes it holds out to its surface and carries them along by friction.
//
// The net is simulated in its object's frame: its ring is pinned there, and the world's gravity
// and the spheres are brought into that frame once a step. Moving the object carries the whole
// net with it (and wakes it). The frame's scale is taken as even: a sphere's radius is scaled by
// the frame's mean scale.
//
// A net that has come to rest with no listed sphere near it sleeps: it is not simulated, and
// its nodes stay where they hang, until a listed sphere comes within reach or the object moves.
//
// The shape setters rebuild the net at rest. NodePositions() and LocalNodePositions() are
// refreshed after every physics step that moved the net, and NodesVersion() counts those
// refreshes, so a renderer redraws the net only when it has moved; with Triangles() or Lines()
// they are all a renderer needs.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine {

class PhysicsWorld;
class SphereCollider;

class Cloth final : public Component {
 public:
  static constexpr int kMaxSphereColliders = 10;

  Cloth();
  ~Cloth() override;

  // ---- shape (local units of the object) ----
  /// Nodes around each ring, 3 or more (default 12).
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  /// Rings from the top, 2 or more (default 8).
  int Rows() const { return rows_; }
  void SetRows(int rows);
  float TopRadius() const { return topRadius_; }
  void SetTopRadius(float radius);
  float BottomRadius() const { return bottomRadius_; }
  void SetBottomRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);

  // ---- material ----
  /// Kilograms for the whole net (default 0.1).
  float Mass() const { return mass_; }
  void SetMass(float kg);
  /// 0 (limp) to 1 (stiff threads, the default 0.9).
  float Stiffness() const { return stiffness_; }
  void SetStiffness(float stiffness);
  /// 0 to 1 per step (default 0.05).
  float Damping() const { return damping_; }
  void SetDamping(float damping);

  // ---- the spheres that push it ----
  /// Replaces the list. Null entries are allowed (empty slots); entries past
  /// kMaxSphereColliders are ignored with a log line.
  void SetSphereColliders(const std::vector<SphereCollider*>& colliders);
  const std::vector<Ref<SphereCollider>>& SphereColliders() const { return spheres_; }

  // ---- for drawing ----
  /// World positions, row by row from the top ring: node (row, column) is at
  /// row * Columns() + column.
  const std::vector<Vector3>& NodePositions() const { return nodes_; }
  /// The same nodes in the object's local frame.
  const std::vector<Vector3>& LocalNodePositions() const { return local_; }
  /// Grows by one each time the node positions change (a step of an awake net, a move of its
  /// object, a rebuild); a still, sleeping net keeps it.
  std::uint64_t NodesVersion() const { return version_; }
  /// The rest positions in the object's local frame, in the same order.
  const std::vector<Vector3>& RestPositions() const { return rest_; }
  /// Three node indices per triangle, two per cell.
  const std::vector<int>& Triangles() const { return triangles_; }
  /// Two node indices per thread: around every ring and down every column.
  const std::vector<int>& Lines() const { return lines_; }
  int NodeCount() const { return columns_ * rows_; }
  /// At rest with no listed sphere near: the net is not simulated.
  bool IsAsleep() const;

  void OnEnable() override;
  void OnDisable() override;

  struct Sim;

 private:
  friend class PhysicsWorld;
  void Rebuild();                       // rest shape and index lists; the sim restarts
  void Step(PhysicsWorld& world, float dt);

  int columns_ = 12;
  int rows_ = 8;
  float topRadius_ = 0.23f;
  float bottomRadius_ = 0.1f;
  float height_ = 0.4f;
  float mass_ = 0.1f;
  float stiffness_ = 0.9f;
  float damping_ = 0.05f;
  std::vector<Ref<SphereCollider>> spheres_;
  std::vector<Vector3> rest_;
  std::vector<Vector3> nodes_;
  std::vector<Vector3> local_;
  std::uint64_t version_ = 0;
  std::vector<int> triangles_;
  std::vector<int> lines_;
  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<Sim> sim_;
};

}  // namespace engine
