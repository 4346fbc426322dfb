#include "engine/net/internal/curl_api.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/log.h"

namespace engine::net {
namespace {
// The library's name with its ABI number: the one the development package's header is for.
constexpr const char* kLibrary = "libcurl.so.4";

struct Loaded {
  CurlApi api;
  std::string error;
  bool ok = false;
};

template <class F>
bool Find(void* lib, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(dlsym(lib, name));
  if (!out && error.empty()) error = Str(kLibrary, " has no ", name);
  return out != nullptr;
}

Loaded Load() {
  Loaded l;
  // Never closed: its functions are used until exit, and its own exit handlers need it.
  void* lib = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    l.error = Str("cannot load ", kLibrary, " (", why ? why : "unknown error", ")");
    return l;
  }
  CurlApi& a = l.api;
  std::string& e = l.error;
  bool ok = Find(lib, "curl_global_init", a.global_init, e);
  ok = Find(lib, "curl_easy_init", a.easy_init, e) && ok;
  ok = Find(lib, "curl_easy_setopt", a.easy_setopt, e) && ok;
  ok = Find(lib, "curl_easy_getinfo", a.easy_getinfo, e) && ok;
  ok = Find(lib, "curl_easy_cleanup", a.easy_cleanup, e) && ok;
  ok = Find(lib, "curl_easy_strerror", a.easy_strerror, e) && ok;
  ok = Find(lib, "curl_multi_init", a.multi_init, e) && ok;
  ok = Find(lib, "curl_multi_add_handle", a.multi_add_handle, e) && ok;
  ok = Find(lib, "curl_multi_remove_handle", a.multi_remove_handle, e) && ok;
  ok = Find(lib, "curl_multi_perform", a.multi_perform, e) && ok;
  ok = Find(lib, "curl_multi_info_read", a.multi_info_read, e) && ok;
  ok = Find(lib, "curl_multi_poll", a.multi_poll, e) && ok;
  ok = Find(lib, "curl_multi_wakeup", a.multi_wakeup, e) && ok;
  ok = Find(lib, "curl_multi_cleanup", a.multi_cleanup, e) && ok;
  if (!ok) return l;
  if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    l.error = Str(kLibrary, " did not start");
    return l;
  }
  l.ok = true;
  return l;
}
}  // namespace

const CurlApi* CurlApi::Get(std::string* error) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine::net
