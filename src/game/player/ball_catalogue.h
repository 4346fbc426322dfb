#pragma once
// BallCatalogue: the ball catalogue's authored data (data/balls.json) and the container object
// that registers it. The global scene builds the container once at start-up; each child carries
// a Ball that registers its profile into Ball::all and removes its object (see ball.h).
//
// balls.json: { "balls": [ { "ballID": "com.hoopflick.ball.classic", "name": "Classic",
//   "speed": 50, "grip": 50, "costType": "Coin" | "Cash", "price": 0,
//   "baseColor": "#e8742a", "seamColor": "#1a1a1a", "accentColor": "#ffffff",
//   "pattern": "classic" }, ... ] }
#include <filesystem>
#include <string>
#include <vector>

#include "game/player/ball_profile.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace game {

class BallCatalogue {
 public:
  /// The profiles in file order (ids not yet assigned). A missing or malformed file, or a bad
  /// entry, gives a log line; a file that yields no ball gives the built-in starter set.
  static std::vector<BallProfile> ReadProfiles(const std::filesystem::path& file = {});
  /// The built-in starter set used when the file cannot be read.
  static std::vector<BallProfile> BuiltInProfiles();

  /// Creates the container "BallCatalogue" (under parent, else a root of scene) with one child
  /// per profile, each with a Ball; their Awake registers them once the outermost BuildScope
  /// ends (at once when none is open). Returns the container.
  static engine::Object* Build(engine::Scene& scene, const std::vector<BallProfile>& profiles,
                               engine::Object* parent = nullptr);
  /// Reads data/balls.json and builds its container.
  static engine::Object* BuildFromFile(engine::Scene& scene, engine::Object* parent = nullptr);
};

}  // namespace game
