// Draws the sprites of the reward screens into content/sprites/: the chest room's chests and key
// slots, and the cards, buttons, count-down ring and badges of the boxes (the item icons come
// from make_textures, gold and key from make_sprites). Simple shapes only; the
// output is the same on every run.
//   make_reward_sprites [output-folder]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Painter.h"

namespace {

using namespace paint;

constexpr float kPi = 3.14159265f;
const vec4 kInk = rgb(42, 30, 62);
const vec4 kShine = rgb(255, 255, 255, 90);

// A shape with an ink outline `w` wide around it.
void inked(Canvas& c, const Shape& s, const Colour& colour, float w = 7.f) {
  // A shape gives a distance that is negative inside, so subtracting w grows it by w on every
  // side. The ink goes down first and the colour covers all but the rim.
  c.fill([&](vec2 p) { return s(p) - w; }, kInk);
  c.fill(s, colour);
}

// The draw functions use fixed pixel coordinates made for this size; changing w or h crops or pads
// the picture and does not scale it.
struct Sprite {
  std::string name;
  int w, h;
  std::function<void(Canvas&)> draw;
};

// Chests: a wooden box with gold bands; the open one shows its lid up and a glow of gold.
void chestBody(Canvas& c) {
  // Shared by both chests. Boxes are given by centre and half size, so this one spans y 82 to 182,
  // the same limits as its gradient; moving the box means moving those too.
  const vec4 wood = rgb(170, 96, 44), woodDark = rgb(112, 58, 26), gold = rgb(250, 200, 60);
  inked(
      c,
      [](vec2 p) {
        return box(p, {128, 132}, {100, 50}, 14);
      },
      vertical(wood, woodDark, 82, 182));
  c.fill([](vec2 p) { return box(p, {70, 132}, {10, 50}); }, gold);
  c.fill([](vec2 p) { return box(p, {186, 132}, {10, 50}); }, gold);
  c.fill([](vec2 p) { return box(p, {128, 118}, {22, 26}, 6); }, gold);
  c.fill([](vec2 p) { return circle(p, {128, 114}, 8); }, kInk);
  c.fill([](vec2 p) { return box(p, {128, 128}, {4, 10}); }, kInk);
}

void chestClosed(Canvas& c) {
  const vec4 wood = rgb(196, 116, 54), woodDark = rgb(140, 76, 34), gold = rgb(250, 200, 60);
  // The body goes first because the lid, from y 44 to 104, overlaps its top edge at 82.
  chestBody(c);
  inked(
      c,
      [](vec2 p) {
        return box(p, {128, 74}, {106, 30}, 22);
      },
      vertical(wood, woodDark, 44, 104));
  c.fill([](vec2 p) { return box(p, {70, 74}, {10, 30}); }, gold);
  c.fill([](vec2 p) { return box(p, {186, 74}, {10, 30}); }, gold);
  c.fill([](vec2 p) { return box(p, {110, 58}, {70, 6}, 6); }, kShine);
  // The clasp hides most of the body's round keyhole, so a new one is drawn on it.
  c.fill([](vec2 p) { return box(p, {128, 104}, {22, 16}, 5); }, gold);
  c.fill([](vec2 p) { return circle(p, {128, 102}, 6); }, kInk);
}

void chestOpen(Canvas& c) {
  const vec4 wood = rgb(196, 116, 54), woodDark = rgb(140, 76, 34), gold = rgb(250, 200, 60);
  // The glow of what was inside.
  c.fill(
      [](vec2 p) {
        return circle(p, {128, 90}, 80);
      },
      [](vec2 p) {
        // The opacity falls from 0.7 in the middle to 0 at a radius of 80, so the glow has no
        // visible edge.
        const float d = glm::length(p - vec2(128, 90)) / 80.f;
        return vec4(1.f, 0.93f, 0.5f, 0.7f * (1.f - d));
      });
  // The lid, tipped back.
  inked(
      c,
      [](vec2 p) {
        return box(p, {128, 30}, {104, 20}, 16);
      },
      vertical(woodDark, wood, 10, 50));
  c.fill([](vec2 p) { return box(p, {70, 30}, {10, 20}); }, gold);
  c.fill([](vec2 p) { return box(p, {186, 30}, {10, 20}); }, gold);
  // Inside, and coins.
  inked(
      c,
      [](vec2 p) {
        return box(p, {128, 86}, {100, 14}, 6);
      },
      solid(rgb(60, 30, 16)));
  // Five coins at x = 76 to 180, 26 apart; every second one sits 6 pixels higher, as y grows
  // downwards.
  for (int i = 0; i < 5; ++i) {
    const vec2 at{76.f + 26.f * float(i), 80.f - 6.f * float(i % 2)};
    c.fill([=](vec2 p) { return circle(p, at, 15); }, kInk);
    c.fill([=](vec2 p) { return circle(p, at, 11); }, gold);
  }
  // Drawn last so that it covers the lower part of the dark inside and of the coins, whose tops
  // then seem to stick out of the chest.
  chestBody(c);
}

// Panels and buttons (drawn stretched by the boxes: soft corners, no hard detail).
void card(Canvas& c) {
  // The shadow is the card's own shape 4 pixels lower, so only a thin edge shows below. It ends at
  // y = 250, inside the 256 pixel canvas.
  c.fill([](vec2 p) { return box(p, {128, 132}, {118, 118}, 34); }, rgb(0, 0, 0, 70));
  c.fill(
      [](vec2 p) {
        return box(p, {128, 128}, {118, 118}, 34);
      },
      vertical(rgb(255, 255, 255), rgb(226, 230, 246), 10, 246));
}

void button(Canvas& c, vec4 top, vec4 bottom) {
  // The shadow sits 6 pixels below the face and reaches y = 96, the very bottom of the canvas: a
  // taller button needs a taller sprite.
  c.fill([](vec2 p) { return box(p, {128, 52}, {124, 44}, 40); }, rgb(0, 0, 0, 80));
  c.fill([](vec2 p) { return box(p, {128, 46}, {124, 44}, 40); }, vertical(top, bottom, 2, 90));
  c.fill([](vec2 p) { return box(p, {128, 22}, {104, 10}, 10); }, kShine);
}

void ring(Canvas& c) {
  c.fill(
      [](vec2 p) {
        // The smaller circle is cut out of the larger, leaving a band 28 pixels wide with a
        // transparent middle.
        return subtract(circle(p, {128, 128}, 124), circle(p, {128, 128}, 96));
      },
      rgb(255, 255, 255));
}

void disc(Canvas& c) {
  c.fill([](vec2 p) { return circle(p, {128, 128}, 124); }, rgb(255, 255, 255));
}

void badgeAd(Canvas& c) {
  c.fill([](vec2 p) { return box(p, {64, 48}, {60, 44}, 16); }, rgb(40, 30, 62));
  // The three corners form a triangle pointing right, the usual play mark.
  c.fill([](vec2 p) { return polygon(p, {{48, 24}, {88, 48}, {48, 72}}); }, rgb(255, 255, 255));
}

// Both states begin with the same disc, so they line up when one replaces the other. The used one
// gets a second dark layer, which lets less through, and a red cross.
void keySlot(Canvas& c, bool used) {
  c.fill([](vec2 p) { return circle(p, {64, 64}, 60); }, rgb(30, 24, 50, 200));
  if (!used) return;
  c.fill([](vec2 p) { return circle(p, {64, 64}, 60); }, rgb(30, 24, 50, 170));
  c.fill([](vec2 p) { return capsule(p, {36, 36}, {92, 92}, 8); }, rgb(230, 60, 80));
  c.fill([](vec2 p) { return capsule(p, {92, 36}, {36, 92}, 8); }, rgb(230, 60, 80));
}

void glow(Canvas& c) {
  c.fill(
      [](vec2 p) {
        return circle(p, {128, 128}, 126);
      },
      [](vec2 p) {
        const float d = glm::length(p - vec2(128, 128)) / 126.f;
        // The cosine repeats 12 times around the circle, giving 12 rays. A whole number is needed
        // for the pattern to join up where the angle jumps from pi to -pi. At the centre the
        // opacity lies between 0.35 and 0.8, and it fades to 0 at the rim.
        const float rays = 0.5f + 0.5f * std::cos(12.f * std::atan2(p.y - 128.f, p.x - 128.f));
        return vec4(1.f, 0.9f, 0.45f, (1.f - d) * (0.35f + 0.45f * rays));
      });
}

}  // namespace

int main(int argc, char** argv) {
  // Without an argument the sprites go to the content folder fixed when the tool was built.
  const std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1])
                                             : std::filesystem::path(GAME_CONTENT_DIR) / "sprites";
  std::filesystem::create_directories(out);
  std::vector<Sprite> sprites = {
      {"chest_closed", 256, 192, chestClosed},
      {"chest_open", 256, 192, chestOpen},
      {"ui_card", 256, 256, card},
      {"ui_button_green", 256, 96,
       [](Canvas& c) { button(c, rgb(120, 230, 90), rgb(40, 160, 50)); }},
      {"ui_button_orange", 256, 96,
       [](Canvas& c) { button(c, rgb(255, 190, 70), rgb(236, 120, 20)); }},
      {"ui_button_blue", 256, 96,
       [](Canvas& c) { button(c, rgb(110, 180, 255), rgb(40, 100, 220)); }},
      {"ui_ring", 256, 256, ring},
      {"ui_disc", 256, 256, disc},
      {"ui_badge_ad", 128, 96, badgeAd},
      {"ui_key_slot", 128, 128, [](Canvas& c) { keySlot(c, false); }},
      {"ui_key_used", 128, 128, [](Canvas& c) { keySlot(c, true); }},
      {"ui_glow", 256, 256, glow},
  };
  bool ok = true;
  for (const auto& s : sprites) {
    Canvas canvas(s.w, s.h);
    s.draw(canvas);
    // One failed save does not stop the loop: the other sprites are still drawn, and the exit code
    // reports the failure.
    ok &= canvas.save((out / (s.name + ".png")).string());
  }
  std::printf("make_reward_sprites: %zu sprites in %s\n", sprites.size(), out.string().c_str());
  return ok ? 0 : 1;
}
