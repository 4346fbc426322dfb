#pragma once
// Sprites: the game's pictures, drawn by code with signed-distance shapes into one atlas the
// first time any is asked for, and looked up by name. Pictures are drawn at twice their native
// size (pixelsPerUnit 2), white or in their own colours; white ones take the Image's colour.
//
//   "white"                 a plain white square (tint it for flat rectangles)
//   "circle", "ring"        a filled disc, a ring
//   "button"                rounded button, nine-sliced, white with a soft top light
//   "button_flat"           rounded rectangle, nine-sliced, plain white
//   "pill"                  fully rounded bar, nine-sliced (slider tracks, progress bars)
//   "panel"                 panel frame, nine-sliced: dark fill, light rim
//   "coin", "cash", "energy", "lock", "cup", "medal1", "medal2", "medal3", "star",
//   "star_empty", "arrow_left", "arrow_right", "arrow_up", "arrow_down", "tick", "cross",
//   "plus", "pause", "play", "home", "replay", "gear", "video", "ball"
//
// Ball icons for the ball looks are made on demand by Sprites::Ball and cached by look.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/ui/sprite.h"

namespace engine::ui {

enum class BallIconPattern { Classic, Stripes, Panels, Dots, Swirl, Stars };

struct BallIconStyle {
  Color base = Color::Hex(0xe8742a);
  Color seam = Color::Hex(0x1a1a1a);
  Color accent = Color::Hex(0xffffff);
  BallIconPattern pattern = BallIconPattern::Classic;
};

class Sprites {
 public:
  /// The named sprite; an empty sprite (and one log line per name) for an unknown name.
  static Sprite Get(std::string_view name);
  static bool Has(std::string_view name);
  static std::vector<std::string> Names();
  /// Adds or replaces a named sprite (pictures made elsewhere).
  static void Register(const std::string& name, const Sprite& sprite);
  /// A ball picture in this look (128 x 128 pixels, 64 design units).
  static Sprite Ball(const BallIconStyle& style);
  /// The atlas holding the built-in pictures.
  static render::TexturePtr Atlas();
};

}  // namespace engine::ui
