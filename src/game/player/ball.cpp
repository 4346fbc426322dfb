#include "game/player/ball.h"

#include "engine/core/object.h"
#include "game/common/settings_keys.h"
#include "game/player/global_data.h"

namespace game {

const BallProfile* Ball::GetProfile(int id) {
  auto it = all.find(id);
  return it == all.end() ? nullptr : &it->second;
}

const BallProfile* Ball::InUse() {
  const int id = keys::UsingBallId.GetInt();
  if (const BallProfile* p = GetProfile(id)) return p;
  return GetProfile(1);
}

void Ball::Awake() {
  profile.id = GetObject()->SiblingIndex() + 1;
  if (!all.count(profile.id)) {
    if (profile.price == 0) profile.SetIsBuy(true);
    all.emplace(profile.id, profile);
  }
  GetObject()->Destroy();
}

}  // namespace game
