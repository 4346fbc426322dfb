/*
 * Keeps the one ShotFeel in play and converts the record from and to JSON. The first Current or
 * Set call loads it through Read, which lays the file's fields over the built-in values. Take and
 * TakeSurface leave a refused field untouched and add its key to a shared problem list, which Read
 * logs as one line. Calling Read directly returns a separate record and does not change the one in
 * play.
 */
#include "game/common/shot_feel.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/common/data_table.h"

namespace game {
namespace {

ShotFeel& InPlay() {
  static ShotFeel feel = ShotFeel::Read();
  return feel;
}

// A field is taken only when it is a finite number inside its range: a typo in a hand-edited
// file must not make a ball fly through the board.
void Take(const nlohmann::json& doc, const char* key, float min, float max, float& out, std::string& problems) {
  const auto it = doc.find(key);
  if (it == doc.end()) return;
  // The type test comes first because get<double> throws on a string. The negated range test also
  // refuses NaN, for which both comparisons are false.
  if (!it->is_number() || !(it->get<double>() >= min && it->get<double>() <= max)) {
    problems += engine::Str(problems.empty() ? "" : ", ", key);
    return;
  }
  out = it->get<float>();
}

void TakeSurface(const nlohmann::json& doc, const char* key, engine::PhysicMaterial& out, std::string& problems) {
  const auto it = doc.find(key);
  if (it == doc.end()) return;
  if (!it->is_object()) {
    problems += engine::Str(problems.empty() ? "" : ", ", key);
    return;
  }
  // Collected apart so the surface's name can wrap its fields: a bad ball bounciness is reported
  // as "ball (bounciness)", while a good friction beside it is still taken.
  std::string inner;
  Take(*it, "bounciness", 0, 1, out.bounciness, inner);
  Take(*it, "friction", 0, 2, out.friction, inner);
  if (!inner.empty()) problems += engine::Str(problems.empty() ? "" : ", ", key, " (", inner, ")");
}

}  // namespace

const ShotFeel& ShotFeel::Current() { return InPlay(); }

// Assigns into the same object, so references already obtained from Current see the new values.
void ShotFeel::Set(const ShotFeel& feel) { InPlay() = feel; }

ShotFeel ShotFeel::Read(const std::filesystem::path& file) {
  ShotFeel feel;
  const std::optional<nlohmann::json> doc =
      DataTable::ReadDocument("feel", "feel.json", file, "using the built-in shot feel");
  if (!doc) return feel;
  // find on an array or a number just reports nothing found, so without this test such a file
  // would be ignored with no log line.
  if (!doc->is_object()) {
    engine::Log::Line("feel: feel.json is not an object; using the built-in shot feel");
    return feel;
  }
  std::string problems;
  Take(*doc, "forceFactor", 0, 40, feel.forceFactor, problems);
  Take(*doc, "flyTimeMin", 0.3f, 4, feel.flyTimeMin, problems);
  Take(*doc, "flyTimeMax", 0.3f, 4, feel.flyTimeMax, problems);
  Take(*doc, "aimAboveRim", -0.3f, 0.5f, feel.aimAboveRim, problems);
  Take(*doc, "spin", -100, 100, feel.spin, problems);
  TakeSurface(*doc, "ball", feel.ball, problems);
  TakeSurface(*doc, "rim", feel.rim, problems);
  TakeSurface(*doc, "board", feel.board, problems);
  if (!problems.empty())
    engine::Log::Line(engine::Str("feel: feel.json: ", problems, " not a number in range; built-in value kept"));
  return feel;
}

// The keys must match those in Read, which skips unknown names silently. ordered_json keeps the
// fields in the order written here.
std::string ShotFeel::ToJson() const {
  auto surface = [](const engine::PhysicMaterial& m) {
    return nlohmann::ordered_json{{"bounciness", m.bounciness}, {"friction", m.friction}};
  };
  const nlohmann::ordered_json doc = {
      {"forceFactor", forceFactor}, {"flyTimeMin", flyTimeMin}, {"flyTimeMax", flyTimeMax},
      {"aimAboveRim", aimAboveRim}, {"spin", spin},             {"ball", surface(ball)},
      {"rim", surface(rim)},        {"board", surface(board)},
  };
  return doc.dump(2);
}

}  // namespace game
