#pragma once
// TextAnimate: makes a text pop, drift and fade out each time it is shown ("+100" over the
// coins). Shown: back to its start place (or over `pivot`), full size, optionally tilted and
// popping; every physics step it drifts, and after `fadeDelay` it fades and finally hides
// itself; hidden: its colour comes back for the next showing.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine::ui {
class Text;
}

namespace game {

class TextAnimate : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<engine::Object> pivot;  ///< a world point to show over (main camera); may be empty
  bool rotate = false;
  bool scale = true;
  float xSpeed = 0, ySpeed = 0.6f;  ///< drift per physics step, local units per 0.01 s
  float fadeSpeed = 4;              ///< alpha lost per physics step after the delay, hundredths

  engine::Color color = engine::Color::White();
  engine::Vector3 startPos{0};
  float timer = 0;
  float fadeDelay = 0.4f;

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  engine::ui::Text* Label() const;
};

}  // namespace game
