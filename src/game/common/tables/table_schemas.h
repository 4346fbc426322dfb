#pragma once
// The schema of every shipped table in data/: each field, its kind and its range, read through
// DataTable. The bounds are chosen so that every amount the game derives from a table fits an
// int: a tournament prize (4 × a fee of at most 100,000,000), an energy count (the maximum + 10
// of the largest pack, at most 1000 units), a mission's bonus or a level's (at most 1,000,000).
// What a reader does with a value beyond its kind and range (an unknown mode name, a price of 0
// without "free") is the reader's own rule.
#include <span>

#include "game/common/tables/data_table.h"

namespace game::tables {

extern const TableSchema kBalls;      ///< balls.json
extern const TableSchema kChallenge;  ///< challenge.json
extern const TableSchema kEntrants;   ///< entrants.json
extern const TableSchema kFeel;       ///< feel.json
extern const TableSchema kLevels;     ///< levels.json
extern const TableSchema kMissions;   ///< missions.json
extern const TableSchema kModes;      ///< modes.json
extern const TableSchema kPacks;      ///< packs.json
extern const TableSchema kVenues;     ///< venues.json

/// Every shipped table, in the order above.
std::span<const TableSchema* const> All();

/// The most units an energy pack may give (its `nowCount`).
inline constexpr int kMaxEnergyPack = 1000;
/// The highest entry fee a venue may ask.
inline constexpr int kMaxVenueFee = 100000000;

}  // namespace game::tables
