/*
 * Paints a fixed set of 64 by 64 icons from point-in-shape tests and saves each as a PNG. The
 * shape functions return predicates over a point, an Icon stacks them with colours, and write
 * turns the stack into pixels by testing 16 points in each. writeIcons builds the whole list in
 * memory before saving it, and an entry's name settles both its file name and whether it is
 * greyed.
 */
#include "Icons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace {

// Shape coordinates are pixels, so another size would crop the drawings or leave empty space
// beside them, not scale them.
constexpr int kSize = 64;
constexpr int kSamples = 4;  // per axis: edges are smoothed by coverage

struct Rgba {
  float r, g, b, a = 1.f;
};
Rgba rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1.f}; }

using Shape = std::function<bool(float x, float y)>;  // x, y in 0..64, y down

Shape circle(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
Shape box(float x0, float y0, float x1, float y1) {
  return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}
// Corners may run clockwise or counter-clockwise: a point is outside only when the sides disagree
// in sign. For (10,34), (16,12), (22,34), the point (16,30) gives 108, 108 and 48, so it is
// inside. A zero, on an edge's line, disagrees with neither sign.
Shape triangle(float ax, float ay, float bx, float by, float cx, float cy) {
  return [=](float x, float y) {
    auto side = [](float px, float py, float qx, float qy, float x, float y) {
      return (qx - px) * (y - py) - (qy - py) * (x - px);
    };
    const float d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y),
                d3 = side(cx, cy, ax, ay, x, y);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
  };
}
// A bar of the given half-width along a segment.
Shape bar(float ax, float ay, float bx, float by, float w) {
  return [=](float x, float y) {
    const float dx = bx - ax, dy = by - ay;
    // t is the nearest place on the segment, from 0 at the first end to 1 at the second. Clamping
    // it gives round ends that reach w past the end points. Those points must differ, since the
    // squared length is the divisor.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    const float px = ax + t * dx - x, py = ay + t * dy - y;
    return px * px + py * py <= w * w;
  };
}
Shape minus(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) && !b(x, y); };
}

// Layers are kept from bottom to top, so the order of the add calls decides what hides what.
struct Icon {
  std::vector<std::pair<Shape, Rgba>> layers;
  Icon& add(Shape s, Rgba c) {
    layers.emplace_back(std::move(s), c);
    return *this;
  }
};

bool write(const std::filesystem::path& path, const Icon& icon, bool greyed = false) {
  engine::render::Image img;
  img.width = img.height = kSize;
  img.rgba.assign(size_t(kSize) * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      Rgba acc{0, 0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          const float fx = x + (sx + 0.5f) / kSamples, fy = y + (sy + 0.5f) / kSamples;
          // The last layer that covers the point replaces the colour below instead of blending
          // with it, so a layer with zero alpha cuts a hole.
          Rgba c{0, 0, 0, 0};
          for (auto& [shape, colour] : icon.layers)
            if (shape(fx, fy)) c = colour;
          // Colours are weighted by alpha and later divided by the alpha sum, so empty samples
          // don't darken an edge. With 8 of 16 samples in white (246) and 8 empty, the pixel stays
          // 246 and its alpha is 0.5, stored as 128.
          acc.r += c.r * c.a;
          acc.g += c.g * c.a;
          acc.b += c.b * c.a;
          acc.a += c.a;
        }
      const float n = float(kSamples * kSamples);
      uint8_t* p = img.rgba.data() + (size_t(y) * kSize + size_t(x)) * 4;
      const float a = acc.a / n;
      // A pixel with no coverage would divide zero by zero, so its colour is set to 0.
      float r = a > 0 ? acc.r / acc.a : 0, g = a > 0 ? acc.g / acc.a : 0,
            b = a > 0 ? acc.b / acc.a : 0;
      // The brightness weights add up to 1, so the grey runs from 0.25 for black to 0.60 for
      // white, stored as 64 and 153. Alpha is left alone, so a locked icon keeps its silhouette.
      if (greyed) r = g = b = 0.25f + 0.35f * (0.3f * r + 0.59f * g + 0.11f * b);
      p[0] = uint8_t(std::lround(r * 255.f));
      p[1] = uint8_t(std::lround(g * 255.f));
      p[2] = uint8_t(std::lround(b * 255.f));
      p[3] = uint8_t(std::lround(a * 255.f));
    }
  if (!engine::render::writePng(img, path.string())) {
    std::fprintf(stderr, "make_textures: cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

const Rgba kOutline = rgb(40, 36, 48);

// A hero's head and shoulders in its colours.
Icon hero(Rgba body, Rgba trim, Rgba skin, Shape extra = nullptr, Rgba extraColour = {}) {
  Icon i;
  // The outline is a larger box placed under the fill, leaving a 2-pixel rim except at the bottom,
  // where both end at 62.
  i.add(box(14, 40, 50, 62), kOutline).add(box(16, 42, 48, 62), body);
  i.add(box(16, 42, 48, 46), trim);
  i.add(circle(32, 24, 16), kOutline).add(circle(32, 24, 14), skin);
  i.add(circle(26, 24, 2.2f), kOutline).add(circle(38, 24, 2.2f), kOutline);
  // The extra goes on last, so it can hide the eyes, as the ninja's band from y 20 to 27 does with
  // eyes spanning 21.8 to 26.2. An empty Shape must not become a layer, because calling it in
  // write would throw.
  if (extra) i.add(extra, extraColour);
  return i;
}

}  // namespace

// Throws if the folder can't be created, while a PNG that fails to save only turns the result
// false.
bool writeIcons(const std::filesystem::path& out) {
  std::filesystem::create_directories(out);
  const Rgba gold = rgb(244, 196, 48), goldDark = rgb(190, 138, 20), steel = rgb(190, 196, 208),
             wood = rgb(132, 86, 46), red = rgb(206, 44, 52), skin = rgb(240, 200, 160),
             white = rgb(246, 246, 246), black = rgb(30, 30, 36), green = rgb(110, 170, 90);
  struct Named {
    std::string name;
    Icon icon;
  };
  std::vector<Named> icons;
  // Gold and keys are make_sprites' (the home screen's counters use them too).
  icons.push_back({"wheel_disc", Icon().add(circle(32, 32, 31.5f), white)});
  icons.push_back({"icon_category_common",
                   Icon().add(circle(24, 36, 18), gold).add(circle(42, 26, 16), goldDark)});
  icons.push_back({"icon_category_character", hero(rgb(80, 120, 200), white, skin)});
  icons.push_back(
      {"icon_category_hat", Icon().add(box(8, 40, 56, 48), red).add(box(18, 14, 46, 42), red)});
  icons.push_back({"icon_category_weapon",
                   Icon().add(bar(14, 50, 50, 14, 4), steel).add(bar(12, 40, 24, 52, 3), wood)});
  struct HeroLook {
    const char* id;
    Icon icon;
  } heroes[] = {
      {"knight", hero(steel, gold, skin, box(18, 8, 46, 20), steel)},
      {"ninja", hero(black, red, skin, box(16, 20, 48, 27), black)},
      {"viking",
       hero(rgb(128, 84, 46), rgb(150, 152, 160), skin, triangle(12, 4, 18, 20, 24, 14), white)},
      {"pirate", hero(red, white, skin, box(14, 6, 50, 14), black)},
      {"robot",
       hero(rgb(120, 140, 160), rgb(240, 180, 40), rgb(170, 190, 205), box(30, 2, 34, 10), red)},
      {"samurai", hero(rgb(150, 30, 40), gold, skin, triangle(14, 14, 32, 2, 50, 14), black)},
      {"zombie",
       hero(rgb(90, 110, 70), rgb(60, 50, 40), green, box(36, 30, 44, 34), rgb(90, 30, 30))},
      {"astronaut",
       hero(white, rgb(60, 120, 220), rgb(120, 180, 240), circle(32, 24, 9), rgb(40, 60, 110))},
  };
  // Both entries hold the same drawing; the _locked ending is what makes the save loop ask for
  // grey.
  for (auto& h : heroes) {
    icons.push_back({std::string("icon_hero_") + h.id, h.icon});
    icons.push_back({std::string("icon_hero_") + h.id + "_locked", h.icon});
  }
  // The last layer has zero alpha and erases what lies below y 46, where the circle would
  // otherwise reach down to 58.
  icons.push_back({"icon_hat_cap", Icon()
                                       .add(circle(30, 38, 20), rgb(40, 90, 200))
                                       .add(box(8, 38, 60, 46), rgb(30, 70, 160))
                                       .add(box(0, 46, 64, 64), {0, 0, 0, 0})});
  icons.push_back({"icon_hat_crown", Icon()
                                         .add(box(10, 34, 54, 50), gold)
                                         .add(triangle(10, 34, 16, 12, 22, 34), gold)
                                         .add(triangle(26, 34, 32, 8, 38, 34), gold)
                                         .add(triangle(42, 34, 48, 12, 54, 34), gold)
                                         .add(circle(32, 42, 4), red)});
  icons.push_back(
      {"icon_hat_viking_helmet", Icon()
                                     .add(minus(circle(32, 44, 20), box(0, 44, 64, 64)), steel)
                                     .add(box(12, 42, 52, 48), rgb(120, 124, 134))
                                     .add(triangle(4, 16, 12, 40, 20, 34), white)
                                     .add(triangle(60, 16, 52, 40, 44, 34), white)});
  icons.push_back({"icon_hat_cowboy", Icon()
                                          .add(box(4, 42, 60, 48), rgb(150, 100, 50))
                                          .add(box(18, 18, 46, 44), rgb(170, 116, 60))});
  icons.push_back({"icon_hat_top", Icon()
                                       .add(box(8, 48, 56, 54), black)
                                       .add(box(18, 8, 46, 50), black)
                                       .add(box(18, 40, 46, 44), red)});
  icons.push_back({"icon_hat_wizard", Icon()
                                          .add(triangle(10, 54, 32, 4, 54, 54), rgb(90, 60, 190))
                                          .add(circle(32, 30, 4), gold)
                                          .add(box(6, 50, 58, 56), rgb(70, 44, 160))});
  icons.push_back({"icon_weapon_sword", Icon()
                                            .add(bar(18, 46, 52, 12, 4), steel)
                                            .add(bar(12, 36, 28, 52, 3), gold)
                                            .add(bar(8, 56, 18, 46, 3), wood)});
  icons.push_back(
      {"icon_weapon_axe", Icon()
                              .add(bar(14, 56, 44, 10, 3), wood)
                              .add(minus(circle(44, 18, 14), circle(30, 30, 10)), steel)});
  icons.push_back(
      {"icon_weapon_hammer",
       Icon().add(bar(16, 58, 38, 20, 3), wood).add(bar(26, 8, 54, 30, 8), rgb(120, 124, 134))});
  icons.push_back(
      {"icon_weapon_spear",
       Icon().add(bar(8, 58, 46, 18, 2.5f), wood).add(triangle(40, 12, 58, 4, 50, 22), steel)});
  icons.push_back({"icon_weapon_katana", Icon()
                                             .add(bar(16, 48, 56, 6, 2.5f), white)
                                             .add(bar(14, 42, 22, 50, 4), gold)
                                             .add(bar(6, 58, 16, 48, 3), black)});
  // The spikes' bases lie inside the ball, so no gap shows: (38,12) is about 10.8 from the centre
  // (42,22), under the radius of 12.
  icons.push_back({"icon_weapon_mace", Icon()
                                           .add(bar(12, 56, 36, 28, 3), wood)
                                           .add(circle(42, 22, 12), rgb(120, 124, 134))
                                           .add(triangle(42, 2, 38, 12, 46, 12), steel)
                                           .add(triangle(62, 22, 52, 18, 52, 26), steel)});
  bool ok = true;
  // The &= operator always runs write, so one failed file doesn't keep the rest from being saved.
  for (auto& n : icons) ok &= write(out / (n.name + ".png"), n.icon, n.name.ends_with("_locked"));
  if (ok) std::printf("make_textures: %zu icons in %s\n", icons.size(), out.string().c_str());
  return ok;
}
