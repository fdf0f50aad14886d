// Draws the sprites of the reward screens into content/sprites/: the chest room's chests and key
// slots, the item icons of the heroes, hats and weapons (with the heroes' locked silhouettes),
// and the cards, buttons, count-down ring and badges of the boxes. Simple shapes only; the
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

vec2 polar(vec2 c, float r, float degrees) {
  const float a = degrees * kPi / 180.f;
  return c + r * vec2(std::cos(a), std::sin(a));
}

// A shape with an ink outline `w` wide around it.
void inked(Canvas& c, const Shape& s, const Colour& colour, float w = 7.f) {
  c.fill([&](vec2 p) { return s(p) - w; }, kInk);
  c.fill(s, colour);
}

struct Sprite {
  std::string name;
  int w, h;
  std::function<void(Canvas&)> draw;
};

// Chests: a wooden box with gold bands; the open one shows its lid up and a glow of gold.
void chestBody(Canvas& c) {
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
  for (int i = 0; i < 5; ++i) {
    const vec2 at{76.f + 26.f * float(i), 80.f - 6.f * float(i % 2)};
    c.fill([=](vec2 p) { return circle(p, at, 15); }, kInk);
    c.fill([=](vec2 p) { return circle(p, at, 11); }, gold);
  }
  chestBody(c);
}

// Heroes: a bust (shoulders and a head) in each hero's colours.
struct HeroLook {
  std::string id;
  vec4 body, bodyDark, skin, extra;
  int feature;  // 0 helmet, 1 mask, 2 horns and beard, 3 bandana, 4 antenna, 5 kabuto, 6 zombie,
                // 7 space helmet
};

void heroBust(Canvas& c, const HeroLook& h, bool locked) {
  const vec4 shadow = rgb(30, 24, 44);
  auto col = [&](vec4 v) { return locked ? shadow : v; };
  const Colour body = locked ? solid(shadow) : vertical(h.body, h.bodyDark, 150, 250);
  inked(
      c,
      [](vec2 p) {
        return box(p, {128, 226}, {92, 58}, 40);
      },
      body);
  inked(
      c,
      [](vec2 p) {
        return circle(p, {128, 110}, 64);
      },
      solid(col(h.skin)));
  if (!locked) {
    c.fill([](vec2 p) { return circle(p, {104, 108}, 8); }, kInk);
    c.fill([](vec2 p) { return circle(p, {152, 108}, 8); }, kInk);
  }
  switch (h.feature) {
    case 0:  // knight: a steel helmet with a visor slit
      inked(
          c,
          [](vec2 p) {
            return intersect(circle(p, {128, 104}, 70), p.y - 100.f);
          },
          solid(col(h.extra)));
      if (!locked) c.fill([](vec2 p) { return box(p, {128, 96}, {44, 5}, 3); }, kInk);
      break;
    case 1:  // ninja: a mask leaving the eyes
      if (!locked) {
        c.fill(
            [](vec2 p) {
              return subtract(circle(p, {128, 110}, 64), box(p, {128, 108}, {52, 12}, 10));
            },
            h.extra);
        c.fill([](vec2 p) { return circle(p, {104, 108}, 7); }, kInk);
        c.fill([](vec2 p) { return circle(p, {152, 108}, 7); }, kInk);
      }
      break;
    case 2:  // viking: horns and a beard
      inked(
          c,
          [](vec2 p) {
            return capsule(p, {70, 70}, {40, 30}, 10);
          },
          solid(col(rgb(240, 230, 200))));
      inked(
          c,
          [](vec2 p) {
            return capsule(p, {186, 70}, {216, 30}, 10);
          },
          solid(col(rgb(240, 230, 200))));
      inked(
          c,
          [](vec2 p) {
            return intersect(circle(p, {128, 104}, 70), p.y - 86.f);
          },
          solid(col(rgb(150, 150, 160))));
      inked(
          c,
          [](vec2 p) {
            return intersect(circle(p, {128, 140}, 48), 126.f - p.y);
          },
          solid(col(h.extra)));
      break;
    case 3:  // pirate: a red bandana and an eye patch
      inked(
          c,
          [](vec2 p) {
            return intersect(circle(p, {128, 104}, 68), p.y - 84.f);
          },
          solid(col(h.extra)));
      if (!locked) c.fill([](vec2 p) { return circle(p, {152, 108}, 14); }, kInk);
      break;
    case 4:  // robot: a square head and an antenna
      inked(
          c,
          [](vec2 p) {
            return box(p, {128, 110}, {62, 58}, 12);
          },
          solid(col(h.skin)));
      inked(
          c,
          [](vec2 p) {
            return capsule(p, {128, 50}, {128, 26}, 5);
          },
          solid(col(h.extra)));
      inked(
          c,
          [](vec2 p) {
            return circle(p, {128, 22}, 12);
          },
          solid(col(h.extra)));
      if (!locked) {
        c.fill([](vec2 p) { return box(p, {104, 104}, {14, 10}, 4); }, h.extra);
        c.fill([](vec2 p) { return box(p, {152, 104}, {14, 10}, 4); }, h.extra);
        c.fill([](vec2 p) { return box(p, {128, 142}, {30, 5}, 2); }, kInk);
      }
      break;
    case 5:  // samurai: a kabuto with a gold crest
      inked(
          c,
          [](vec2 p) {
            return intersect(circle(p, {128, 104}, 72), p.y - 88.f);
          },
          solid(col(h.extra)));
      inked(
          c,
          [](vec2 p) {
            return polygon(p, {{128, 60}, {80, 14}, {100, 56}, {156, 56}, {176, 14}});
          },
          solid(col(rgb(250, 200, 60))));
      break;
    case 6:  // zombie: green skin, a stitched cheek
      if (!locked) {
        c.stroke([](vec2 p) { return capsule(p, {92, 138}, {116, 150}, 0.f); }, 4, kInk);
        for (int i = 0; i < 3; ++i) {
          const vec2 a{98.f + 8.f * float(i), 136.f + 4.f * float(i)};
          c.stroke([=](vec2 p) { return capsule(p, a, a + vec2(4, -10), 0.f); }, 3, kInk);
        }
        c.fill([](vec2 p) { return box(p, {128, 150}, {16, 4}, 2); }, kInk);
      }
      break;
    case 7:  // astronaut: a glass helmet
      inked(
          c,
          [](vec2 p) {
            return subtract(circle(p, {128, 110}, 80), circle(p, {128, 110}, 66));
          },
          solid(col(h.extra)));
      if (!locked) c.fill([](vec2 p) { return box(p, {108, 80}, {18, 8}, 8); }, kShine);
      break;
    default:
      break;
  }
}

const std::vector<HeroLook> kHeroes = {
    {"knight", rgb(190, 196, 210), rgb(120, 126, 142), rgb(255, 214, 180), rgb(200, 206, 220), 0},
    {"ninja", rgb(60, 60, 72), rgb(24, 24, 30), rgb(255, 214, 180), rgb(40, 40, 50), 1},
    {"viking", rgb(150, 90, 50), rgb(96, 56, 30), rgb(255, 206, 170), rgb(230, 130, 40), 2},
    {"pirate", rgb(40, 60, 120), rgb(20, 30, 70), rgb(240, 196, 160), rgb(210, 40, 40), 3},
    {"robot", rgb(150, 170, 190), rgb(90, 106, 126), rgb(190, 206, 220), rgb(80, 220, 255), 4},
    {"samurai", rgb(190, 40, 40), rgb(110, 20, 24), rgb(255, 214, 180), rgb(60, 30, 40), 5},
    {"zombie", rgb(110, 90, 70), rgb(60, 50, 40), rgb(150, 200, 120), rgb(0, 0, 0), 6},
    {"astronaut", rgb(235, 240, 245), rgb(170, 180, 196), rgb(255, 214, 180),
     rgb(180, 220, 255, 200), 7},
};

// Hats.
void hatCap(Canvas& c) {
  inked(
      c,
      [](vec2 p) {
        return intersect(circle(p, {128, 160}, 84), p.y - 160.f);
      },
      vertical(rgb(70, 140, 240), rgb(30, 80, 180), 76, 160));
  inked(
      c,
      [](vec2 p) {
        return box(p, {170, 166}, {78, 12}, 12);
      },
      solid(rgb(30, 80, 180)));
  c.fill([](vec2 p) { return circle(p, {128, 80}, 10); }, rgb(250, 250, 255));
}

void hatCrown(Canvas& c) {
  inked(
      c,
      [](vec2 p) {
        return polygon(
            p, {{40, 190}, {40, 90}, {84, 140}, {128, 70}, {172, 140}, {216, 90}, {216, 190}});
      },
      vertical(rgb(255, 232, 120), rgb(220, 150, 20), 70, 190));
  for (float x : {40.f, 128.f, 216.f}) {
    const float y = x == 128.f ? 70.f : 90.f;
    inked(
        c,
        [=](vec2 p) {
          return circle(p, {x, y}, 12);
        },
        solid(rgb(230, 60, 90)), 5);
  }
  c.fill([](vec2 p) { return box(p, {128, 172}, {88, 8}); }, rgb(180, 110, 10));
}

void hatViking(Canvas& c) {
  const vec4 horn = rgb(240, 230, 200);
  inked(
      c,
      [](vec2 p) {
        return capsule(p, {70, 140}, {34, 70}, 14);
      },
      solid(horn));
  inked(
      c,
      [](vec2 p) {
        return capsule(p, {186, 140}, {222, 70}, 14);
      },
      solid(horn));
  inked(
      c,
      [](vec2 p) {
        return intersect(circle(p, {128, 180}, 88), p.y - 180.f);
      },
      vertical(rgb(190, 190, 200), rgb(110, 110, 126), 92, 180));
  c.fill([](vec2 p) { return box(p, {128, 176}, {90, 10}, 4); }, rgb(150, 100, 40));
}

void hatCowboy(Canvas& c) {
  const vec4 leather = rgb(150, 96, 50), dark = rgb(96, 58, 28);
  inked(
      c,
      [](vec2 p) {
        return box(p, {128, 176}, {112, 14}, 14);
      },
      solid(dark));
  inked(
      c,
      [](vec2 p) {
        return box(p, {128, 126}, {56, 50}, 24);
      },
      vertical(leather, dark, 76, 176));
  c.fill([](vec2 p) { return box(p, {128, 158}, {56, 8}); }, rgb(60, 30, 14));
}

void hatTop(Canvas& c) {
  inked(
      c,
      [](vec2 p) {
        return box(p, {128, 190}, {100, 12}, 10);
      },
      solid(rgb(30, 30, 36)));
  inked(
      c,
      [](vec2 p) {
        return box(p, {128, 116}, {60, 70}, 6);
      },
      vertical(rgb(70, 70, 80), rgb(24, 24, 30), 46, 186));
  c.fill([](vec2 p) { return box(p, {128, 164}, {60, 10}); }, rgb(200, 40, 60));
}

void hatWizard(Canvas& c) {
  inked(
      c,
      [](vec2 p) {
        return box(p, {128, 196}, {104, 12}, 10);
      },
      solid(rgb(70, 30, 120)));
  inked(
      c,
      [](vec2 p) {
        return polygon(p, {{64, 192}, {150, 20}, {192, 192}});
      },
      vertical(rgb(150, 80, 220), rgb(80, 30, 140), 20, 192));
  for (auto at : {vec2(120, 150), vec2(150, 110), vec2(132, 76)})
    c.fill([=](vec2 p) { return circle(p, at, 7); }, rgb(255, 230, 100));
}

// Weapons, drawn along the diagonal.
void swordLike(Canvas& c, float bladeLength, float bladeWidth, vec4 blade, bool guard) {
  const vec2 hilt{64, 192}, tip = hilt + vec2(1, -1) * (bladeLength / 1.4142f);
  inked(
      c, [=](vec2 p) { return capsule(p, hilt, tip, bladeWidth); }, solid(blade));
  c.fill([=](vec2 p) { return capsule(p, hilt, tip, bladeWidth * 0.3f); }, kShine);
  if (guard)
    inked(
        c, [=](vec2 p) { return capsule(p, hilt + vec2(-22, -22), hilt + vec2(22, 22), 8); },
        solid(rgb(230, 180, 50)));
  inked(
      c, [=](vec2 p) { return capsule(p, hilt, hilt + vec2(-34, 34), 9); },
      solid(rgb(110, 60, 30)));
}

void weaponAxe(Canvas& c) {
  inked(
      c,
      [](vec2 p) {
        return capsule(p, {60, 210}, {180, 50}, 10);
      },
      solid(rgb(140, 84, 40)));
  inked(
      c,
      [](vec2 p) {
        return polygon(p, {{150, 40}, {230, 50}, {222, 130}, {166, 104}});
      },
      vertical(rgb(220, 226, 236), rgb(140, 146, 160), 40, 130));
}

void weaponHammer(Canvas& c) {
  inked(
      c,
      [](vec2 p) {
        return capsule(p, {60, 210}, {160, 80}, 10);
      },
      solid(rgb(140, 84, 40)));
  inked(
      c,
      [](vec2 p) {
        const vec2 q = p - vec2(168, 70);
        const vec2 r{q.x * 0.7071f + q.y * 0.7071f, -q.x * 0.7071f + q.y * 0.7071f};
        return box(r, {0, 0}, {34, 56}, 10);
      },
      vertical(rgb(170, 176, 190), rgb(96, 102, 118), 10, 130));
}

void weaponSpear(Canvas& c) {
  inked(
      c,
      [](vec2 p) {
        return capsule(p, {40, 220}, {180, 80}, 8);
      },
      solid(rgb(140, 84, 40)));
  inked(
      c,
      [](vec2 p) {
        return polygon(p, {{170, 90}, {226, 30}, {166, 86}, {196, 60}}) - 0.f;
      },
      solid(rgb(220, 226, 236)));
  inked(
      c,
      [](vec2 p) {
        return polygon(p, {{160, 110}, {236, 20}, {146, 96}});
      },
      vertical(rgb(230, 236, 246), rgb(150, 156, 170), 20, 110));
}

void weaponMace(Canvas& c) {
  inked(
      c,
      [](vec2 p) {
        return capsule(p, {60, 210}, {150, 100}, 10);
      },
      solid(rgb(140, 84, 40)));
  for (int i = 0; i < 8; ++i) {
    const vec2 tip = polar({164, 86}, 60, 45.f * float(i));
    inked(
        c,
        [=](vec2 p) {
          return capsule(p, {164, 86}, tip, 8);
        },
        solid(rgb(120, 126, 140)), 5);
  }
  inked(
      c,
      [](vec2 p) {
        return circle(p, {164, 86}, 40);
      },
      vertical(rgb(180, 186, 200), rgb(100, 106, 120), 46, 126));
}

// The currencies: a gold coin and a key.
void coin(Canvas& c) {
  const vec4 gold = rgb(255, 206, 64), dark = rgb(214, 150, 20), light = rgb(255, 238, 150);
  inked(
      c,
      [](vec2 p) {
        return circle(p, {128, 128}, 110);
      },
      vertical(light, dark, 18, 238));
  c.stroke([](vec2 p) { return circle(p, {128, 128}, 76); }, 10, dark);
  std::vector<vec2> star;
  for (int i = 0; i < 10; ++i)
    star.push_back(polar({128, 128}, i % 2 ? 22.f : 50.f, -90.f + 36.f * float(i)));
  c.fill([&](vec2 p) { return polygon(p, star); }, gold);
  c.fill([](vec2 p) { return box(p, {96, 62}, {34, 10}, 10); }, kShine);
}

void keyIcon(Canvas& c) {
  auto shape = [](vec2 p) {
    float d = circle(p, {80, 128}, 54);
    d = unite(d, box(p, {160, 128}, {80, 16}, 6));
    d = unite(d, box(p, {212, 156}, {14, 26}, 4));
    d = unite(d, box(p, {172, 150}, {12, 20}, 4));
    return subtract(d, circle(p, {76, 128}, 24));
  };
  inked(c, shape, vertical(rgb(255, 230, 120), rgb(220, 150, 20), 70, 190));
  c.fill([](vec2 p) { return box(p, {150, 120}, {60, 4}, 4); }, kShine);
}

// Panels and buttons (drawn stretched by the boxes: soft corners, no hard detail).
void card(Canvas& c) {
  c.fill([](vec2 p) { return box(p, {128, 132}, {118, 118}, 34); }, rgb(0, 0, 0, 70));
  c.fill(
      [](vec2 p) {
        return box(p, {128, 128}, {118, 118}, 34);
      },
      vertical(rgb(255, 255, 255), rgb(226, 230, 246), 10, 246));
}

void button(Canvas& c, vec4 top, vec4 bottom) {
  c.fill([](vec2 p) { return box(p, {128, 52}, {124, 44}, 40); }, rgb(0, 0, 0, 80));
  c.fill([](vec2 p) { return box(p, {128, 46}, {124, 44}, 40); }, vertical(top, bottom, 2, 90));
  c.fill([](vec2 p) { return box(p, {128, 22}, {104, 10}, 10); }, kShine);
}

void ring(Canvas& c) {
  c.fill(
      [](vec2 p) {
        return subtract(circle(p, {128, 128}, 124), circle(p, {128, 128}, 96));
      },
      rgb(255, 255, 255));
}

void disc(Canvas& c) {
  c.fill([](vec2 p) { return circle(p, {128, 128}, 124); }, rgb(255, 255, 255));
}

void badgeAd(Canvas& c) {
  c.fill([](vec2 p) { return box(p, {64, 48}, {60, 44}, 16); }, rgb(40, 30, 62));
  c.fill([](vec2 p) { return polygon(p, {{48, 24}, {88, 48}, {48, 72}}); }, rgb(255, 255, 255));
}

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
        const float rays = 0.5f + 0.5f * std::cos(12.f * std::atan2(p.y - 128.f, p.x - 128.f));
        return vec4(1.f, 0.9f, 0.45f, (1.f - d) * (0.35f + 0.45f * rays));
      });
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1])
                                             : std::filesystem::path(GAME_CONTENT_DIR) / "sprites";
  std::filesystem::create_directories(out);
  std::vector<Sprite> sprites = {
      {"icon_gold", 256, 256, coin},
      {"icon_key", 256, 256, keyIcon},
      {"chest_closed", 256, 192, chestClosed},
      {"chest_open", 256, 192, chestOpen},
      {"icon_hat_cap", 256, 256, hatCap},
      {"icon_hat_crown", 256, 256, hatCrown},
      {"icon_hat_viking_helmet", 256, 256, hatViking},
      {"icon_hat_cowboy", 256, 256, hatCowboy},
      {"icon_hat_top", 256, 256, hatTop},
      {"icon_hat_wizard", 256, 256, hatWizard},
      {"icon_weapon_sword", 256, 256,
       [](Canvas& c) { swordLike(c, 200, 14, rgb(220, 226, 236), true); }},
      {"icon_weapon_katana", 256, 256,
       [](Canvas& c) { swordLike(c, 220, 9, rgb(236, 240, 250), false); }},
      {"icon_weapon_axe", 256, 256, weaponAxe},
      {"icon_weapon_hammer", 256, 256, weaponHammer},
      {"icon_weapon_spear", 256, 256, weaponSpear},
      {"icon_weapon_mace", 256, 256, weaponMace},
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
  for (const auto& h : kHeroes) {
    sprites.push_back({"icon_hero_" + h.id, 256, 256, [h](Canvas& c) { heroBust(c, h, false); }});
    sprites.push_back(
        {"icon_hero_" + h.id + "_locked", 256, 256, [h](Canvas& c) { heroBust(c, h, true); }});
  }
  bool ok = true;
  for (const auto& s : sprites) {
    Canvas canvas(s.w, s.h);
    s.draw(canvas);
    ok &= canvas.save((out / (s.name + ".png")).string());
  }
  std::printf("make_reward_sprites: %zu sprites in %s\n", sprites.size(), out.string().c_str());
  return ok ? 0 : 1;
}
