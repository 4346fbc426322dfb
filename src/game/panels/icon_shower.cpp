/*
 * Spawns falling icons from a routine and leaves each one to its own tween, which destroys it on
 * landing. The shared object name is the only link to the counting function, which keeps no tally
 * of its own.
 */
#include "game/panels/icon_shower.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace game {
namespace {
constexpr const char* kIconName = "ShowerIcon";
}

engine::Routine IconShower(engine::Ref<engine::Object> parent, std::string sprite) {
  const int w = engine::Screen::Width();
  const int h = engine::Screen::Height();
  for (int i = 0; i < 50; ++i) {
    // Resolved again each frame, because the parent may be destroyed between two icons.
    engine::Object* p = parent.Get();
    if (!p) co_return;
    engine::ui::Image* icon = engine::ui::CreateImage(p, kIconName, {56, 56}, sprite);
    icon->SetRaycastTarget(false);
    icon->SetPreserveAspect(true);
    engine::Object* o = icon->GetObject();
    // On a 1080 by 1920 screen x falls between -540 and 540, and y starts at 960.
    o->SetLocalPosition({engine::Random::Range(-static_cast<float>(w / 2), static_cast<float>(w / 2)),
                         static_cast<float>(h / 2), 0});
    engine::Ref<engine::Object> self(o);
    engine::Tweens::MoveY(o, -10, engine::Random::Range(0.3f, 0.8f))
        .SetEase(engine::Ease::InQuad)
        .OnComplete([self] {
          if (engine::Object* done = self.Get()) done->Destroy();
        });
    co_await engine::NextFrame{};
  }
}

int ShowerIcons(engine::Object* parent) {
  int n = 0;
  if (!parent) return 0;
  // Looks at direct children only, which is where CreateImage is asked to put the icons.
  for (engine::Object* c : parent->Children())
    if (c->Name() == kIconName) ++n;
  return n;
}

}  // namespace game
