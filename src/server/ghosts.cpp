/*
 * Keeps one rating per player and venue, and finds another player's stored shots by how near their
 * rating is. Record works out the new rating from the one RatingOf reads, upserts it and stores a
 * ghost with that same rating; Find searches those ghosts. Everything runs in the caller's
 * transaction, so rating and ghost are kept or dropped together.
 */
#include "server/ghosts.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace server {

double Ghosts::Updated(double rating, int venue, bool won) {
  // At venue 1 (computer 1300) a player at 1500 is expected to score 1 / (1 + 10^-0.5) = 0.76, so
  // a win adds about 7.7 and a loss takes about 24.3.
  const double expected = 1 / (1 + std::pow(10.0, (ComputerRating(venue) - rating) / 400));
  return rating + kK * ((won ? 1 : 0) - expected);
}

double Ghosts::RatingOf(Tx& tx, std::int64_t playerId, int venue) {
  const auto r = tx.One("SELECT rating FROM ratings WHERE player_id = $1 AND venue = $2", {playerId, venue});
  return r ? std::stod(r->Text(0)) : kStart;
}

namespace {
std::string Number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}
}  // namespace

void Ghosts::Record(Tx& tx, std::int64_t playerId, std::int64_t jobId, const std::string& line, std::int64_t at) {
  // With exceptions off, broken JSON gives a discarded value, which is no object and so leaves at
  // the next line.
  const auto j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object() || !j.contains("venue") || !j["venue"].is_number_integer()) return;
  const int venue = j["venue"].get<int>();
  if (venue < 1 || venue > 5) return;
  const double rating = Updated(RatingOf(tx, playerId, venue), venue, j.value("won", false));
  tx.Run("INSERT INTO ratings (player_id, venue, rating, games) VALUES ($1, $2, $3, 1)"
         " ON CONFLICT (player_id, venue) DO UPDATE SET rating = $3, games = ratings.games + 1",
         {playerId, venue, Number(rating)});
  const std::string shots = j.contains("ghost") && j["ghost"].is_array() ? j["ghost"].dump() : "[]";
  tx.Run("INSERT INTO ghosts (player_id, venue, rating, score, shots, job_id, at) VALUES ($1, $2, $3, $4, $5, $6, $7)",
         {playerId, venue, Number(rating), j.value("score", std::int64_t{0}), shots, jobId, at});
}

std::optional<Ghost> Ghosts::Find(Tx& tx, int venue, double rating, std::int64_t askingPlayer) {
  for (const double band : {200.0, 400.0, 800.0}) {
    const auto r = tx.One(
        "SELECT g.id, g.player_id, g.score, p.name, g.shots, g.rating FROM ghosts g JOIN players p ON p.id = g.player_id"
        " WHERE g.venue = $1 AND g.player_id <> $2 AND g.rating BETWEEN $3 AND $4"
        " ORDER BY ABS(g.rating - $5), g.id DESC LIMIT 1",
        {venue, askingPlayer, Number(rating - band), Number(rating + band), Number(rating)});
    if (r) return Ghost{r->Int(0), r->Int(1), r->Int(2), r->Text(3), r->Text(4), std::stod(r->Text(5))};
  }
  return std::nullopt;
}

}  // namespace server
