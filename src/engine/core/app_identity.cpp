#include "engine/core/app_identity.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {
// Function-local: the game sets it from a static initialiser, which may run before this
// file's own.
AppIdentity& Stored() {
  static AppIdentity identity;
  return identity;
}
}  // namespace

const AppIdentity& AppIdentity::Get() { return Stored(); }

void AppIdentity::Set(AppIdentity identity) { Stored() = std::move(identity); }

const char* AppIdentity::Env(std::string_view key) {
  std::string name;
  for (char c : Get().program) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  name += '_';
  name += key;
  return std::getenv(name.c_str());
}

}  // namespace engine
