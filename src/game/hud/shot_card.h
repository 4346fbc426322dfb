#pragma once
// ShotCard: a small card of a few text lines over the court (the practice coach's report after
// each shot). Showing it fills the lines and makes it fully visible; it stays up for
// `holdSeconds`, then fades its alpha out over `fadeSeconds` and hides. It never takes the
// pointer, so a swipe that starts on it still shoots.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/math.h"

namespace engine {
class Object;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ShotCard : public engine::Component {
 public:
  float holdSeconds = 3.5f;
  float fadeSeconds = 0.6f;
  engine::Ref<engine::ui::Text> _title;
  engine::Ref<engine::ui::Text> _body;
  engine::Ref<engine::ui::CanvasGroup> _group;

  /// Fills the card (a title line and the lines under it) and shows it from full alpha.
  void Show(const std::string& title, const std::vector<std::string>& lines);
  bool Showing() const;
  /// The lines shown under the title, joined by newlines.
  std::string BodyText() const;

  void Update() override;

  /// A card under `parent` (a canvas), its upper-left corner `corner` right of and below the
  /// parent's upper-left corner; hidden.
  static ShotCard* Create(engine::Object* parent, std::string name, engine::Vector2 corner);

 private:
  float _shownFor = 0;
};

}  // namespace game
