// The desktop icon, painted at build time by the game's own painter: the ball's store picture
// on the title screen's navy, a square with rounded corners.
//   hoopflick_icon SIZE FILE.png     SIZE in pixels, 16 to 1024
#include <stb/stb_image_write.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/render/image.h"
#include "engine/ui/sdf_painter.h"
#include "game/common/balls/ball_look.h"
#include "game/court/ball_pictures.h"
#include "game/panels/style.h"

int main(int argc, char** argv) {
  int size = 0;
  const std::string_view text = argc == 3 ? argv[1] : "";
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (argc != 3 || ec != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
    std::fprintf(stderr, "usage: hoopflick_icon SIZE FILE.png   (SIZE in pixels, 16 to 1024)\n");
    return 2;
  }
  using engine::ui::SdfPainter;
  engine::render::Image image(size, size);
  SdfPainter backdrop(image, 0, 0, size, size);
  backdrop.Fill([](engine::Vector2 q) { return engine::ui::sdf::Box(q, {0, 0}, {1, 1}, 0.36f); }, game::style::kNavy);
  // The ball fills four fifths of the square, centred.
  const int inset = size / 10, ball = size - 2 * inset;
  SdfPainter painter(image, inset, inset, ball, ball);
  game::ball_pictures::PaintStorePicture(painter, game::BallLook{});
  if (!stbi_write_png(argv[2], size, size, 4, image.pixels.data(), size * 4)) {
    std::fprintf(stderr, "hoopflick_icon: cannot write '%s'\n", argv[2]);
    return 1;
  }
  return 0;
}
