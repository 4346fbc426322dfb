/*
 * Turns the server's answer into a ghost all or nothing: the ghost's header is checked first, then
 * each throw in turn, and the first value out of bounds sets the error and drops everything built
 * so far. Parsing runs without exceptions, so malformed text ends up in the same "no ghost" branch
 * as an answer of the wrong shape.
 */
#include "game/bridge/ghost_opponent.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace game {

std::optional<GhostOpponent> GhostOpponent::Parse(std::string_view text, int venue, std::string& error) {
  using nlohmann::json;
  // Static because the lambda below returns references: the null it hands out must outlive the
  // call.
  static const json kNone;
  // A member read without adding it: a missing one reads as null.
  const auto at = [](const json& o, const char* key) -> const json& {
    if (!o.is_object()) return kNone;
    const auto it = o.find(key);
    return it == o.end() ? kNone : *it;
  };
  const json j = json::parse(text, nullptr, false);
  const json& g = at(j, "ghost");
  if (!g.is_object() || !at(g, "shots").is_array() || !at(g, "player").is_object()) {
    error = "no ghost in the answer";
    return std::nullopt;
  }
  // The range is checked before rounding, so llround only sees values that fit: 2.6 reads as 3,
  // but 10000.4 against a limit of 10000 is refused.
  auto whole = [](const json& v, long long lo, long long hi) -> std::optional<long long> {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) return std::nullopt;
    return static_cast<long long>(std::llround(d));
  };
  GhostOpponent o;
  o.venue = venue;
  const auto id = whole(at(g, "id"), 1, 1LL << 53);
  const auto rating = whole(at(g, "rating"), 0, 10000);
  const auto own = whole(at(j, "rating"), 0, 10000);
  const json& name = at(at(g, "player"), "name");
  if (!id || !rating || !name.is_string() || name.get<std::string>().size() > 64) {
    error = "the ghost's id, rating or name does not read";
    return std::nullopt;
  }
  o.id = *id;
  o.rating = static_cast<int>(*rating);
  // The asker's own rating may be missing; 0 then stands for it, and the ghost is still accepted.
  o.ownRating = own ? static_cast<int>(*own) : 0;
  o.name = name.get<std::string>();
  const json& shots = at(g, "shots");
  if (shots.size() > kMaxThrows) {
    error = "the ghost has too many throws";
    return std::nullopt;
  }
  // Frames may repeat but not go back: 120, 120, 300 passes, 120, 90 fails. Starting at -1 lets a
  // first throw at frame 0 through.
  long long last = -1;
  for (const json& s : shots) {
    GhostThrow t;
    const auto frame = whole(at(s, "frame"), 0, 24LL * 60 * 60 * 60);
    const json& verdict = at(s, "verdict");
    const json& path = at(s, "path");
    if (!frame || *frame < last || !verdict.is_string() || !path.is_array() || path.empty() || path.size() > kMaxPath) {
      error = "a throw of the ghost does not read";
      return std::nullopt;
    }
    t.frame = last = *frame;
    t.verdict = verdict.get<std::string>();
    if (t.verdict != "NORMAL" && t.verdict != "CLEAR" && t.verdict != "HOOP" && t.verdict != "miss") {
      error = "a throw's verdict is none of NORMAL, CLEAR, HOOP, miss";
      return std::nullopt;
    }
    for (const json& p : path) {
      // The size is tested before the indexing, since reading past the end of a const array is
      // undefined.
      if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
        error = "a point of a throw's path does not read";
        return std::nullopt;
      }
      std::array<float, 3> v{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
      for (float c : v)
        if (!std::isfinite(c) || std::fabs(c) > 1000) {
          error = "a point of a throw's path is out of the court";
          return std::nullopt;
        }
      t.path.push_back(v);
    }
    o.throws.push_back(std::move(t));
  }
  return o;
}

}  // namespace game
