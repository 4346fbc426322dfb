#include "game/player/ball.h"

#include "engine/core/object.h"
#include "game/common/saves/settings_keys.h"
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

namespace {
// A catalogue's balls wake in sibling order, so the next one usually sits right after the last:
// checking that slot first keeps a catalogue of n balls linear instead of n searches of n.
struct LastWoken {
  const engine::Object* parent = nullptr;
  int index = -1;
} g_last;

int SiblingIndexOf(const engine::Object* o) {
  const engine::Object* parent = o->Parent();
  if (parent && parent == g_last.parent && parent->Child(g_last.index + 1) == o) {
    ++g_last.index;
    return g_last.index;
  }
  const int index = o->SiblingIndex();
  g_last = {parent, index};
  return index;
}
}  // namespace

void Ball::Awake() {
  profile.id = SiblingIndexOf(GetObject()) + 1;
  if (!all.count(profile.id)) {
    if (profile.price == 0) profile.SetIsBuy(true);
    all.emplace(profile.id, profile);
  }
  GetObject()->Destroy();
}

}  // namespace game
