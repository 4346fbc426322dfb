/*
 * Loads libcurl at run time and hands out one process-wide table of its functions. The first call
 * to Get looks the functions up and starts the library; later calls get the same table, or null
 * with the same stored reason.
 */
#include "engine/net/internal/curl_api.h"

#include <mutex>

#include "engine/core/log.h"
#include "engine/core/shared_library.h"

namespace engine::net {
namespace {
// The library's name with its ABI number: the one the development package's header is for.
constexpr const char* kLibrary = "libcurl.so.4";

struct Loaded {
  CurlApi api;
  std::string error;
  bool ok = false;
};

Loaded Load() {
  Loaded l;
  SharedLibrary lib(kLibrary);
  CurlApi& a = l.api;
  lib.Find("curl_global_init", a.global_init)
      .Find("curl_easy_init", a.easy_init)
      .Find("curl_easy_setopt", a.easy_setopt)
      .Find("curl_easy_getinfo", a.easy_getinfo)
      .Find("curl_easy_cleanup", a.easy_cleanup)
      .Find("curl_easy_strerror", a.easy_strerror)
      .Find("curl_multi_init", a.multi_init)
      .Find("curl_multi_add_handle", a.multi_add_handle)
      .Find("curl_multi_remove_handle", a.multi_remove_handle)
      .Find("curl_multi_perform", a.multi_perform)
      .Find("curl_multi_info_read", a.multi_info_read)
      .Find("curl_multi_poll", a.multi_poll)
      .Find("curl_multi_wakeup", a.multi_wakeup)
      .Find("curl_multi_cleanup", a.multi_cleanup)
      .Find("curl_easy_perform", a.easy_perform)
      .Find("curl_slist_append", a.slist_append)
      .Find("curl_slist_free_all", a.slist_free_all);
  // One check covers the whole chain of lookups, and it must come before global_init, itself one
  // of the pointers looked up.
  if (!lib.Ok()) {
    l.error = lib.Error();
    return l;
  }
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
  // Threads that race here wait for the one running Load. A load that returns an error is kept as
  // well, so it is not tried again.
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine::net
