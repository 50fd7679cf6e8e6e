// The home map: one wide landscape with a painted site for every place the map's buttons open
// (village square, forest, cocoa garden, mine, marketplace, palace, maze entrance, temple, ruins,
// arena, treasure valley) and the merchant ship as its own picture, shown on its days only.
// Site positions are fractions of the map; the scene places its buttons at the same fractions.
#include <cmath>
#include <filesystem>
#include <vector>

#include "tools/art/ArtKit.h"
#include "tools/art/ArtPainters.h"

namespace {

using namespace art;

constexpr int MAP_W = 1440;
constexpr int MAP_H = 1280;

float X(float f) { return f * MAP_W; }
float Y(float f) { return f * MAP_H; }

void Tree(Canvas& c, float x, float y, float s, Rgb leaf) {
  c.Fill([=](float px, float py) { return Box(px, py, x, y + 18 * s, 5 * s, 16 * s); }, Hex(0x5b3a24));
  c.Fill([=](float px, float py) { return Circle(px, py, x, y, 22 * s); }, leaf);
  c.Fill([=](float px, float py) { return Circle(px, py, x - 7 * s, y - 7 * s, 10 * s); }, leaf * 1.18f, 0.6f);
}

void Pyramid(Canvas& c, float x, float y, float w, float h, int steps, Rgb stone) {
  for (int i = 0; i < steps; ++i) {
    const float k = 1.0f - static_cast<float>(i) / steps;
    const float cy = y - h * (i + 0.5f) / steps;
    c.Fill([=](float px, float py) { return Box(px, py, x, cy, w * 0.5f * k, h * 0.5f / steps); },
           stone * (0.78f + 0.22f * static_cast<float>(i) / steps));
  }
  c.Fill([=](float px, float py) { return Box(px, py, x, y - h * 0.5f, w * 0.06f, h * 0.5f); }, stone * 0.6f, 0.8f);
}

Canvas PaintHomeMap() {
  Canvas c(MAP_W, MAP_H, false);
  // Meadow with soft patches, a sky band and far hills.
  c.Paint([](float x, float y) {
    const float n = Fbm(x / 180.0f, y / 180.0f, 71);
    const Rgb grass = Mix(Hex(0x5f9e4a), Hex(0x86b95a), n);
    const Rgb sky = Mix(Hex(0xa6d8f0), Hex(0xe8f4d8), y / Y(0.14f));
    return y < Y(0.14f) ? sky : Mix(grass, Hex(0x4a7f3c), std::clamp((y - Y(0.9f)) / Y(0.1f), 0.0f, 1.0f));
  });
  // Each hill band lies between its ridge line and the meadow behind it.
  c.Fill([](float x, float y) {
    const float ridge = Y(0.14f) - 40.0f * std::sin(x / 160.0f) - 30.0f - 20.0f * std::sin(x / 57.0f);
    return std::max(ridge - y, y - Y(0.2f));
  }, Hex(0x6f9c7a), 0.9f);
  c.Fill([](float x, float y) { return std::max(Y(0.16f) - 18.0f * std::sin(x / 90.0f + 1.0f) - y, y - Y(0.2f)); },
         Hex(0x5a8f50));
  // The river from the hills down to the bay at the bottom left.
  c.Fill([](float x, float y) {
    const float centre = X(0.40f) + 120.0f * std::sin(y / 190.0f) - (y / MAP_H) * 380.0f;
    return std::abs(x - centre) - (26.0f + y * 0.035f);
  }, Hex(0x4f9fd1));
  c.Fill([](float x, float y) { return Ellipse(x, y, X(0.04f), Y(0.98f), X(0.30f), Y(0.20f)); }, Hex(0x3f86c0));
  c.Fill([](float x, float y) { return Ellipse(x, y, X(0.04f), Y(0.98f), X(0.27f), Y(0.17f)); }, Hex(0x4a95cf), 0.8f);
  // Dirt paths linking the sites to the village square.
  const float sx = X(0.50f), sy = Y(0.57f);
  const float sites[][2] = {{0.14f, 0.30f}, {0.30f, 0.74f}, {0.84f, 0.24f}, {0.64f, 0.80f}, {0.50f, 0.27f},
                            {0.86f, 0.58f}, {0.70f, 0.42f}, {0.29f, 0.47f}, {0.88f, 0.85f}, {0.13f, 0.58f}};
  for (const auto& s : sites) {
    const float ex = X(s[0]), ey = Y(s[1]);
    c.Fill([=](float x, float y) { return Segment(x, y, sx, sy, ex, ey, 9.0f); }, Hex(0xc9a66b), 0.85f);
  }
  // Forest.
  Random rnd(17);
  for (int i = 0; i < 26; ++i) {
    const float a = rnd.Range(0.0f, 2 * PI), r = rnd.Range(0.0f, 1.0f);
    // One draw a statement (a call's arguments are ordered differently per compiler), shade first
    // as the committed map was painted.
    const Rgb leaf = Mix(Hex(0x2f6b34), Hex(0x3f8a3f), rnd.Unit());
    const float size = rnd.Range(1.0f, 1.6f);
    Tree(c, X(0.14f) + std::cos(a) * r * 150.0f, Y(0.30f) + std::sin(a) * r * 90.0f, size, leaf);
  }
  // Cocoa garden: rows of bushes with pods.
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 5; ++col) {
      const float x = X(0.30f) + (col - 2) * 46.0f + row * 10.0f, y = Y(0.74f) + (row - 1) * 40.0f;
      c.Fill([=](float px, float py) { return Circle(px, py, x, y, 18.0f); }, Hex(0x3e7a2e));
      c.Fill([=](float px, float py) { return Ellipse(px, py, x + 6, y + 4, 5, 8); }, Hex(0xb5652b));
    }
  }
  // Mine: a rocky hill with a dark mouth and rails.
  c.Fill([](float x, float y) { return Ellipse(x, y, X(0.84f), Y(0.27f), 160.0f, 110.0f); }, Hex(0x7d7266));
  c.Fill([](float x, float y) { return Ellipse(x, y, X(0.80f), Y(0.22f), 70.0f, 60.0f); }, Hex(0x92877a));
  c.Fill([](float x, float y) { return Box(x, y, X(0.84f), Y(0.29f), 36.0f, 34.0f, 30.0f); }, Hex(0x231d19));
  c.Fill([](float x, float y) { return Segment(x, y, X(0.84f) - 14, Y(0.29f) + 30, X(0.80f), Y(0.36f), 3.0f); }, Hex(0x5a4632));
  c.Fill([](float x, float y) { return Segment(x, y, X(0.84f) + 14, Y(0.29f) + 30, X(0.82f), Y(0.36f), 3.0f); }, Hex(0x5a4632));
  // Palace: a wide stepped house with a red roof band.
  Pyramid(c, X(0.50f), Y(0.30f), 300.0f, 150.0f, 4, Hex(0xd9c6a0));
  c.Fill([](float x, float y) { return Box(x, y, X(0.50f), Y(0.30f) - 170.0f, 60.0f, 26.0f); }, Hex(0xb23a2e));
  // Temple: a tall stepped pyramid.
  Pyramid(c, X(0.70f), Y(0.45f), 200.0f, 190.0f, 6, Hex(0xa8a08c));
  c.Fill([](float x, float y) { return Box(x, y, X(0.70f), Y(0.45f) - 205.0f, 24.0f, 18.0f); }, Hex(0x6b5a45));
  // Ruins: broken pillars.
  for (int i = 0; i < 5; ++i) {
    const float x = X(0.29f) + (i - 2) * 40.0f, h = 30.0f + static_cast<float>((i * 37) % 50);
    c.Fill([=](float px, float py) { return Box(px, py, x, Y(0.49f) - h * 0.5f, 12.0f, h * 0.5f); }, Hex(0xb9ae98));
  }
  c.Fill([](float x, float y) { return Box(x, y, X(0.29f), Y(0.49f) + 6, 110.0f, 8.0f); }, Hex(0x9c927e));
  // Maze entrance: a dark gate in a rock with a skull keystone.
  c.Fill([](float x, float y) { return Ellipse(x, y, X(0.86f), Y(0.58f), 120.0f, 90.0f); }, Hex(0x5d5566));
  c.Fill([](float x, float y) { return Box(x, y, X(0.86f), Y(0.60f), 40.0f, 50.0f, 38.0f); }, Hex(0x140f1c));
  c.Fill([](float x, float y) { return Circle(x, y, X(0.86f), Y(0.60f) - 62.0f, 14.0f); }, Hex(0xe8e2d0));
  c.Glow([](float x, float y) { return Box(x, y, X(0.86f), Y(0.60f), 40.0f, 50.0f, 38.0f); }, Hex(0x7a3cff), 14.0f, 0.5f);
  // Arena: an oval stand with a sand floor.
  c.Fill([](float x, float y) { return Ellipse(x, y, X(0.88f), Y(0.85f), 150.0f, 80.0f); }, Hex(0x9b6b45));
  c.Fill([](float x, float y) { return Ellipse(x, y, X(0.88f), Y(0.85f), 110.0f, 52.0f); }, Hex(0xe0c48a));
  // Treasure valley: gold glints in a dip between rocks.
  c.Fill([](float x, float y) { return Ellipse(x, y, X(0.13f), Y(0.58f), 120.0f, 60.0f); }, Hex(0x6c6450));
  for (int i = 0; i < 7; ++i) {
    const float x = X(0.13f) + (i - 3) * 26.0f, y = Y(0.58f) + ((i % 2) ? 8.0f : -6.0f);
    c.Fill([=](float px, float py) { return Star(px, py, x, y, 4, 12.0f, 4.0f); }, Hex(0xf2c94c));
  }
  // Marketplace: striped stalls.
  for (int i = 0; i < 4; ++i) {
    const float x = X(0.64f) + (i - 1.5f) * 60.0f, y = Y(0.80f);
    c.Fill([=](float px, float py) { return Box(px, py, x, y + 14, 24.0f, 16.0f); }, Hex(0x8a5a34));
    const Rgb awning = i % 2 ? Hex(0xe35d4f) : Hex(0xf2c14e);
    c.Fill([=](float px, float py) { return Box(px, py, x, y - 10, 28.0f, 10.0f, 4.0f); }, awning);
  }
  // Village square: a ring of houses round a fire, where battles start.
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) / 6 * 2 * PI;
    const float x = sx + std::cos(a) * 95.0f, y = sy + std::sin(a) * 55.0f;
    c.Fill([=](float px, float py) { return Box(px, py, x, y, 24.0f, 18.0f, 3.0f); }, Hex(0xe6d3aa));
    c.Fill([=](float px, float py) { return Box(px, py, x, y - 20, 28.0f, 8.0f, 3.0f); }, Hex(0x9c5b36));
  }
  c.Fill([=](float x, float y) { return Circle(x, y, sx, sy, 16.0f); }, Hex(0xf08a24));
  c.Glow([=](float x, float y) { return Circle(x, y, sx, sy, 12.0f); }, Hex(0xffb347), 20.0f, 0.6f);
  c.Vignette(0.25f);
  return c;
}

Canvas PaintMerchantShip() {
  Canvas c(300, 240, true);
  c.Fill([](float x, float y) { return Box(x, y, 150, 180, 120, 26, 20); }, Hex(0x7a4a2a));
  c.Fill([](float x, float y) { return Box(x, y, 150, 160, 128, 6); }, Hex(0x5a3620));
  c.Fill([](float x, float y) { return Box(x, y, 150, 95, 5, 80); }, Hex(0x4a2e1c));
  c.Fill([](float x, float y) { return Box(x, y, 150, 80, 70, 48, 10); }, Hex(0xf1e6c8));
  c.Fill([](float x, float y) { return Box(x, y, 150, 80, 70, 8); }, Hex(0xc0392b));
  c.Fill([](float x, float y) { return Box(x, y, 150, 212, 150, 10, 8); }, Hex(0x9fd3f0), 0.7f);
  return c;
}

std::vector<Picture> HomePictures(const std::filesystem::path&) {
  return {{"Pictures/Home/HomeMap", [] { return PaintHomeMap(); }},
          {"Pictures/Home/MerchantShip", [] { return PaintMerchantShip(); }}};
}

const RegisterPainter registered{"Pictures/Home", &HomePictures};

}  // namespace
