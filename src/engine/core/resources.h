#pragma once
// Resources: named object templates ("Prefabs/Player"). A template is a factory that builds a
// fresh subtree; Instantiate wakes its components only after the factory has set their fields.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Resources {
 public:
  /// Builds the template's root object (and its children) in `scene`, under `parent` if given.
  using Factory = std::function<Object*(Scene& scene, Object* parent)>;

  static void Register(const std::string& path, Factory factory);
  static bool Has(const std::string& path);
  static std::vector<std::string> Names();
  /// A fresh copy of the template under parent (or a root of the active scene). nullptr and a
  /// log line for an unknown path or when no scene is loaded.
  static Object* Instantiate(const std::string& path, Object* parent = nullptr);
  /// Runs any factory under the same rules (fields first, then Awake/OnEnable).
  static Object* Instantiate(const Factory& factory, Scene& scene, Object* parent = nullptr);
};

namespace detail {
struct ResourceRegistrar {
  ResourceRegistrar(const char* path, Resources::Factory factory) {
    Resources::Register(path, std::move(factory));
  }
};
}  // namespace detail

}  // namespace engine

// The same token pasting as scene_manager.h (an identical definition), so a file that registers
// only resources needs no other header.
#define HF_CONCAT_INNER(a, b) a##b
#define HF_CONCAT(a, b) HF_CONCAT_INNER(a, b)
/// Registers `factory` as the template at `path` at start-up.
#define HF_REGISTER_RESOURCE(path, factory) \
  static const ::engine::detail::ResourceRegistrar HF_CONCAT(hf_resource_registrar_, __LINE__)(path, factory)
