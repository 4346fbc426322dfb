/*
 * Keeps one shared ShotFeel record, filled from the feel table on first use and replaced whole by
 * Set. Read starts from the built-in values and lets the Take helpers overwrite single fields, so
 * a partial table still gives a complete record. ToJson writes the same keys that Read looks up,
 * so a field added to one belongs in the other.
 */
#include "game/common/feel/shot_feel.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/common/tables/data_table.h"
#include "game/common/tables/table_schemas.h"

namespace game {
namespace {

// The function-local static delays the file read until the first call. Even when Set comes first,
// Read runs and its result is then overwritten.
ShotFeel& InPlay() {
  static ShotFeel feel = ShotFeel::Read();
  return feel;
}

// A field is taken only when it is a finite number inside its range (the table's schema): a
// typo in a hand-edited file must not make a ball fly through the board.
void Take(const DataNode& doc, const char* key, float& out) {
  // Without a value, `out` is left alone, so it must already hold its fallback when passed in.
  if (const std::optional<double> v = doc.Number(key)) out = static_cast<float>(*v);
}

void TakeSurface(const DataNode& doc, const char* key, engine::PhysicMaterial& out) {
  const DataNode surface = doc[key];
  Take(surface, "bounciness", out.bounciness);
  Take(surface, "friction", out.friction);
}

void TakeSwipe(const DataNode& doc, SwipeReach& out) {
  const DataNode swipe = doc["swipe"];
  Take(swipe, "gain", out.gain);
  Take(swipe, "gainGrowth", out.gainGrowth);
  Take(swipe, "length", out.length);
  Take(swipe, "distance", out.distance);
  Take(swipe, "growth", out.growth);
}

}  // namespace

const ShotFeel& ShotFeel::Current() { return InPlay(); }

void ShotFeel::Set(const ShotFeel& feel) { InPlay() = feel; }

ShotFeel ShotFeel::Read(const std::filesystem::path& file) {
  ShotFeel feel;
  // An empty optional means the table as a whole was refused; the untouched defaults are then the
  // result.
  const std::optional<DataTable> table = DataTable::Read(tables::kFeel, file, "using the built-in shot feel");
  if (!table) return feel;
  const DataNode& doc = table->Root();
  Take(doc, "forceFactor", feel.forceFactor);
  TakeSwipe(doc, feel.swipe);
  Take(doc, "flyTimeMin", feel.flyTimeMin);
  Take(doc, "flyTimeMax", feel.flyTimeMax);
  Take(doc, "aimAboveRim", feel.aimAboveRim);
  Take(doc, "aimDepth", feel.aimDepth);
  Take(doc, "aimDepthSide", feel.aimDepthSide);
  Take(doc, "spin", feel.spin);
  TakeSurface(doc, "ball", feel.ball);
  TakeSurface(doc, "rim", feel.rim);
  TakeSurface(doc, "board", feel.board);
  return feel;
}

// Uses ordered_json so keys come out in the order written here, not sorted. Floats are widened to
// double, so 1.85f prints with extra digits but narrows back to the same float.
std::string ShotFeel::ToJson() const {
  auto surface = [](const engine::PhysicMaterial& m) {
    return nlohmann::ordered_json{{"bounciness", m.bounciness}, {"friction", m.friction}};
  };
  const nlohmann::ordered_json reach = {
      {"gain", swipe.gain}, {"gainGrowth", swipe.gainGrowth}, {"length", swipe.length}, {"distance", swipe.distance}, {"growth", swipe.growth}};
  const nlohmann::ordered_json doc = {
      {"forceFactor", forceFactor}, {"swipe", reach}, {"flyTimeMin", flyTimeMin}, {"flyTimeMax", flyTimeMax},
      {"aimAboveRim", aimAboveRim}, {"aimDepth", aimDepth},     {"aimDepthSide", aimDepthSide},
      {"spin", spin},               {"ball", surface(ball)},
      {"rim", surface(rim)},        {"board", surface(board)},
  };
  return doc.dump(2);
}

}  // namespace game
