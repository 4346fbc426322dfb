#pragma once
// The engine's debug log: plain text lines without levels, echoed to stderr and kept in a
// short in-memory tail that tests read.
#include <deque>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  /// Writes one line. Embedded newlines are kept as they are.
  static void Line(std::string_view text);
  /// The most recent lines, oldest first (at most TailCapacity()).
  static const std::deque<std::string>& Tail();
  static std::size_t TailCapacity() { return 2000; }
  static void ClearTail();
  /// True when some line in the tail contains the text.
  static bool TailContains(std::string_view text);
  /// Echo to stderr (on by default; tests and benchmarks may turn it off).
  static void SetEcho(bool on);
  static bool Echo();
};

/// Joins the arguments' stream forms into one string: Str("goal ", 3) == "goal 3".
template <class... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

}  // namespace engine
