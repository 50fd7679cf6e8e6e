// The ranked ladder's five badges: a metal medallion with a star, its ring studded once per rank, so
// the ranks tell apart by shape as well as by colour.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/ArtKit.h"
#include "tools/art/ArtPainters.h"

namespace {

using namespace art;

// Paints one badge per row of a metal table, the row index serving as the rank. Layers go from the
// dark disc up through the shaded face and star to the studs, and the picture list wraps each
// badge in a function that paints it when called.
constexpr int SIZE = 256;
constexpr float C = SIZE / 2.0f;

struct Metal {
  const char* name;
  Rgb light, dark, star;
};

Canvas PaintBadge(const Metal& m, int rank) {
  Canvas c(SIZE, SIZE, true);
  c.Fill([](float x, float y) { return Circle(x, y, C, C, 118); }, m.dark);
  // The face's radius of 100 on a disc of 118 leaves an 18-pixel ring, which studs of radius 9
  // centred at 109 exactly span.
  c.FillShaded([](float x, float y) { return Circle(x, y, C, C, 100); },
               [m](float x, float y) {
                 // The lightest point lies 30 left of and 40 above the centre, where t is already
                 // 50 / 170, about 0.29.
                 const float t = std::clamp((std::hypot(x - C + 30.0f, y - C + 40.0f)) / 170.0f, 0.0f, 1.0f);
                 return Mix(m.light, m.dark, t);
               });
  c.Outline([](float x, float y) { return Circle(x, y, C, C, 100); }, m.light, 3.0f, 0.8f);
  c.Fill([](float x, float y) { return Star(x, y, C, C + 4.0f, 5, 66, 30, -PI / 2.0f); }, m.star);
  c.Outline([](float x, float y) { return Star(x, y, C, C + 4.0f, 5, 66, 30, -PI / 2.0f); }, m.dark, 3.0f, 0.7f);
  // One stud per rank along the top of the ring, centred.
  const int studs = rank + 1;
  for (int i = 0; i < studs; ++i) {
    // Dividing by 2.0f keeps the half step that centres even counts: two studs sit 0.16 radians
    // either side of the top.
    const float a = -PI / 2.0f + (static_cast<float>(i) - (studs - 1) / 2.0f) * 0.32f;
    const float sx = C + 109.0f * std::cos(a), sy = C + 109.0f * std::sin(a);
    c.Fill([=](float x, float y) { return Circle(x, y, sx, sy, 9.0f); }, m.light);
    c.Fill([=](float x, float y) { return Circle(x, y, sx - 2.0f, sy - 2.0f, 3.5f); }, Rgb{1.0f, 1.0f, 1.0f}, 0.7f);
  }
  return c;
}

// Row order sets the stud count, and the loop below has its own bound of 5, so a new row needs
// both changed.
const Metal METALS[] = {
    {"Bronze", Hex(0xE09A5A), Hex(0x6E3F17), Hex(0xF5C08A)},
    {"Silver", Hex(0xE6ECF2), Hex(0x5F6A75), Hex(0xFFFFFF)},
    {"Gold", Hex(0xFFD966), Hex(0x8C6510), Hex(0xFFF2B3)},
    {"Platinum", Hex(0xA8F0E6), Hex(0x2F7770), Hex(0xE6FFFB)},
    {"Diamond", Hex(0xB5E4FF), Hex(0x2D5A9E), Hex(0xF0FAFF)},
};

std::vector<Picture> RankPictures(const std::filesystem::path& /*root*/) {
  std::vector<Picture> pictures;
  for (int rank = 0; rank < 5; ++rank) {
    // The lambda copies metal and rank, so it stays valid after the loop moves on.
    const Metal metal = METALS[rank];
    pictures.push_back({std::string("Pictures/Ranks/") + metal.name, [metal, rank] { return PaintBadge(metal, rank); }});
  }
  return pictures;
}

const RegisterPainter registered{"Pictures/Ranks", &RankPictures};

}  // namespace
