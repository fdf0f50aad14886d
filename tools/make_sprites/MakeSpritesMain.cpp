// Draws the UI sprites of the home screen, the HUD and the combo messages into
// content/sprites/ from simple shapes and the DejaVu font. The output is the same on every run.
//   make_sprites [output-folder]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SpriteCanvas.h"

namespace {
using glm::vec2;
using glm::vec4;
using namespace sdf;

constexpr float kPi = 3.14159265f;
const vec4 kInk = rgb(40, 30, 60);  // outlines
const vec4 kGold = rgb(255, 206, 64), kGoldDark = rgb(214, 150, 20),
           kGoldLight = rgb(255, 238, 150);

// Since y runs down, angles grow clockwise on screen and -90 points up. polar({64, 64}, 20, 30) is
// about (81.3, 74).
vec2 polar(vec2 c, float r, float degrees) {
  const float a = degrees * kPi / 180.f;
  return c + r * vec2(std::cos(a), std::sin(a));
}

// Paints from back to front: ink disc, gradient face 5 pixels smaller, ring, star. With r = 58 the
// ring is centred at radius 39.4 and the star reaches 26.1, so the two do not touch.
void coin(SpriteCanvas& c, vec2 at, float r) {
  c.fill([=](vec2 p) { return circle(p, at, r); }, kInk);
  c.fill([=](vec2 p) { return circle(p, at, r - 5); },
         vertical(kGoldLight, kGoldDark, at.y - r, at.y + r));
  c.stroke([=](vec2 p) { return circle(p, at, r * 0.68f); }, 5, kGoldDark);
  // A star in the middle.
  std::vector<vec2> star;
  // Even points are the tips at 0.45 r and odd ones the notches at 0.2 r. Ten steps of 36 degrees
  // from -90 close the star with one tip straight up.
  for (int i = 0; i < 10; ++i)
    star.push_back(polar(at, i % 2 ? r * 0.2f : r * 0.45f, -90.f + 36.f * float(i)));
  c.fill([=](vec2 p) { return polygon(p, star); }, kGoldLight);
}

// Joins the bow, the shaft and two teeth into one distance, so the outline and the gradient run
// round the whole key without inner seams.
void key(SpriteCanvas& c, vec4 body, vec4 dark, bool outline) {
  auto shape = [](vec2 p) {
    float d = circle(p, {40, 46}, 26);
    d = unite(d, box(p, {78, 46}, {40, 9}, 4));
    d = unite(d, box(p, {100, 62}, {7, 12}, 2));
    d = unite(d, box(p, {80, 60}, {6, 9}, 2));
    // The hole has to be cut last: the shaft begins at x 38, the hole's own centre, and would fill
    // half of it if united afterwards.
    return subtract(d, circle(p, {38, 46}, 11));
  };
  // Taking 5 off the distance grows the key by 5 pixels on every side. The hole shrinks with it,
  // from radius 11 to 6, which leaves an ink rim inside the bow too.
  if (outline) c.fill([&](vec2 p) { return shape(p) - 5; }, kInk);
  c.fill(shape, vertical(body, dark, 20, 75));
}

// Each tooth is a capsule from the centre out to 0.82 r with radius 0.16 r, so its tip ends at
// 0.98 r, just inside the nominal size. The hole comes after the teeth because they all start at
// the centre.
void gear(SpriteCanvas& c, vec2 at, float r, vec4 colour) {
  c.fill(
      [=](vec2 p) {
        float d = circle(p, at, r * 0.72f);
        for (int i = 0; i < 8; ++i) {
          const vec2 tip = polar(at, r * 0.82f, 45.f * float(i));
          d = unite(d, capsule(p, at, tip, r * 0.16f));
        }
        return subtract(d, circle(p, at, r * 0.3f));
      },
      colour);
}

using Drawer = std::function<void(SpriteCanvas&)>;
// One output file: name is the file name without its extension, w and h are the canvas size in
// pixels, and draw paints on a new, transparent canvas of that size.
struct Sprite {
  const char* name;
  int w, h;
  Drawer draw;
};

// The drawers are only stored here and run later from main, so what they capture must be held by
// value. The small shape lambdas inside a drawer may capture locals by reference, because fill has
// finished with them when it returns.
std::vector<Sprite> sprites() {
  std::vector<Sprite> s;
  s.push_back({"icon_gold", 128, 128, [](SpriteCanvas& c) { coin(c, {64, 64}, 58); }});
  s.push_back({"icon_key", 128, 96, [](SpriteCanvas& c) { key(c, kGoldLight, kGoldDark, true); }});
  s.push_back({"key_empty", 128, 96, [](SpriteCanvas& c) {
                 // These fills are translucent but lie on opaque ink, so the pixels end up opaque
                 // and darkened: a red of 90 over the ink's 40 gives 90 * 0.75 + 40 * 0.25 = 77.5.
                 key(c, rgb(90, 90, 110, 0.75f), rgb(60, 60, 80, 0.75f), true);
               }});
  // The finales of the level strip.
  s.push_back({"finale_turtle_shell", 128, 128, [](SpriteCanvas& c) {
                 c.fill([](vec2 p) { return ellipse(p, {64, 70}, {58, 44}); }, kInk);
                 c.fill(
                     [](vec2 p) {
                       return ellipse(p, {64, 70}, {52, 38});
                     },
                     vertical(rgb(120, 210, 90), rgb(40, 130, 50), 30, 110));
                 std::vector<vec2> hex;
                 // Starting at 30 degrees puts corners straight up and down, with upright sides
                 // left and right.
                 for (int i = 0; i < 6; ++i)
                   hex.push_back(polar({64, 66}, 20, 30.f + 60.f * float(i)));
                 c.stroke([&](vec2 p) { return polygon(p, hex); }, 5, rgb(30, 90, 40));
                 // Six seams run outward from the corners of the hexagon, so they must use the
                 // same centre, radius and angles as the points above.
                 for (int i = 0; i < 6; ++i)
                   c.fill(
                       [=](vec2 p) {
                         // The seams run on to radius 60, past the edge of the shell; the
                         // intersection trims them to its inner ellipse and keeps the ink rim
                         // unbroken.
                         return intersect(
                             capsule(p, polar({64, 66}, 20, 30.f + 60.f * float(i)),
                                     polar({64, 66}, 60, 30.f + 60.f * float(i)), 2.5f),
                             ellipse(p, {64, 70}, {52, 38}));
                       },
                       rgb(30, 90, 40));
                 // Drawn last so that this rim covers the lower ends of the seams and the bottom
                 // of the shell.
                 c.fill([](vec2 p) { return box(p, {64, 108}, {50, 5}, 5); }, rgb(230, 200, 120));
               }});
  s.push_back({"finale_flag", 128, 128, [](SpriteCanvas& c) {
                 c.fill([](vec2 p) { return box(p, {34, 66}, {7, 56}, 4); }, kInk);
                 c.fill([](vec2 p) { return box(p, {34, 66}, {3, 52}, 2); }, rgb(220, 220, 230));
                 std::vector<vec2> flag{{38, 14}, {112, 34}, {38, 62}};
                 // The cloth's ink is painted after the pole and grows left from x 38 to 34, so
                 // the flag appears to be fixed in front of the pole.
                 c.fill([&](vec2 p) { return polygon(p, flag) - 4; }, kInk);
                 c.fill([&](vec2 p) { return polygon(p, flag); },
                        vertical(rgb(255, 90, 80), rgb(200, 30, 40), 14, 62));
                 // The knob covers both the top of the pole and the nearby corner of the cloth, so
                 // it has to follow them.
                 c.fill([](vec2 p) { return circle(p, {34, 12}, 9); }, kGold);
               }});
  s.push_back({"finale_treasure", 128, 128, [](SpriteCanvas& c) {
                 c.fill([](vec2 p) { return box(p, {64, 74}, {54, 40}, 10); }, kInk);
                 c.fill(
                     [](vec2 p) {
                       return box(p, {64, 78}, {49, 32}, 6);
                     },
                     vertical(rgb(190, 110, 50), rgb(120, 60, 25), 46, 110));
                 // The lid spans y 34 to 58 and overlaps the body, which starts at y 46. The gold
                 // band at y 55 to 65 then hides the line where they meet, and runs 2 pixels past
                 // them on each side.
                 c.fill([](vec2 p) { return box(p, {64, 46}, {49, 12}, 8); }, rgb(150, 80, 35));
                 c.fill([](vec2 p) { return box(p, {64, 60}, {51, 5}, 2); }, kGold);
                 c.fill([](vec2 p) { return box(p, {64, 70}, {12, 15}, 4); }, kGold);
                 c.fill([](vec2 p) { return circle(p, {64, 68}, 4); }, kInk);
               }});
  s.push_back({"finale_princess", 128, 128, [](SpriteCanvas& c) {
                 // The points go round the outline in order, with the notches at y 64 between the
                 // three spikes. Swapping two of them would make the edges cross and leave holes
                 // under the even-odd rule.
                 std::vector<vec2> crown{{14, 96}, {14, 40},  {40, 64}, {64, 26},
                                         {88, 64}, {114, 40}, {114, 96}};
                 c.fill([&](vec2 p) { return polygon(p, crown) - 5; }, kInk);
                 c.fill([&](vec2 p) { return polygon(p, crown); },
                        vertical(kGoldLight, kGoldDark, 26, 96));
                 for (vec2 j : {vec2{36, 84}, vec2{64, 84}, vec2{92, 84}})
                   c.fill([=](vec2 p) { return circle(p, j, 8); }, rgb(255, 90, 170));
                 // The top jewel sits on the middle spike's tip at y 26, so it is painted after
                 // the crown.
                 c.fill([](vec2 p) { return circle(p, {64, 22}, 9); }, rgb(255, 90, 170));
               }});
  // The three maps (blocks of five levels).
  auto badge = [](vec4 sky, vec4 ground, bool sun, bool snow) {
    // Copies the colours and flags into the drawer, since badge's arguments are gone by the time
    // the drawer runs.
    return [=](SpriteCanvas& c) {
      c.fill([](vec2 p) { return circle(p, {64, 64}, 60); }, kInk);
      c.fill(
          [](vec2 p) {
            return circle(p, {64, 64}, 55);
          },
          vertical(sky, glm::mix(sky, vec4(1.f), 0.4f), 10, 80));
      if (sun) c.fill([](vec2 p) { return circle(p, {88, 42}, 14); }, rgb(255, 220, 80));
      // Two large circles centred near or below the bottom edge show only their tops as hills.
      // Clipping to radius 55 keeps them off the ink ring between 55 and 60.
      auto hills = [](vec2 p) {
        float d = circle(p, {40, 120}, 48);
        d = unite(d, circle(p, {96, 130}, 50));
        return intersect(d, circle(p, {64, 64}, 55));
      };
      c.fill(hills, ground);
      if (snow) {
        std::vector<vec2> peak{{22, 96}, {56, 40}, {90, 96}};
        c.fill(
            [&](vec2 p) {
              return intersect(polygon(p, peak), circle(p, {64, 64}, 55));
            },
            rgb(120, 130, 160));
        // The cap's outer corners lie on the slopes of the peak: 18 pixels below the tip each side
        // has moved out 34 * 18 / 56, about 11, which gives x 45 and 67. Moving the peak means
        // moving these points as well. The point at y 54 notches the lower edge.
        std::vector<vec2> cap{{45, 58}, {56, 40}, {67, 58}, {56, 54}};
        c.fill([&](vec2 p) { return polygon(p, cap); }, vec4(1.f));
      }
    };
  };
  s.push_back({"map_grass", 128, 128, badge(rgb(110, 190, 250), rgb(90, 190, 80), true, false)});
  s.push_back({"map_desert", 128, 128, badge(rgb(250, 190, 120), rgb(230, 180, 90), true, false)});
  s.push_back({"map_snow", 128, 128, badge(rgb(170, 200, 240), rgb(240, 245, 255), false, true)});
  // Level strip nodes.
  s.push_back({"node_incoming", 128, 128, [](SpriteCanvas& c) {
                 c.fill([](vec2 p) { return circle(p, {64, 64}, 56); }, kInk);
                 c.fill([](vec2 p) { return circle(p, {64, 64}, 50); }, rgb(150, 150, 175));
               }});
  s.push_back({"node_passed", 128, 128, [](SpriteCanvas& c) {
                 c.fill([](vec2 p) { return circle(p, {64, 64}, 56); }, kInk);
                 c.fill(
                     [](vec2 p) {
                       return circle(p, {64, 64}, 50);
                     },
                     vertical(rgb(120, 230, 110), rgb(50, 160, 60), 14, 114));
               }});
  s.push_back({"node_current", 128, 128, [](SpriteCanvas& c) {
                 // The ink disc covers this one up to radius 56, so what remains is a translucent
                 // white ring 6 pixels wide. Node discs share the radii 56 and 50, which keeps
                 // them the same size apart from this halo.
                 c.fill([](vec2 p) { return circle(p, {64, 64}, 62); }, rgb(255, 255, 255, 0.6f));
                 c.fill([](vec2 p) { return circle(p, {64, 64}, 56); }, kInk);
                 c.fill(
                     [](vec2 p) {
                       return circle(p, {64, 64}, 50);
                     },
                     vertical(kGoldLight, kGold, 14, 114));
               }});
  s.push_back(
      {"icon_check", 64, 64, [](SpriteCanvas& c) {
         c.fill(
             [](vec2 p) {
               // Both strokes end at (27, 47) with the same radius, which makes a round elbow with
               // no gap.
               return unite(capsule(p, {14, 34}, {27, 47}, 6), capsule(p, {27, 47}, {51, 18}, 6));
             },
             vec4(1.f));
       }});
  // Home screen buttons.
  s.push_back({"icon_daily", 128, 128, [](SpriteCanvas& c) {
                 c.fill([](vec2 p) { return box(p, {64, 78}, {46, 38}, 8); }, kInk);
                 c.fill([](vec2 p) { return box(p, {64, 80}, {40, 32}, 5); }, rgb(240, 80, 110));
                 c.fill([](vec2 p) { return box(p, {64, 46}, {50, 12}, 6); }, rgb(255, 120, 150));
                 // The ribbon goes on after the box and the lid so that it crosses both; the bow
                 // below then covers its top end.
                 c.fill([](vec2 p) { return box(p, {64, 76}, {8, 40}, 0); }, kGold);
                 c.fill(
                     [](vec2 p) {
                       return unite(circle(p, {50, 28}, 12), circle(p, {78, 28}, 12));
                     },
                     kGold);
               }});
  s.push_back({"icon_wheel", 128, 128, [](SpriteCanvas& c) {
                 c.fill([](vec2 p) { return circle(p, {64, 64}, 58); }, kInk);
                 const vec4 slices[] = {rgb(255, 90, 80), rgb(255, 206, 64), rgb(90, 200, 90),
                                        rgb(80, 160, 255)};
                 // Eight slices of 45 degrees go through four colours twice, so opposite slices
                 // match and neighbours differ.
                 for (int i = 0; i < 8; ++i) {
                   // The outer corners lie at 70, well beyond the disc of 52, because the wedge's
                   // outer side is straight. Its middle is at 70 * cos(22.5), about 64.7, so the
                   // circle makes the rim; with corners at 52 the side would cut in to about 48.
                   std::vector<vec2> wedge{{64, 64},
                                           polar({64, 64}, 70, 45.f * float(i)),
                                           polar({64, 64}, 70, 45.f * float(i + 1))};
                   c.fill(
                       [=](vec2 p) {
                         return intersect(polygon(p, wedge), circle(p, {64, 64}, 52));
                       },
                       slices[i % 4]);
                 }
                 c.fill([](vec2 p) { return circle(p, {64, 64}, 12); }, vec4(1.f));
                 // The pointer's tip at y 24 reaches 12 pixels into the slices, whose top is at y
                 // 12, so it is drawn over the wheel.
                 std::vector<vec2> pin{{52, 2}, {76, 2}, {64, 24}};
                 c.fill([&](vec2 p) { return polygon(p, pin); }, kInk);
               }});
  s.push_back({"icon_shop", 128, 128, [](SpriteCanvas& c) {
                 // Cutting the circle at y 44 leaves a dome, and the stroke follows its entire
                 // edge, the flat bottom included. The bag starts at y 46 and is painted later,
                 // over the lower part of that band.
                 c.stroke(
                     [](vec2 p) {
                       return subtract(circle(p, {64, 42}, 22), box(p, {64, 60}, {30, 16}));
                     },
                     8, kInk);
                 c.fill([](vec2 p) { return box(p, {64, 82}, {44, 36}, 8); }, kInk);
                 c.fill(
                     [](vec2 p) {
                       return box(p, {64, 83}, {38, 30}, 5);
                     },
                     vertical(rgb(120, 200, 255), rgb(50, 120, 220), 50, 114));
                 c.fill([](vec2 p) { return circle(p, {64, 82}, 10); }, kGold);
               }});
  s.push_back({"icon_settings", 128, 128, [](SpriteCanvas& c) {
                 // The same gear twice, ink below and grey above. The teeth end at about 60.8 and
                 // 52.9, which leaves an ink edge outside, but the grey hole is the smaller one,
                 // 16.2 against 18.6, so no ink shows round it.
                 gear(c, {64, 64}, 62, kInk);
                 gear(c, {64, 64}, 54, rgb(200, 205, 220));
               }});
  s.push_back(
      {"icon_income", 128, 128, [](SpriteCanvas& c) {
         for (int i = 0; i < 3; ++i) {
           // The coins are stacked from the bottom up, at y 96, 78 and 60, so each one overlaps
           // the coin below. The last is the only one seen whole and gets the lighter gold.
           const float y = 96.f - 18.f * float(i);
           // ellipse scales its distance by the smaller radius, so this outline is not even: (|q|
           // - 1) * 16 < 4 holds up to |q| = 1.25, which adds 4 pixels above and below but 11.5 at
           // the sides.
           c.fill([=](vec2 p) { return ellipse(p, {64, y}, {46, 16}) - 4; }, kInk);
           c.fill(
               [=](vec2 p) {
                 return ellipse(p, {64, y}, {46, 16});
               },
               i == 2 ? kGoldLight : kGold);
         }
         std::vector<vec2> up{{64, 4}, {92, 30}, {76, 30}, {76, 44}, {52, 44}, {52, 30}, {36, 30}};
         c.fill([&](vec2 p) { return polygon(p, up) - 4; }, kInk);
         c.fill([&](vec2 p) { return polygon(p, up); }, rgb(100, 230, 110));
       }});
  s.push_back(
      {"icon_attack", 128, 128, [](SpriteCanvas& c) {
         auto blade = [](vec2 p) {
           // The last two points are the blade's base. Their middle, (42, 86), is also the middle
           // of the guard drawn below, so the two have to move together.
           std::vector<vec2> b{{98, 14}, {114, 14}, {114, 30}, {48, 92}, {36, 80}};
           return polygon(p, b);
         };
         c.fill([&](vec2 p) { return blade(p) - 4; }, kInk);
         c.fill(blade, vertical(rgb(240, 245, 255), rgb(150, 160, 190), 14, 92));
         c.fill([](vec2 p) { return capsule(p, {26, 70}, {58, 102}, 9); }, kInk);
         c.fill([](vec2 p) { return capsule(p, {27, 71}, {57, 101}, 5); }, kGold);
         // The grip is painted last and starts at the guard, covering part of it.
         c.fill([](vec2 p) { return capsule(p, {38, 90}, {16, 112}, 8); }, rgb(120, 70, 40));
       }});
  s.push_back({"icon_notify", 64, 64, [](SpriteCanvas& c) {
                 c.fill([](vec2 p) { return circle(p, {32, 32}, 30); }, vec4(1.f));
                 c.fill([](vec2 p) { return circle(p, {32, 32}, 26); }, rgb(240, 50, 60));
                 // The bar ends at y 41 and the dot begins at y 43, since the radius of 5 adds to
                 // both; the gap between them is just 2 pixels.
                 c.fill([](vec2 p) { return capsule(p, {32, 16}, {32, 36}, 5); }, vec4(1.f));
                 c.fill([](vec2 p) { return circle(p, {32, 48}, 5); }, vec4(1.f));
               }});
  // The tutorial's hand, a finger pointing up.
  s.push_back({"icon_hand", 128, 160, [](SpriteCanvas& c) {
                 // Finger, palm, knuckles and thumb are united before the outline is taken, so ink
                 // surrounds the whole hand and no lines appear between its parts. Grown by 5, the
                 // hand spans y 2 to 153 and stays inside the canvas of 160.
                 auto hand = [](vec2 p) {
                   float d = capsule(p, {54, 20}, {54, 80}, 13);
                   d = unite(d, box(p, {66, 112}, {34, 36}, 18));
                   d = unite(d, capsule(p, {76, 72}, {76, 96}, 12));
                   d = unite(d, capsule(p, {96, 78}, {96, 100}, 11));
                   d = unite(d, capsule(p, {30, 96}, {42, 118}, 11));
                   return d;
                 };
                 c.fill([&](vec2 p) { return hand(p) - 5; }, kInk);
                 c.fill(hand, vertical(rgb(255, 235, 215), rgb(240, 190, 160), 10, 150));
               }});
  s.push_back(
      {"icon_arrow", 96, 64, [](SpriteCanvas& c) {
         // The arrow points left from its tip at x 4 and is symmetrical about y 32, the middle of
         // the canvas.
         std::vector<vec2> a{{4, 32}, {44, 4}, {44, 20}, {92, 20}, {92, 44}, {44, 44}, {44, 60}};
         c.fill([&](vec2 p) { return polygon(p, a); }, vec4(1.f));
       }});
  // A burst of rays behind a combo word.
  s.push_back({"combo_burst", 256, 256, [](SpriteCanvas& c) {
                 const vec2 mid{128, 128};
                 for (int i = 0; i < 12; ++i) {
                   const float a = 30.f * float(i);
                   // The ray narrows in angle, from 12 degrees to 4, yet widens in pixels, from
                   // about 4.2 at radius 20 to 8.7 at radius 124.
                   std::vector<vec2> ray{polar(mid, 20, a - 6), polar(mid, 124, a - 2),
                                         polar(mid, 124, a + 2), polar(mid, 20, a + 6)};
                   c.fill([&](vec2 p) { return polygon(p, ray); },
                          [mid](vec2 p) {
                            // Opacity falls with distance from the middle, from about 0.76 where a
                            // ray starts to 0.03 where it ends, so the tips fade out without a
                            // hard edge.
                            return vec4(1.f, 0.95f, 0.6f,
                                        0.9f * (1.f - glm::length(p - mid) / 128.f));
                          });
                 }
                 c.fill([mid](vec2 p) { return circle(p, mid, 40); },
                        [mid](vec2 p) {
                          // Pixels on the smooth edge can lie slightly beyond radius 40, where
                          // this alpha drops below 0; blend clamps it and leaves them alone.
                          return vec4(1.f, 1.f, 0.85f, 0.8f * (1.f - glm::length(p - mid) / 40.f));
                        });
               }});
  // Word art: combo messages and the title.
  auto word = [](const char* text, vec4 top, vec4 bottom, float size) {
    // Only the pointer to the text is copied, so callers must pass a string that outlives the
    // list, as the literals below do.
    return [=](SpriteCanvas& c) {
      const float h = float(c.height());
      // The gradient covers 90% of the font size around the middle instead of the whole canvas: at
      // size 110 on a height of 160 it runs from y 30.5 to 129.5. The outline grows with the size
      // as well, 8.8 pixels here.
      c.text(text, {float(c.width()) * 0.5f, h * 0.5f}, size,
             vertical(top, bottom, h * 0.5f - size * 0.45f, h * 0.5f + size * 0.45f), kInk,
             size * 0.08f);
    };
  };
  s.push_back({"combo_cool", 512, 160, word("COOL!", rgb(130, 240, 255), rgb(40, 140, 255), 110)});
  s.push_back({"combo_great", 512, 160, word("GREAT!", rgb(170, 255, 140), rgb(40, 190, 60), 110)});
  s.push_back({"combo_excellent", 768, 160,
               word("EXCELLENT!", rgb(255, 240, 140), rgb(255, 150, 20), 110)});
  s.push_back(
      {"combo_perfect", 640, 160, word("PERFECT!", rgb(255, 170, 250), rgb(200, 60, 230), 110)});
  s.push_back({"combo_double_kill", 768, 160,
               word("DOUBLE KILL", rgb(255, 220, 120), rgb(255, 100, 40), 104)});
  s.push_back({"combo_triple_kill", 768, 160,
               word("TRIPLE KILL", rgb(255, 150, 140), rgb(220, 20, 40), 104)});
  s.push_back({"logo_power", 768, 200, word("POWER", rgb(255, 240, 140), rgb(255, 140, 20), 150)});
  s.push_back(
      {"logo_runner", 768, 200, word("RUNNER", rgb(140, 230, 255), rgb(40, 120, 255), 150)});
  return s;
}
}  // namespace

// Takes the output folder from the first argument, or uses the sprites folder under the content
// path set at build time. Existing files of the same name are the ones being replaced.
int main(int argc, char** argv) {
  const std::filesystem::path out = argc > 1 ? std::filesystem::path(argv[1])
                                             : std::filesystem::path(GAME_CONTENT_DIR) / "sprites";
  std::filesystem::create_directories(out);
  bool ok = true;
  int count = 0;
  for (const Sprite& s : sprites()) {
    SpriteCanvas canvas(s.w, s.h);
    s.draw(canvas);
    // A failed write does not stop the loop: the remaining sprites are still tried, and &= keeps
    // the failure for the exit code.
    ok &= canvas.writePng((out / (std::string(s.name) + ".png")).string());
    ++count;
  }
  if (ok) std::printf("make_sprites: %d sprites in %s\n", count, out.string().c_str());
  return ok ? 0 : 1;
}
