/*
 * Describes nine JSON tables as constant data and parses nothing itself. The descriptions are
 * built from the inside out: arrays of fields, then an object that wraps such an array as a list's
 * item, then a root array for the top-level keys, which a TableSchema ties to its file name. Lists
 * point at their item by address, so an item has to be defined above the list that uses it. A
 * reader such as VenueTable::Load hands one schema to DataTable::Read and takes its values from
 * the result.
 */
#include "game/common/tables/table_schemas.h"

#include <array>

namespace game::tables {
namespace {

using K = FieldKind;

// Upper bound of the lists that state no size of their own; in this file those are also the lists
// that set `clamps`. The others (`bonusProb`, `threePoint`, `spots` and a venue's `bonus`) give
// their own counts and leave it unset.
constexpr int kMaxList = static_cast<int>(DataTable::kMaxEntries);
constexpr double kMillion = 1000000;
// An amount capped here still fits a 32-bit int, whose limit is 2,147,483,647: two of them add up
// to 2,000,000,000, but a third would overflow.
constexpr double kBillion = 1000000000;

// A shooting spot: degrees around the hoop, metres from it.
constexpr DataField kSpotFields[] = {
    {.name = "angle", .kind = K::Number, .min = -90, .max = 90, .required = true},
    {.name = "z", .kind = K::Number, .min = 1, .max = 8, .required = true},
};
// The list-item form of a spot, used by `threePoint` in modes.json and `spots` in venues.json.
// `freeThrow` is a single object and takes kSpotFields directly, so a changed range there reaches
// all three.
constexpr DataField kSpot{.name = "spot", .kind = K::Object, .required = true, .fields = kSpotFields};

// ---- balls.json ----
constexpr DataField kBallFields[] = {
    {.name = "ballID", .kind = K::Text, .min = 1, .max = 200, .required = true},
    {.name = "name", .kind = K::Text, .min = 1, .max = 40, .required = true},
    {.name = "speed", .kind = K::Number, .min = 0, .max = 100, .required = true},
    {.name = "grip", .kind = K::Number, .min = 0, .max = 100, .required = true},
    {.name = "costType", .kind = K::Text, .min = 0, .max = 16},
    {.name = "price", .kind = K::Int, .min = 0, .max = kBillion, .required = true},
    {.name = "free", .kind = K::Flag},
    {.name = "baseColor", .kind = K::Text, .min = 0, .max = 16},
    {.name = "seamColor", .kind = K::Text, .min = 0, .max = 16},
    {.name = "accentColor", .kind = K::Text, .min = 0, .max = 16},
    {.name = "pattern", .kind = K::Text, .min = 0, .max = 32},
};
// The root list below keeps this object's address, so it has to be a named constant with static
// storage, not a temporary.
constexpr DataField kBall{.name = "ball", .kind = K::Object, .required = true, .fields = kBallFields};
// With a minimum of 1, an empty `balls` list is out of range, just as a missing one breaks
// `required`.
constexpr DataField kBallsRoot[] = {
    {.name = "balls", .kind = K::List, .min = 1, .max = kMaxList, .required = true, .clamps = true, .item = &kBall,
     .itemEntry = "ball"},
};

// ---- challenge.json ----
constexpr DataField kStage{.name = "stage", .kind = K::Int, .min = 1, .max = kMillion, .required = true};
constexpr DataField kChallengeRoot[] = {
    {.name = "stages", .kind = K::List, .min = 1, .max = kMaxList, .required = true, .clamps = true, .item = &kStage,
     .itemEntry = "stage"},
};

// ---- entrants.json ----
constexpr DataField kEntrantFields[] = {
    {.name = "name", .kind = K::Text, .min = 1, .max = 24, .required = true},
    // The opponent's strength: its aim error is scaled by 100 / force.
    {.name = "force", .kind = K::Int, .min = 1, .max = 200, .skipsEntry = false, .clamps = true},
};
// `force` is the divisor in 100 / force, so its minimum of 1 keeps a zero out of that division. At
// the maximum of 200 a venue's 5 degree aim error becomes 2.5; at 50 it becomes 10.
constexpr DataField kEntrant{.name = "entrant", .kind = K::Object, .required = true, .fields = kEntrantFields};
constexpr DataField kEntrantsRoot[] = {
    {.name = "entrants", .kind = K::List, .min = 1, .max = kMaxList, .required = true, .clamps = true,
     .item = &kEntrant, .itemEntry = "entrant"},
};

// ---- feel.json: every field optional; a bad one keeps the built-in value ----
constexpr DataField kSurfaceFields[] = {
    {.name = "bounciness", .kind = K::Number, .min = 0, .max = 1, .skipsEntry = false},
    {.name = "friction", .kind = K::Number, .min = 0, .max = 2, .skipsEntry = false},
};
// `length` and `distance` start above zero while `gain` may be 0, and the two growth values may be
// negative, so a reader can't assume one sign for the whole group.
constexpr DataField kSwipeFields[] = {
    {.name = "gain", .kind = K::Number, .min = 0, .max = 5, .skipsEntry = false},
    {.name = "gainGrowth", .kind = K::Number, .min = -2, .max = 2, .skipsEntry = false},
    {.name = "length", .kind = K::Number, .min = 0.05, .max = 0.6, .skipsEntry = false},
    {.name = "distance", .kind = K::Number, .min = 0.5, .max = 10, .skipsEntry = false},
    {.name = "growth", .kind = K::Number, .min = -1, .max = 2, .skipsEntry = false},
};
// Nothing here is required, so an empty object satisfies the schema. The ranges are per field:
// none of them ties `flyTimeMin` to `flyTimeMax`, and 3 with 1 passes both. `ball`, `rim` and
// `board` share kSurfaceFields, so a range changed there changes for all three.
constexpr DataField kFeelRoot[] = {
    {.name = "swipe", .kind = K::Object, .skipsEntry = false, .fields = kSwipeFields},
    {.name = "forceFactor", .kind = K::Number, .min = 0, .max = 40, .skipsEntry = false},
    {.name = "flyTimeMin", .kind = K::Number, .min = 0.3, .max = 4, .skipsEntry = false},
    {.name = "flyTimeMax", .kind = K::Number, .min = 0.3, .max = 4, .skipsEntry = false},
    {.name = "aimAboveRim", .kind = K::Number, .min = -0.3, .max = 0.5, .skipsEntry = false},
    {.name = "aimDepth", .kind = K::Number, .min = -0.3, .max = 0.3, .skipsEntry = false},
    {.name = "aimDepthSide", .kind = K::Number, .min = -0.3, .max = 0.3, .skipsEntry = false},
    {.name = "spin", .kind = K::Number, .min = -100, .max = 100, .skipsEntry = false},
    {.name = "ball", .kind = K::Object, .skipsEntry = false, .fields = kSurfaceFields},
    {.name = "rim", .kind = K::Object, .skipsEntry = false, .fields = kSurfaceFields},
    {.name = "board", .kind = K::Object, .skipsEntry = false, .fields = kSurfaceFields},
};

// ---- levels.json and missions.json ----
// A mission's, a level's or a pack's own number, the one its saves are keyed by: it stays the
// same whatever other entries are refused.
constexpr int kMaxId = 100000;
// One weight of a bonus list, shared by the five of a level and the three of a venue. Only the
// single weight has a range; the schema doesn't ask for a sum of 100, so a total may run from 0 to
// 500 for a level and to 300 for a venue.
constexpr DataField kWeight{.name = "weight", .kind = K::Int, .min = 0, .max = 100, .required = true};
// `bonusProb` may be left out, but when present it has exactly five weights. `mode` and `target`
// are bounded only as text: a name that matches no known mode still fits.
constexpr DataField kLevelFields[] = {
    {.name = "id", .kind = K::Int, .min = 1, .max = kMaxId, .required = true, .unique = true},
    {.name = "mode", .kind = K::Text, .min = 1, .max = 32, .required = true},
    {.name = "limitTime", .kind = K::Int, .min = 0, .max = kMillion},
    {.name = "limitBall", .kind = K::Int, .min = 0, .max = kMillion},
    {.name = "bonusProb", .kind = K::List, .min = 5, .max = 5, .item = &kWeight},
    {.name = "target", .kind = K::Text, .min = 1, .max = 32, .required = true},
    {.name = "count", .kind = K::Int, .min = 0, .max = 100000, .required = true},
    {.name = "bonus", .kind = K::Text, .min = 1, .max = 8, .required = true},
    {.name = "bonusCount", .kind = K::Int, .min = 0, .max = kMillion},
};
constexpr DataField kLevel{.name = "level", .kind = K::Object, .required = true, .fields = kLevelFields};
constexpr DataField kLevelsRoot[] = {
    {.name = "levels", .kind = K::List, .min = 1, .max = kMaxList, .required = true, .clamps = true, .item = &kLevel,
     .itemEntry = "entry"},
};
// Repeats several of a level's fields with the same bounds but as separate text, so a bound meant
// for both has to be changed in both arrays. A mission has `skipCost` where a level has its limits
// and `bonusProb`.
constexpr DataField kMissionFields[] = {
    {.name = "id", .kind = K::Int, .min = 1, .max = kMaxId, .required = true, .unique = true},
    {.name = "mode", .kind = K::Text, .min = 1, .max = 32, .required = true},
    {.name = "target", .kind = K::Text, .min = 1, .max = 32, .required = true},
    {.name = "count", .kind = K::Int, .min = 0, .max = 100000, .required = true},
    {.name = "bonus", .kind = K::Text, .min = 1, .max = 8, .required = true},
    {.name = "bonusCount", .kind = K::Int, .min = 0, .max = kMillion},
    {.name = "skipCost", .kind = K::Int, .min = 0, .max = kMillion},
};
constexpr DataField kMission{.name = "mission", .kind = K::Object, .required = true, .fields = kMissionFields};
constexpr DataField kMissionsRoot[] = {
    {.name = "missions", .kind = K::List, .min = 1, .max = kMaxList, .required = true, .clamps = true,
     .item = &kMission, .itemEntry = "entry"},
};

// ---- modes.json ----
constexpr DataField kModeFields[] = {
    {.name = "mode", .kind = K::Text, .min = 1, .max = 32, .required = true},
    {.name = "ballCount", .kind = K::Int, .min = 1, .max = kMillion},
    {.name = "gameTime", .kind = K::Int, .min = 1, .max = kMillion},
    {.name = "reliveExtra", .kind = K::Int, .min = 1, .max = kMillion},
    {.name = "reliveCost", .kind = K::Int, .min = 0, .max = kMillion},
};
// `ballCount` and `gameTime` start at 1, so a 0 can't stand for "no limit" in the file; both are
// optional and can be left out instead.
constexpr DataField kMode{.name = "mode", .kind = K::Object, .required = true, .fields = kModeFields};
// `scoreDivisor` starts at 1, which keeps 0 out of the range of a divisor; the two coin amounts
// may be 0.
constexpr DataField kRewardRuleFields[] = {
    {.name = "clearGoalCoins", .kind = K::Int, .min = 0, .max = kMillion},
    {.name = "scoreDivisor", .kind = K::Int, .min = 1, .max = kMillion},
    {.name = "hoopGoalCoins", .kind = K::Int, .min = 0, .max = kMillion},
};
// The four parts are independent and optional, and `modes` may even be an empty list. `threePoint`
// is all or nothing by count: four or six spots are out of range.
constexpr DataField kModesRoot[] = {
    {.name = "modes", .kind = K::List, .min = 0, .max = kMaxList, .clamps = true, .item = &kMode, .itemEntry = "mode"},
    {.name = "freeThrow", .kind = K::Object, .fields = kSpotFields, .entry = "\"freeThrow\""},
    {.name = "threePoint", .kind = K::List, .min = 5, .max = 5, .item = &kSpot, .entry = "\"threePoint\""},
    {.name = "reward", .kind = K::Object, .fields = kRewardRuleFields, .entry = "\"reward\""},
};

// ---- packs.json ----
constexpr DataField kCurrencyPackFields[] = {
    {.name = "id", .kind = K::Int, .min = 1, .max = kMaxId, .required = true, .unique = true},
    {.name = "purchaseID", .kind = K::Text, .min = 1, .max = 200, .required = true},
    {.name = "type", .kind = K::Text, .min = 0, .max = 16},
    // Real money: a pack is never free.
    {.name = "price", .kind = K::Number, .min = 0.01, .max = kMillion, .required = true},
    {.name = "oldCount", .kind = K::Int, .min = 0, .max = kBillion, .required = true},
    {.name = "nowCount", .kind = K::Int, .min = 1, .max = kBillion, .required = true},
};
// `price` is a fractional number while the counts are whole. `oldCount` may be 0, but `nowCount`
// starts at 1, so a pack that gives nothing is out of range.
constexpr DataField kCurrencyPack{.name = "pack", .kind = K::Object, .required = true, .fields = kCurrencyPackFields};
constexpr DataField kEnergyPackFields[] = {
    {.name = "id", .kind = K::Int, .min = 1, .max = kMaxId, .required = true, .unique = true},
    {.name = "costType", .kind = K::Text, .min = 0, .max = 16},
    {.name = "price", .kind = K::Number, .min = 0.01, .max = kMillion, .required = true},
    {.name = "oldCount", .kind = K::Int, .min = 0, .max = kMaxEnergyPack, .required = true},
    {.name = "nowCount", .kind = K::Int, .min = 1, .max = kMaxEnergyPack, .required = true},
};
// Both counts stop at kMaxEnergyPack, the figure the header's energy bound rests on: ten packs of
// 1000 units add 10,000 to the maximum. Raising the constant raises that sum too.
constexpr DataField kEnergyPack{.name = "pack", .kind = K::Object, .required = true, .fields = kEnergyPackFields};
// The four fields are required although the `rewards` object itself is optional: a file may leave
// the object out, but not write only part of it.
constexpr DataField kRewardsFields[] = {
    {.name = "timeReward", .kind = K::Int, .min = 1, .max = kMillion, .required = true},
    {.name = "videoReward", .kind = K::Int, .min = 1, .max = kMillion, .required = true},
    {.name = "coinVideoMaxTimes", .kind = K::Int, .min = 0, .max = 1000, .required = true},
    {.name = "cashVideoMaxTimes", .kind = K::Int, .min = 0, .max = 1000, .required = true},
};
// Both item objects are named "pack", so the `itemEntry` labels are what tells a currency pack
// from an energy pack.
constexpr DataField kPacksRoot[] = {
    {.name = "currencyPacks", .kind = K::List, .min = 0, .max = kMaxList, .clamps = true, .item = &kCurrencyPack,
     .entry = "\"currencyPacks\"", .itemEntry = "currency pack"},
    {.name = "energyPacks", .kind = K::List, .min = 0, .max = kMaxList, .clamps = true, .item = &kEnergyPack,
     .entry = "\"energyPacks\"", .itemEntry = "energy pack"},
    {.name = "rewards", .kind = K::Object, .fields = kRewardsFields, .entry = "rewards"},
};

// ---- venues.json ----
constexpr DataField kVenueFields[] = {
    {.name = "number", .kind = K::Int, .min = 1, .max = 5, .required = true, .unique = true},
    {.name = "name", .kind = K::Text, .min = 1, .max = 40, .required = true},
    {.name = "classicEntryFee", .kind = K::Int, .min = 0, .max = kMaxVenueFee, .required = true},
    {.name = "classicGameTime", .kind = K::Int, .min = 1, .max = 3600, .required = true},
    {.name = "touramentEntryFee", .kind = K::Int, .min = 0, .max = kMaxVenueFee, .required = true},
    {.name = "touramentGameTime", .kind = K::Int, .min = 1, .max = 3600, .required = true},
    {.name = "spots", .kind = K::List, .min = 1, .max = 12, .item = &kSpot},
    {.name = "bonus", .kind = K::List, .min = 3, .max = 3, .item = &kWeight},
    {.name = "opponentAimError", .kind = K::Number, .min = 0, .max = 30},
    {.name = "opponentAccuracy", .kind = K::Int, .min = 0, .max = 100},
    {.name = "opponentFrom", .kind = K::Number, .min = 1, .max = 8},
};
// VenueTable::Load uses `number` - 1 as an index into an array of VenueTable::kVenues entries with
// no check of its own, so the range 1 to 5 has to stay in step with that constant. Likewise the 12
// spots match VenueTable::kMaxSpots.
constexpr DataField kVenue{.name = "venue", .kind = K::Object, .required = true, .fields = kVenueFields};
// The list needn't name all five venues: one entry is enough, and the venues it omits keep their
// built-in values.
constexpr DataField kVenuesRoot[] = {
    {.name = "venues", .kind = K::List, .min = 1, .max = kMaxList, .required = true, .clamps = true, .item = &kVenue,
     .itemEntry = "venue"},
};

}  // namespace

// These constants get external linkage from the `extern` declarations in the header; without that
// include, a namespace-scope const would be private to this file.
const TableSchema kBalls{"balls", "balls.json", kBallsRoot};
const TableSchema kChallenge{"challenge", "challenge.json", kChallengeRoot};
const TableSchema kEntrants{"entrants", "entrants.json", kEntrantsRoot};
const TableSchema kFeel{"feel", "feel.json", kFeelRoot};
const TableSchema kLevels{"levels", "levels.json", kLevelsRoot};
const TableSchema kMissions{"missions", "missions.json", kMissionsRoot};
const TableSchema kModes{"modes", "modes.json", kModesRoot};
const TableSchema kPacks{"packs", "packs.json", kPacksRoot};
const TableSchema kVenues{"venues", "venues.json", kVenuesRoot};

std::span<const TableSchema* const> All() {
  // A new schema has to be added here by hand. Raising the size to 10 without a tenth address
  // would still compile and leave a null pointer at the end.
  static constexpr std::array<const TableSchema*, 9> kAll{&kBalls, &kChallenge, &kEntrants, &kFeel,  &kLevels,
                                                           &kMissions, &kModes, &kPacks,    &kVenues};
  // The span only refers to the array, which is static so that it outlives the call.
  return kAll;
}

}  // namespace game::tables
