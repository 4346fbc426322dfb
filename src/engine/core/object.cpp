/*
 * Runs the object tree: attaching and waking components, cascading the active state, relinking
 * parents and caching world transforms. New components are woken at once, or queued while a build
 * is open and woken when the outermost one ends. Setters write local values and mark the subtree
 * dirty; world getters recompute on demand from the parent down. Code that may run component
 * callbacks walks Refs instead of raw pointers, since a callback can change the tree.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

void ComponentRefresh(Component* c);
void ComponentUnqueue(Component* c);

namespace detail {
namespace {
int g_buildDepth = 0;
std::vector<Ref<Component>>& Queue() {
  static std::vector<Ref<Component>> q;
  return q;
}
}  // namespace
void BeginBuild() { ++g_buildDepth; }
void EndBuild() {
  if (--g_buildDepth > 0) return;
  // Components made while waking others are appended and woken in the same pass.
  // This runs in BuildScope's destructor, so nothing may leave it: a component whose Awake or
  // OnEnable throws is reported, left disabled, and the others still wake.
  auto& q = Queue();
  // Indexed, with the size read again each round, because a wake can open a build of its own and
  // change this same queue.
  for (std::size_t i = 0; i < q.size(); ++i) {
    Component* c = q[i].Get();
    if (!c) continue;
    std::string why;
    try {
      ComponentUnqueue(c);
    } catch (const std::exception& e) {
      // An empty message is replaced because an empty why means the wake succeeded.
      why = e.what()[0] ? e.what() : "unknown error";
    } catch (...) {
      why = "unknown error";
    }
    if (why.empty()) continue;
    // Resolved afresh, since the component may have been freed during the failed wake.
    if (Component* again = q[i].Get()) {
      Object* o = again->GetObject();
      Log::Line(Str(o ? o->Name() : std::string("?"), ": a component failed to wake (", why,
                    "); it stays disabled"));
      try {
        again->SetEnabled(false);
      } catch (...) {
      }
    }
  }
  q.clear();
}
std::vector<Ref<Component>> EndBuildAsleep() {
  if (--g_buildDepth > 0) return {};
  // Leaves the shared queue empty, so the next build to end does not wake the components handed to
  // the caller.
  return std::exchange(Queue(), {});
}
// Borrows EndBuild to do the waking. The kept components go ahead of those already queued; inside
// another build they simply wait there for the outermost end.
void WakeAsleep(std::vector<Ref<Component>> asleep) {
  BeginBuild();
  auto& q = Queue();
  q.insert(q.begin(), std::make_move_iterator(asleep.begin()), std::make_move_iterator(asleep.end()));
  EndBuild();
}
bool Building() { return g_buildDepth > 0; }
void QueueAttach(Component* c) { Queue().push_back(c); }
}  // namespace detail

Object::Object(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

Object::~Object() = default;

// The owner and scene registration are set before any waking, so callbacks find the component
// fully attached. One added to an object already marked for destruction takes on that mark.
Component* Object::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->object_ = this;
  components_.push_back(std::move(c));
  scene_->RegisterComponent(raw);
  if (destroyRequested_) raw->destroyRequested_ = true;
  if (detail::Building()) {
    raw->queued_ = true;
    detail::QueueAttach(raw);
  } else {
    ComponentRefresh(raw);
  }
  return raw;
}

// Under an inactive parent only activeSelf_ changes: the effective state stays false, and no
// component is refreshed until the parent is activated.
void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::UpdateHierarchyActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // The children depend only on this effective value, so if it is unchanged the whole subtree is
  // left alone.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // A snapshot, because a refresh may add or free components and so invalidate iteration over
  // components_.
  std::vector<Ref<Component>> comps;
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& ref : comps)
    if (Component* c = ref.Get()) ComponentRefresh(c);
  // Children freed or moved elsewhere by a callback are skipped. The rest receive the current
  // activeInHierarchy_, not the earlier result, in case a callback toggled this object again.
  std::vector<Ref<Object>> kids(children_.begin(), children_.end());
  for (auto& ref : kids)
    if (Object* child = ref.Get(); child && child->parent_ == this)
      child->UpdateHierarchyActive(activeInHierarchy_);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Line(Str("SetParent: ", name_, " cannot go under its own descendant"));
    return;
  }
  // MoveRootTo takes a root, so the object is detached from its old parent before it changes
  // scene.
  if (parent && parent->scene_ != scene_) {
    if (parent_) SetParent(nullptr, worldPositionStays);
    scene_->MoveRootTo(this, *parent->scene_);
  }
  // Read before relinking, while the old parent still defines the world pose. Only position and
  // rotation are restored; the local scale is kept, so the world scale may change.
  const Vector3 worldPos = Position();
  const Quaternion worldRot = Rotation();
  auto& from = parent_ ? parent_->children_ : scene_->RootList();
  std::erase(from, this);
  parent_ = parent;
  auto& to = parent_ ? parent_->children_ : scene_->RootList();
  to.push_back(this);
  MarkDirty();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  // Done last, so callbacks see the new parent and pose.
  UpdateHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Object* Object::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Object::SiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->Roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The object is removed before clamping, so the size counts only its siblings. In [A, B, C],
// moving A to index 9 clamps to 2 and gives [B, C, A].
void Object::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->RootList();
  std::erase(list, this);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void Object::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Object::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first live match at each level and never backtracks, so with two children named
// "Panel" only the first is searched. Empty parts are skipped ("A//B" equals "A/B"), and a path
// with no names gives nullptr, not this object.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Object* next = nullptr;
    for (Object* child : at->children_)
      if (!child->destroyRequested_ && child->name_ == part) {
        next = child;
        break;
      }
    at = next;
  }
  return at == this ? nullptr : const_cast<Object*>(at);
}

// Searches a child's whole subtree before its next sibling, and skips the subtree of a child
// marked for destruction.
Object* Object::FindDeep(std::string_view name) const {
  for (Object* child : children_) {
    if (child->destroyRequested_) continue;
    if (child->name_ == name) return child;
    if (Object* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

// Starts at the parent, so an object is not its own child.
bool Object::IsChildOf(const Object* ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

std::string Object::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

Object* Object::CreateChild(std::string name) { return scene_->CreateObject(std::move(name), this); }

void Object::Destroy() { scene_->RequestDestroy(this); }

// ---- transform ----

void Object::MarkDirty() {
  if (worldDirty_) return;  // a dirty node's descendants are dirty already
  worldDirty_ = true;
  for (Object* child : children_) child->MarkDirty();
}

// Brings the ancestors up to date first, stopping at the first clean one. A clean node therefore
// has clean ancestors, which is what lets MarkDirty stop early at a dirty node.
void Object::UpdateWorld() const {
  if (!worldDirty_) return;
  const Matrix4 local = math::Trs(localPosition_, localRotation_, localScale_);
  if (parent_) {
    parent_->UpdateWorld();
    world_ = parent_->world_ * local;
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

void Object::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  worldDirty_ = false;  // force MarkDirty to walk the subtree
  MarkDirty();
}
void Object::SetLocalRotation(const Quaternion& r) {
  localRotation_ = glm::normalize(r);
  worldDirty_ = false;
  MarkDirty();
}
void Object::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  worldDirty_ = false;
  MarkDirty();
}

Vector3 Object::Position() const {
  UpdateWorld();
  return Vector3(world_[3]);
}

void Object::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Object::Rotation() const {
  UpdateWorld();
  return worldRotation_;
}

// World rotation is parent times local, so the parent's inverse goes on the left. With both about
// the same axis, a parent at 30 degrees and a target of 90 give a local 60.
void Object::SetRotation(const Quaternion& r) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
}

void Object::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
  SetPosition(p);
  SetRotation(r);
}

// Multiplies scales per axis and ignores rotation: (2, 1, 1) over (3, 1, 1) gives (6, 1, 1).
Vector3 Object::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

const Matrix4& Object::LocalToWorld() const {
  UpdateWorld();
  return world_;
}
Matrix4 Object::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Object::TransformPoint(const Vector3& p) const { return Vector3(LocalToWorld() * Vector4(p, 1)); }
Vector3 Object::InverseTransformPoint(const Vector3& p) const {
  return Vector3(WorldToLocal() * Vector4(p, 1));
}
Vector3 Object::TransformDirection(const Vector3& d) const { return Rotation() * d; }
Vector3 Object::InverseTransformDirection(const Vector3& d) const {
  return glm::inverse(Rotation()) * d;
}

// Self turns delta by the rotation but does not scale it, so a length of 1 stays one world unit
// even under a scaled parent.
void Object::Translate(const Vector3& delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? Rotation() * delta : delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Object::Rotate(const Vector3& e, Space space) {
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * math::Euler(e));
  else
    SetRotation(math::Euler(e) * Rotation());
}

void Object::LookAt(const Vector3& target, const Vector3& up) {
  SetRotation(math::LookRotation(target - Position(), up));
}

void Object::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Object* child : children_) child->SetSceneRecursive(scene);
}

}  // namespace engine
