#pragma once
// CircularRolling: the opponent search of the classic matchmaking. A list of opponent pictures
// scrolls down in a loop for 3 real seconds with a tick every 0.43 s, then gives way to the found
// opponent's picture with an effect and raises `matchOver`, which matchmaking waits for. It
// chooses nobody: the found opponent is always `defaultHead`.
//
// Enabling restarts the search from the top with matchOver false; disabling stops the timer and
// the ticks, so a search closed early never sets matchOver.
//
// Build makes the widget both matchmaking screens show: a column of six faces rolling behind a
// square window, and the found face over it.
#include <array>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
}
namespace engine::render {
class ParticleSystem;
}
namespace engine::ui {
class ScrollRect;
}

namespace game {

class CircularRolling : public engine::Component {
 public:
  static constexpr float kSearchSeconds = 3;
  static constexpr float kTickSeconds = 0.43f;

  /// The look of one screen's search: the window's side and where its centre sits on the card,
  /// each face's side (centred in a cell of the window's side), the six faces' sprites. The
  /// found face is 10 smaller than the window.
  struct Look {
    float window = 130;
    float y = 0;
    float face = 110;
    std::array<const char*, 6> faces{};
    /// The found face's sprite.
    const char* found = "head0";
  };
  /// The search window "Search" with its faces and the found face "Found" on `card`, and the
  /// search on `card` itself.
  static CircularRolling* Build(engine::Object* card, const Look& look);

  // ---- scene data ----
  engine::Ref<engine::ui::ScrollRect> scrollView;
  engine::Ref<engine::Object> defaultHead;
  /// Share of the scroll range per game second.
  float damp = 2;
  engine::Ref<engine::render::ParticleSystem> matchEffect;

  // ---- state ----
  bool isRolling = false;
  bool matchOver = false;

  /// 1 the top, 0 the bottom.
  float Position() const { return _position; }
  /// Ticks played by this search.
  int Ticks() const { return _ticks; }

  void StartRolling();
  void StopRolling();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void SetPosition(float v);
  engine::Routine SearchTimer();
  engine::Routine Ticking();

  float _position = 1;
  int _ticks = 0;
};

}  // namespace game
