#pragma once
// The hoop bonus pictures, painted by code: one sign per bonus slot of the hoop and the glowing
// frame laid over the board's edge.
//
//   slot 0  "+2" on a green badge      (score bonus, 2 points)
//   slot 1  "+4" on a blue badge       (score bonus, 4 points)
//   slot 2  "+6" on a gold badge       (score bonus, 6 points)
//   slot 3  a basketball with "+1"     (one extra ball)
//   slot 4  a clock with "+5"          (five extra seconds)
//
// Signs are square, transparent around the badge, and keep their own colours: the hoop fades
// them in and out through alpha only. The edge frame is white so the hoop can tint it.
#include <array>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/image.h"

namespace game {

class HoopBonusPictures {
 public:
  static constexpr int kSlotCount = 5;

  /// The sign of one bonus slot (0 to 4), `size` pixels square. Any other slot gives an empty
  /// transparent picture.
  static engine::render::Image PaintSign(int slot, int size = 256);
  /// The white frame of the board's edge: a rim `rimPixels` wide with a soft glow inside it, in a
  /// picture of `width` x `height` pixels (the board's aspect).
  static engine::render::Image PaintEdge(int width = 360, int height = 210, int rimPixels = 10);

  /// The five signs as textures, in slot order (made once, shared).
  static const std::vector<engine::render::TexturePtr>& Signs();
  /// The edge frame as a texture (made once, shared).
  static const engine::render::TexturePtr& Edge();

  /// The edge tints the slots use: [0] green, [1] blue, [2] gold.
  static std::array<engine::Color, 3> EdgeColors();
};

}  // namespace game
