// Prints "W H" of a PNG file that decodes completely, or why it does not (exit 1): lets the
// command-line check see that --screenshot wrote a real picture.
#include <stb/stb_image.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  unsigned char sig[8] = {};
  std::FILE* f = std::fopen(argv[1], "rb");
  if (!f) return 1;
  const bool png = std::fread(sig, 1, 8, f) == 8 && std::memcmp(sig, "\x89PNG\r\n\x1a\n", 8) == 0;
  std::fclose(f);
  if (!png) {
    std::printf("not a PNG\n");
    return 1;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 4);
  if (!px) {
    std::printf("does not decode: %s\n", stbi_failure_reason());
    return 1;
  }
  stbi_image_free(px);
  std::printf("%d %d\n", w, h);
  return 0;
}
