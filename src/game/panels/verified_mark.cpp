/*
 * Shows the bridge's verdict in a text that Add creates empty, and which stays as it is while
 * there is no GameSDKManager.
 */
#include "game/panels/verified_mark.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/panels/style.h"

namespace game {

VerifiedMark* VerifiedMark::Add(engine::Object* parent, engine::Vector2 at, float width) {
  engine::ui::Text* t = style::MakeBody(parent, "Verified", "", {width, 56}, style::kSmallSize + 2, style::kGold);
  engine::ui::RectTransform::Of(t->GetObject())->Place({0.5f, 0.5f}, {width, 56}, at);
  auto* mark = t->GetObject()->AddComponent<VerifiedMark>();
  mark->_text = t;
  return mark;
}

void VerifiedMark::Update() {
  engine::ui::Text* t = _text.Get();
  if (!t || !GameSDKManager::share) return;
  const std::string verdict = GameSDKManager::share->OnlineVerdict();
  // Compared first because this runs every frame: an unchanged verdict leaves the text untouched.
  if (t->GetText() != verdict) t->SetText(verdict);
}

}  // namespace game
