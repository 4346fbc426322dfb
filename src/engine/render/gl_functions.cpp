/*
 * Defines the GL function pointers used by the renderer and fills them from the driver through
 * SDL. One macro list drives the definitions, the loading and the optional wrapping, so they
 * cannot drift apart. When counting or timing was requested before loading, each pointer is
 * redirected to a trampoline that does the bookkeeping and forwards the call. Loading needs a
 * current GL context.
 */
#include "engine/render/internal/gl_functions.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace engine::render::gl {

#define HF_GL_DEFINE(type, name, symbol) type name = nullptr;
HF_GL_FUNCTIONS(HF_GL_DEFINE)
#undef HF_GL_DEFINE

namespace {
// Counting: each entry point goes through a trampoline that counts its calls before the
// driver's function. Only when asked (CountCalls before Load), so a normal run pays nothing.
bool g_count = false;
// Timing: the same trampolines also add up the time spent inside the driver's functions.
bool g_time = false;
std::chrono::steady_clock::duration g_inDriver{};
struct InDriver {
  std::chrono::steady_clock::time_point start = g_time ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
  ~InDriver() {
    if (g_time) g_inDriver += std::chrono::steady_clock::now() - start;
  }
};
std::vector<std::pair<const char*, std::uint64_t*>>& Counters() {
  static std::vector<std::pair<const char*, std::uint64_t*>> all;
  return all;
}

template <typename Tag, typename F>
struct Counted;
template <typename Tag, typename R, typename... A>
struct Counted<Tag, R (*)(A...)> {
  static inline R (*real)(A...) = nullptr;
  static inline std::uint64_t calls = 0;
  static R Call(A... a) {
    ++calls;
    // Its destructor runs after the driver returns, so one body serves functions with and without
    // a result.
    InDriver timed;
    return real(a...);
  }
};
// Many GL functions share a signature; a tag type for each keeps their real pointers and counters
// apart.
#define HF_GL_TAG(type, name, symbol) struct Tag##name {};
HF_GL_FUNCTIONS(HF_GL_TAG)
#undef HF_GL_TAG
}  // namespace

void CountCalls(bool on) { g_count = on; }

void TimeCalls(bool on) { g_time = on; }

// Adds up from program start: ResetCallCounts does not touch it.
double DriverSeconds() { return std::chrono::duration<double>(g_inDriver).count(); }

std::uint64_t CallCount() {
  std::uint64_t n = 0;
  for (const auto& [name, count] : Counters()) n += *count;
  return n;
}

// Highest count first, without functions that were not called; ReportCalls takes the leading
// entries as the most frequent.
std::vector<std::pair<std::string, std::uint64_t>> CallCounts() {
  std::vector<std::pair<std::string, std::uint64_t>> out;
  for (const auto& [name, count] : Counters())
    if (*count) out.emplace_back(name, *count);
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return out;
}

void ResetCallCounts() {
  for (auto& [name, count] : Counters()) *count = 0;
}

bool Load(std::string* missing) {
#define HF_GL_LOAD(type, name, symbol)                                          \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#symbol));                \
  if (!name) {                                                                  \
    if (missing) *missing = #symbol;                                            \
    return false;                                                               \
  }
  HF_GL_FUNCTIONS(HF_GL_LOAD)
#undef HF_GL_LOAD
  if (g_count || g_time) {
    // A second Load would otherwise list each counter twice. The loop above has just stored driver
    // pointers again, so real never points at a trampoline.
    Counters().clear();
#define HF_GL_WRAP(type, name, symbol)                         \
  Counted<Tag##name, type>::real = name;                       \
  name = &Counted<Tag##name, type>::Call;                      \
  Counters().emplace_back(#symbol, &Counted<Tag##name, type>::calls);
    HF_GL_FUNCTIONS(HF_GL_WRAP)
#undef HF_GL_WRAP
  }
  return true;
}

}  // namespace engine::render::gl
