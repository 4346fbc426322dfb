#pragma once
// A shared library loaded at run time, by its name with its ABI number, for a library that most
// runs need late or never (libcurl, SDL2_mixer): linked, it and the libraries it brings cost
// every start before main. Never closed: its functions, and its own exit handlers, are used
// until exit. Not in the browser build, which links everything.
#include <dlfcn.h>

#include <string>

#include "engine/core/log.h"

namespace engine {

class SharedLibrary {
 public:
  /// Loads `soname` now, every symbol bound; Ok() is false and Error() says why when it cannot.
  explicit SharedLibrary(const char* soname) : name_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_) return;
    const char* why = dlerror();
    error_ = Str("cannot load ", name_, " (", why ? why : "unknown error", ")");
  }

  /// Looks up one function into `out` (nullptr when missing; the first one missing is named in
  /// Error()). Chains: lib.Find("a", api.a).Find("b", api.b).
  template <class F>
  SharedLibrary& Find(const char* symbol, F& out) {
    out = handle_ ? reinterpret_cast<F>(dlsym(handle_, symbol)) : nullptr;
    if (!out && error_.empty()) error_ = Str(name_, " has no ", symbol);
    return *this;
  }

  /// Loaded, and every function looked up so far found.
  bool Ok() const { return handle_ && error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  std::string name_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace engine
