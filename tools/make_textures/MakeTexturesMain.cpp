// Draws the hero skins (the texture on the hero's body) into content/textures/, from colours
// and simple patterns, and the item icons into content/sprites/. The output is the same on every
// run.
//   make_textures [output-folder]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "Icons.h"
#include "engine/render/Image.h"

namespace {

constexpr int kSize = 64;

struct Rgb {
  int r, g, b;
};

// A fixed pseudo-random value in -1..1 per pixel and pattern.
float noise(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return float(h & 0xffff) / 32767.5f - 1.f;
}

Rgb shade(Rgb c, float amount) {
  auto f = [&](int v) { return std::clamp(int(float(v) + amount), 0, 255); };
  return {f(c.r), f(c.g), f(c.b)};
}

bool write(const std::filesystem::path& path, const std::function<Rgb(int, int)>& pixel) {
  engine::render::Image img;
  img.width = img.height = kSize;
  img.rgba.resize(size_t(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Rgb c = pixel(x, y);
      uint8_t* p = img.rgba.data() + (size_t(y) * kSize + size_t(x)) * 4;
      p[0] = uint8_t(c.r);
      p[1] = uint8_t(c.g);
      p[2] = uint8_t(c.b);
      p[3] = 255;
    }
  if (!engine::render::writePng(img, path.string())) {
    std::fprintf(stderr, "make_textures: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

// Rows 0..63 from the top of each face of the body.
Rgb knight(int x, int y) {
  const Rgb steel{188, 194, 206}, seam{112, 118, 134}, leather{104, 66, 38}, gold{226, 184, 64};
  if (y >= 50 && y <= 55) {
    if (x >= 27 && x <= 36) return gold;  // buckle
    return shade(leather, noise(x, y, 1) * 8.f);
  }
  if (x < 3 || x > 60 || y < 3) return seam;
  if (y == 22 || y == 40) return seam;  // plate edges
  const bool rivet = (y == 8 || y == 28 || y == 45) && (x == 8 || x == 55);
  if (rivet) return {236, 238, 244};
  return shade(steel, noise(x, y, 2) * 5.f + (x < 32 ? 6.f : -6.f));  // light from the left
}

Rgb ninja(int x, int y) {
  const Rgb cloth{34, 34, 44}, red{196, 32, 44};
  if (y <= 4) return shade(red, noise(x, y, 3) * 8.f);                          // collar
  if (y >= 46 && y <= 51) return shade(red, noise(x, y, 4) * 8.f);              // sash
  if ((x + y) % 16 == 0 || (x - y + 64) % 16 == 0) return shade(cloth, -10.f);  // quilting
  return shade(cloth, noise(x, y, 5) * 6.f);
}

Rgb viking(int x, int y) {
  const Rgb fur{128, 84, 46}, strap{68, 42, 24}, iron{150, 152, 160};
  const int d = x - y;
  if (d >= -4 && d <= 4) {  // a strap from shoulder to hip
    if (y >= 28 && y <= 36) return iron;
    return shade(strap, noise(x, y, 6) * 6.f);
  }
  // Fur: streaks running down.
  return shade(fur, noise(x, y / 3, 7) * 26.f + noise(x, y, 8) * 8.f);
}

Rgb pirate(int x, int y) {
  const Rgb white{236, 234, 222}, red{188, 36, 42}, black{28, 26, 30}, gold{226, 184, 64};
  if (y >= 48 && y <= 53) return (x >= 28 && x <= 35) ? gold : black;
  return (y / 8) % 2 ? shade(red, noise(x, y, 9) * 5.f) : shade(white, noise(x, y, 10) * 4.f);
}

Rgb robot(int x, int y) {
  const Rgb metal{128, 146, 166}, panel{96, 112, 130}, amber{240, 180, 40};
  if (x % 16 == 0 || y % 21 == 0) return panel;                // panel seams
  if (y >= 12 && y <= 16 && x >= 24 && x <= 40) return amber;  // chest light
  return shade(metal, noise(x, y, 11) * 4.f + (y < 32 ? 8.f : -4.f));
}

Rgb samurai(int x, int y) {
  const Rgb lacquer{150, 30, 40}, lace{226, 184, 64}, dark{60, 16, 20};
  if (y % 10 == 0) return lace;  // laced plates
  if ((x / 8 + y / 10) % 2 == 0) return shade(lacquer, noise(x, y, 12) * 6.f);
  return shade(dark, noise(x, y, 13) * 6.f);
}

Rgb zombie(int x, int y) {
  const Rgb rag{90, 110, 70}, rot{60, 50, 40}, blood{120, 30, 30};
  if (noise(x / 4, y / 4, 14) > 0.7f) return rot;  // holes in the rags
  if (x > 40 && y > 20 && y < 30 && (x + y) % 5 == 0) return blood;
  return shade(rag, noise(x, y, 15) * 14.f);
}

Rgb astronaut(int x, int y) {
  const Rgb suit{236, 238, 242}, blue{60, 120, 220}, grey{170, 174, 184};
  if (y >= 46 && y <= 50) return blue;                       // belt stripe
  if (x >= 40 && x <= 52 && y >= 8 && y <= 18) return blue;  // mission patch
  if (y % 16 == 15) return grey;                             // suit folds
  return shade(suit, noise(x, y, 16) * 3.f);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1])
                                             : std::filesystem::path(GAME_CONTENT_DIR) / "textures";
  std::filesystem::create_directories(out);
  bool ok = true;
  ok &= write(out / "hero_knight.png", knight);
  ok &= write(out / "hero_ninja.png", ninja);
  ok &= write(out / "hero_viking.png", viking);
  ok &= write(out / "hero_pirate.png", pirate);
  ok &= write(out / "hero_robot.png", robot);
  ok &= write(out / "hero_samurai.png", samurai);
  ok &= write(out / "hero_zombie.png", zombie);
  ok &= write(out / "hero_astronaut.png", astronaut);
  if (ok) std::printf("make_textures: 8 skins in %s\n", out.string().c_str());
  // The item icons go beside the textures, into sprites/.
  ok &= writeIcons(out.parent_path() / "sprites");
  return ok ? 0 : 1;
}
