#pragma once
// Scene: owns a tree of objects and the per-scene services (the physics world, for one).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace engine {

/// A per-scene service (such as the physics world), made on first use and destroyed with the
/// scene after its objects.
class SceneService {
 public:
  virtual ~SceneService() = default;
  /// One physics step of `dt` seconds; contact callbacks are delivered from here.
  virtual void FixedStep(float /*dt*/) {}
};

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }

  /// A new active object at the origin, as a root or under parent (which must be in this scene).
  Object* CreateObject(std::string name, Object* parent = nullptr);
  const std::vector<Object*>& Roots() const { return roots_; }

  /// With '/', a path from a root ("Canvas/Panel/PlayBtn"; inactive descendants included).
  /// Without, the first active object of that name, depth first.
  Object* Find(std::string_view pathOrName) const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const;

  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;
  void ForEachService(const std::function<void(SceneService&)>& fn);

  /// Every live component in creation order (for the frame loop).
  const std::vector<Component*>& AllComponents() const { return components_; }
  std::size_t ObjectCount() const { return objects_.size(); }

  // ---- used by Object, Engine and SceneManager ----
  void RegisterComponent(Component* c);
  void RequestDestroy(Object* o);
  void RequestDestroy(Component* c);
  /// Frees what was destroyed this frame. Returns true if anything was freed.
  bool FlushDestroyed();
  /// Moves a root object and its subtree into another scene (the persistent one).
  void MoveRootTo(Object* root, Scene& target);
  std::vector<Object*>& RootList() { return roots_; }

 private:
  void FindAllWithTag(const Object* o, std::string_view tag, std::vector<Object*>& out) const;
  void DestroyNow(Object* o);

  std::string name_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Object*> roots_;
  std::vector<Component*> components_;
  std::vector<Ref<Object>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneService>>> services_;
  bool tearingDown_ = false;
};

template <class T>
T* Scene::FindComponent(bool includeInactive) const {
  for (Component* c : components_)
    if (c && !c->IsDestroyed() && (includeInactive || c->IsActiveAndEnabled()))
      if (auto* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_)
    if (c && !c->IsDestroyed() && (includeInactive || c->IsActiveAndEnabled()))
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

template <class T>
T& Scene::Service() {
  if (T* existing = FindService<T>()) return *existing;
  auto made = std::make_unique<T>(*this);
  T* raw = made.get();
  services_.emplace_back(std::type_index(typeid(T)), std::move(made));
  return *raw;
}

template <class T>
T* Scene::FindService() const {
  for (const auto& [type, service] : services_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
  return nullptr;
}

}  // namespace engine
