/*
 * Creates, finds, destroys and moves the objects of a scene. objects_ owns them all in one flat
 * list, while roots_, components_ and the child lists hold plain pointers that must be kept in
 * step with it. RequestDestroy only marks and queues; FlushDestroyed later runs the teardown and
 * frees the memory. DestroyNow does both at once for a whole subtree.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

void ComponentTeardown(Component* c);

struct ObjectAccess {
  // Sets flags only; nothing is called or freed here.
  static void MarkSubtree(Object* o) {
    o->destroyRequested_ = true;
    for (auto& c : o->components_) c->destroyRequested_ = true;
    for (Object* child : o->children_) MarkSubtree(child);
  }
  // Lists a parent before its children, and so sets the order in which DestroyNow tears components
  // down.
  static void Collect(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (Object* child : o->children_) Collect(child, out);
  }
  static std::vector<std::unique_ptr<Component>>& Components(Object* o) { return o->components_; }
  static void Detach(Object* o, std::vector<Object*>& roots) {
    // A root is listed in roots and any other object in its parent's children, so parent_ must be
    // read before it is cleared.
    auto& list = o->parent_ ? o->parent_->children_ : roots;
    std::erase(list, o);
    o->parent_ = nullptr;
  }
  static void SetDying(Object* o) { o->dying_ = true; }
  static bool Dying(const Object* o) { return o->dying_; }
  static void SetScene(Object* o, Scene* s) { o->SetSceneRecursive(s); }
  static Object* Make(Scene* s, std::string name) { return new Object(s, std::move(name)); }
};

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
  tearingDown_ = true;
  // Objects first (their OnDisable/OnDestroy may still use a service), then the services.
  std::vector<Ref<Object>> roots(roots_.begin(), roots_.end());
  // The walk uses a copy because DestroyNow erases from roots_. A root freed during the teardown
  // of an earlier one reads null and is skipped.
  for (auto& ref : roots)
    if (Object* o = ref.Get()) DestroyNow(o);
  objects_.clear();
  components_.clear();
  while (!services_.empty()) services_.pop_back();
}

Object* Scene::CreateObject(std::string name, Object* parent) {
  // An object lives in the same scene as its parent, so the parent's scene takes over the call.
  if (parent && parent->GetScene() != this) return parent->GetScene()->CreateObject(std::move(name), parent);
  std::unique_ptr<Object> made(ObjectAccess::Make(this, std::move(name)));
  Object* o = made.get();
  objects_.push_back(std::move(made));
  // Each new object starts as a root; SetParent then places it under the parent, if one is given.
  roots_.push_back(o);
  if (parent) o->SetParent(parent, false);
  return o;
}

// A path with a slash is followed from the roots, other names are searched at any depth. "/A"
// matches only a root named A, and this branch does not test whether that root is active. "A/B"
// tries each root named A until one of them finds B.
Object* Scene::Find(std::string_view path) const {
  if (path.find('/') != std::string_view::npos) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Object* root : roots_) {
      if (root->IsDestroyed() || root->Name() != head) continue;
      if (slash == std::string_view::npos) return root;
      if (Object* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }
  // Depth first, active objects only.
  std::vector<Object*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    // Skipping an object here skips its whole subtree, as its children are never pushed.
    if (!o->ActiveInHierarchy() || o->IsDestroyed()) continue;
    if (o->Name() == path) return o;
    const auto& kids = o->Children();
    // Pushed in reverse so that the first child is popped first and siblings are visited in order.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

void Scene::FindAllWithTag(const Object* o, std::string_view tag, std::vector<Object*>& out) const {
  if (!o->ActiveInHierarchy() || o->IsDestroyed()) return;
  if (o->CompareTag(tag)) out.push_back(const_cast<Object*>(o));
  for (Object* child : o->Children()) FindAllWithTag(child, tag, out);
}

Object* Scene::FindWithTag(std::string_view tag) const {
  std::vector<Object*> all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (Object* root : roots_) FindAllWithTag(root, tag, out);
  return out;
}

void Scene::ForEachService(const std::function<void(SceneService&)>& fn) {
  // Going by index and reading the size each time lets fn add services: the list may grow safely
  // and the new ones are visited too.
  for (std::size_t i = 0; i < services_.size(); ++i) fn(*services_[i].second);
}

void Scene::RegisterComponent(Component* c) { components_.push_back(c); }

void Scene::RequestDestroy(Object* o) {
  if (!o || o->IsDestroyed()) return;
  ObjectAccess::MarkSubtree(o);
  pendingObjects_.push_back(o);
}

void Scene::RequestDestroy(Component* c) {
  if (!c || c->IsDestroyed()) return;
  c->destroyRequested_ = true;
  pendingComponents_.push_back(c);
}

// Works in passes: tear down the components while the subtree is still linked, detach its top,
// then flag and free the objects.
void Scene::DestroyNow(Object* o) {
  std::vector<Object*> subtree;
  ObjectAccess::Collect(o, subtree);
  ObjectAccess::MarkSubtree(o);
  for (Object* x : subtree) {
    // Teardown may change the component list, so the walk uses a copy made of Refs and skips
    // components that are already freed.
    std::vector<Ref<Component>> comps;
    for (auto& c : ObjectAccess::Components(x)) comps.emplace_back(c.get());
    for (auto& ref : comps)
      if (Component* c = ref.Get()) ComponentTeardown(c);
  }
  ObjectAccess::Detach(o, roots_);
  // Everything in the subtree is unlinked and freed now; handles read empty from here on.
  for (Object* x : subtree) {
    ObjectAccess::SetDying(x);
    for (auto& c : ObjectAccess::Components(x)) {
      auto it = std::find(components_.begin(), components_.end(), c.get());
      // Set to null rather than erased, so the other entries keep their places; FlushDestroyed
      // drops the nulls at its end.
      if (it != components_.end()) *it = nullptr;
    }
  }
  // Subtree members may lie anywhere in objects_, so the dying flag picks them out in one pass.
  std::erase_if(objects_, [](const std::unique_ptr<Object>& p) { return ObjectAccess::Dying(p.get()); });
}

bool Scene::FlushDestroyed() {
  bool any = false;
  // OnDestroy handlers may destroy more; keep going until nothing is pending.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // Taking the queues first means that requests made during teardown land in empty ones and are
    // handled in the next round.
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c) continue;
      ComponentTeardown(c);
      Object* owner = c->GetObject();
      std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
      // This erase frees c, so its owner is read and its entry in components_ cleared beforehand.
      std::erase_if(ObjectAccess::Components(owner),
                    [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      any = true;
    }
    for (auto& ref : objects)
      if (Object* o = ref.Get()) {
        DestroyNow(o);
        any = true;
      }
  }
  if (any) std::erase(components_, nullptr);
  return any;
}

// Moves a root with its subtree; an object with a parent, or one already in target, is left alone.
// Ownership passes through the unique_ptrs, so addresses do not change and pointers to the objects
// stay good.
void Scene::MoveRootTo(Object* root, Scene& target) {
  if (&target == this || root->Parent()) return;
  std::vector<Object*> subtree;
  ObjectAccess::Collect(root, subtree);
  std::erase(roots_, root);
  for (Object* x : subtree) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [x](const std::unique_ptr<Object>& p) { return p.get() == x; });
    if (it == objects_.end()) continue;
    target.objects_.push_back(std::move(*it));
    objects_.erase(it);
    for (auto& c : ObjectAccess::Components(x)) {
      std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
      target.components_.push_back(c.get());
    }
  }
  std::erase(components_, nullptr);
  target.roots_.push_back(root);
  ObjectAccess::SetScene(root, &target);
}

}  // namespace engine
