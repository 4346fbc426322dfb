/*
 * Keeps one process-wide table from path to factory and builds objects from it. The overload that
 * takes a path looks up the factory and picks the target scene, then hands both to the overload
 * that takes a factory.
 */
#include "engine/core/resources.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

namespace engine {
namespace {
// A function-local static is built on first use, so registrars that run during static
// initialisation elsewhere find a live map whatever their order.
std::map<std::string, Resources::Factory>& Registry() {
  static std::map<std::string, Resources::Factory> r;
  return r;
}
}  // namespace

void Resources::Register(const std::string& path, Factory factory) { Registry()[path] = std::move(factory); }
bool Resources::Has(const std::string& path) { return Registry().count(path) > 0; }
std::vector<std::string> Resources::Names() {
  std::vector<std::string> out;
  for (const auto& [name, f] : Registry()) out.push_back(name);
  return out;
}

Object* Resources::Instantiate(const std::string& path, Object* parent) {
  auto it = Registry().find(path);
  if (it == Registry().end()) {
    Log::Line(Str("Resources: no template named '", path, "'"));
    return nullptr;
  }
  Scene* scene = parent ? parent->GetScene() : SceneManager::Get().ActiveScene();
  if (!scene) {
    Log::Line(Str("Resources: '", path, "' needs a loaded scene"));
    return nullptr;
  }
  return Instantiate(it->second, *scene, parent);
}

Object* Resources::Instantiate(const Factory& factory, Scene& scene, Object* parent) {
  BuildScope scope;
  return factory(scene, parent);
}

}  // namespace engine
