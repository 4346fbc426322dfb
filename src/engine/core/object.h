#pragma once
// Object: a node of a scene. It has a name, a tag, a layer, an active flag, a parent, ordered
// children and a transform, and owns its components. Objects are made by Scene::CreateObject,
// Object::CreateChild and Resources::Instantiate, and freed at the end of the frame in which
// Destroy was called. Keep Ref<Object> (never a raw pointer) across frames.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine {

class Scene;

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kUILayer = 5;

enum class Space { Self, World };

namespace detail {
void BeginBuild();
void EndBuild();
/// Ends the outermost build without waking what it made: the caller keeps the components and
/// wakes them later with WakeAsleep (a scene made ahead of its activation). Inside another
/// build it returns nothing and the outer build wakes them as usual.
std::vector<Ref<Component>> EndBuildAsleep();
/// Wakes components an EndBuildAsleep kept, in the order they were made.
void WakeAsleep(std::vector<Ref<Component>> asleep);
bool Building();
void QueueAttach(Component* c);
}  // namespace detail

/// While one is alive, new components wait to be woken (Awake, OnEnable) until the outermost
/// scope ends, so a builder can set their fields first. Scene loads and prefabs open one.
class BuildScope {
 public:
  BuildScope() { detail::BeginBuild(); }
  ~BuildScope() { detail::EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

class Object final : public HandleTarget {
 public:
  ~Object() override;

  // ---- identity ----
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  Scene* GetScene() const { return scene_; }

  // ---- activation ----
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  /// Cascades to the children: OnEnable/OnDisable of every component whose state changes.
  void SetActive(bool active);

  // ---- hierarchy ----
  Object* Parent() const { return parent_; }
  /// Moves under parent (nullptr: a root of the same scene), keeping the world pose if asked.
  void SetParent(Object* parent, bool worldPositionStays = true);
  const std::vector<Object*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Object* Child(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  /// A descendant by path of names separated by '/' ("Panel/PlayBtn"), inactive ones included.
  Object* Find(std::string_view path) const;
  /// The first descendant with this name, depth first, inactive ones included.
  Object* FindDeep(std::string_view name) const;
  bool IsChildOf(const Object* ancestor) const;
  /// Path from the scene root, "Canvas/Panel/PlayBtn".
  std::string Path() const;
  Object* CreateChild(std::string name);
  /// Destroys this object and its subtree at the end of the frame.
  void Destroy();
  bool IsDestroyed() const { return destroyRequested_; }

  // ---- transform ----
  const Vector3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& r);
  Vector3 LocalEulerAngles() const { return math::EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }
  const Vector3& LocalScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 Position() const;
  void SetPosition(const Vector3& p);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& r);
  Vector3 EulerAngles() const { return math::EulerAngles(Rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
  Vector3 LossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& r);
  const Matrix4& LocalToWorld() const;
  Matrix4 WorldToLocal() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  /// Rotation only (no scale).
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;
  Vector3 Forward() const { return Rotation() * math::kForward; }
  Vector3 Right() const { return Rotation() * math::kRight; }
  Vector3 Up() const { return Rotation() * math::kUp; }
  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vector3& target, const Vector3& up = math::kUp);

  // ---- components ----
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  friend struct ObjectAccess;
  friend struct ComponentAccess;
  Object(Scene* scene, std::string name);

  Component* Attach(std::unique_ptr<Component> c);
  void UpdateHierarchyActive(bool parentActive);
  void MarkDirty();
  void UpdateWorld() const;
  void SetSceneRecursive(Scene* scene);

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = kDefaultLayer;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  mutable bool worldDirty_ = true;
  mutable Matrix4 world_{1};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  bool dying_ = false;  // freed in the current flush
};

// ---- template definitions ----

template <class T, class... Args>
T* Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Object* child : children_)
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Object* child : children_)
    for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* Object::GetComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
