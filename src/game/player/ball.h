#pragma once
// Ball: the authoring component of one catalogue entry. Each ball is a child object of a
// container (see BallCatalogue) carrying a Ball with its profile. When the component wakes it
// registers the profile and destroys its own object:
//   - id = its position among its siblings + 1;
//   - if `all` has no entry under that id: a price-0 ball is marked owned (stored), and the
//     profile is added under the id;
//   - an id already in `all` adds nothing; the object goes all the same.
// Ids thus run 1, 2, 3 ... in sibling order; "Using_Ball_ID" defaults to ball 1.
#include <map>

#include "engine/core/component.h"
#include "game/player/ball_profile.h"

namespace game {

class Ball : public engine::Component {
 public:
  /// Scene data: the ball this object describes.
  BallProfile profile;

  /// Every registered ball by id (1..count without gaps). Created empty; entries are never
  /// removed during a run.
  static inline std::map<int, BallProfile> all;

  /// The ball registered under id; nullptr for an unknown id.
  static const BallProfile* GetProfile(int id);
  /// Number of registered balls (ids run 1..Count()).
  static int Count() { return static_cast<int>(all.size()); }
  /// The ball in use ("Using_Ball_ID", default 1); falls back to ball 1, then nullptr, when
  /// that id is not registered.
  static const BallProfile* InUse();

  void Awake() override;
};

}  // namespace game
