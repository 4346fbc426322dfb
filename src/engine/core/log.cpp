/*
 * Stores each line in a shared in-memory deque, trimmed from the front, and echoes it to stderr
 * when enabled.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
// Built on first use, so a static initialiser may log.
std::deque<std::string>& TailStore() {
  static std::deque<std::string> tail;
  return tail;
}
bool g_echo = true;
}  // namespace

void Log::Line(std::string_view text) {
  auto& tail = TailStore();
  tail.emplace_back(text);
  while (tail.size() > TailCapacity()) tail.pop_front();
  if (g_echo) {
    // Written by length because a string_view need not end in a null.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
  }
}

const std::deque<std::string>& Log::Tail() { return TailStore(); }
void Log::ClearTail() { TailStore().clear(); }

bool Log::TailContains(std::string_view text) {
  for (const auto& line : TailStore())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void Log::SetEcho(bool on) { g_echo = on; }
bool Log::Echo() { return g_echo; }

}  // namespace engine
