// The palace: the special card backs it sells beyond the first ones (each with a motif of its own
// on a patterned field inside a gilded frame) and the hall the carousel stands in.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/art/ArtKit.h"
#include "tools/art/ArtPainters.h"

namespace {

using namespace art;

// Paints four card backs and a hall scene from shape functions that are negative inside a shape
// and positive outside, in pixels with y growing downwards. Each back lays the patterned field
// first, draws its motif over it and ends with the frame, so later shapes cover earlier ones. The
// hall shares neither field nor frame and has a larger canvas. A list pairs references with
// painting functions, and a registration object passes that list on under their common prefix.
constexpr int BACK_W = 256;
constexpr int BACK_H = 384;
constexpr float CX = BACK_W / 2.0f;
constexpr float CY = BACK_H / 2.0f;

struct BackColours {
  Rgb inner, outer, motif, accent;
};

// A corner lies about 231 pixels from the centre (128 across, 192 down), so dividing by 230 brings
// the blend to the outer colour just there. The clamp keeps the noise from pushing it past either
// end.
void Field(Canvas& c, const BackColours& k, std::uint32_t seed) {
  c.Paint([=](float x, float y) {
    const float r = std::hypot(x - CX, y - CY) / 230.0f;
    const float n = Fbm(x / 40.0f, y / 40.0f, seed) * 0.12f;
    return Mix(k.inner, k.outer, std::clamp(r + n, 0.0f, 1.0f));
  });
  // Fine chevrons across the field.
  c.Fill([](float x, float y) {
    // The inner fmod folds x into a zigzag from 0 to 16, and the outer one repeats the stripe
    // every 24 pixels. At x 16, y 20 the sum is 1020, which leaves 12, the middle of a stripe; at
    // x 0 that happens at y 4.
    const float v = std::fmod(y + std::abs(std::fmod(x, 32.0f) - 16.0f) + 1000.0f, 24.0f);
    return std::abs(v - 12.0f) - 1.6f;
  }, k.accent, 0.12f);
}

// Call it after the motif, since some motifs run under its lines. The corner studs reach 97 pixels
// sideways from the centre, which keeps them inside the inner line at 102.
void Frame(Canvas& c, const BackColours& k) {
  c.Outline([](float x, float y) { return Box(x, y, CX, CY, 116, 180, 14); }, k.accent, 7);
  c.Outline([](float x, float y) { return Box(x, y, CX, CY, 102, 166, 10); }, k.motif * 0.8f, 2.5f);
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      c.Fill([=](float x, float y) { return Circle(x, y, CX + sx * 88, CY + sy * 152, 9); }, k.accent);
      c.Fill([=](float x, float y) { return Circle(x, y, CX + sx * 88, CY + sy * 152, 4); }, k.inner);
    }
  }
}

Canvas PaintSerpentBack() {
  const BackColours k{Hex(0x1f6f5c), Hex(0x0b2a24), Hex(0x7fe0a8), Hex(0xe8c25a)};
  Canvas c(BACK_W, BACK_H, false);
  Field(c, k, 311);
  // A feathered serpent winding down the card: a chain of discs along a sine.
  for (int i = 0; i < 40; ++i) {
    // Dividing by 39 makes t run from exactly 0 to 1 over the 40 discs. Neighbours sit at most
    // about 13 pixels apart while the radius shrinks from 17 to 8, so they overlap into one body.
    const float t = static_cast<float>(i) / 39.0f;
    const float y = 70.0f + t * 240.0f;
    const float x = CX + 52.0f * std::sin(t * 2.6f * PI);
    const float r = 17.0f - 9.0f * t;
    c.Fill([=](float px, float py) { return Circle(px, py, x, y, r); }, Mix(k.motif, k.accent, t * 0.4f));
  }
  c.Fill([](float x, float y) { return Circle(x, y, CX, 66, 22); }, k.motif);
  for (int i = 0; i < 5; ++i) {
    // Minus a quarter turn points up because y grows downwards. The middle feather (i = 2) ends at
    // y 14, beyond the frame's inner line at y 26, which is then drawn across it.
    const float a = -PI / 2 + (static_cast<float>(i) - 2.0f) * 0.38f;
    c.Fill([=](float x, float y) {
      return Segment(x, y, CX, 60, CX + 46 * std::cos(a), 60 + 46 * std::sin(a), 5);
    }, i % 2 ? k.accent : Hex(0xd9534f));
  }
  c.Fill([](float x, float y) { return Circle(x, y, CX - 7, 62, 3.5f); }, Hex(0x101010));
  Frame(c, k);
  return c;
}

Canvas PaintTempleBack() {
  const BackColours k{Hex(0xc98a3c), Hex(0x5a3414), Hex(0xf4dca0), Hex(0xf7e27a)};
  Canvas c(BACK_W, BACK_H, false);
  Field(c, k, 523);
  // A stepped temple under a rising sun.
  c.Glow([](float x, float y) { return Circle(x, y, CX, 130, 44); }, k.accent * 0.7f, 18, 0.7f);
  c.Fill([](float x, float y) { return Circle(x, y, CX, 130, 40); }, k.accent);
  for (int i = 0; i < 6; ++i) {
    const float w = 92.0f - static_cast<float>(i) * 13.0f;
    // Steps are 24 pixels high but 26 apart, leaving a thin gap. The last one (i = 5) is centred
    // at y 166 with half-width 27.
    const float y = 296.0f - static_cast<float>(i) * 26.0f;
    c.Fill([=](float x, float py) { return Box(x, py, CX, y, w, 12, 2); }, k.motif * (0.8f + 0.04f * i));
    c.Outline([=](float x, float py) { return Box(x, py, CX, y, w, 12, 2); }, k.outer, 1.5f);
  }
  c.Fill([](float x, float y) { return Box(x, y, CX, 150, 16, 14, 2); }, k.motif);
  c.Fill([](float x, float y) { return Box(x, y, CX, 300, 10, 70, 1); }, k.outer * 1.3f, 0.8f);
  Frame(c, k);
  return c;
}

Canvas PaintMazeBack() {
  const BackColours k{Hex(0x3a2f5c), Hex(0x120d22), Hex(0xb9a6ff), Hex(0xd7b45a)};
  Canvas c(BACK_W, BACK_H, false);
  Field(c, k, 947);
  // Nested squares with a gap turning round them: a maze seen from above, a torch at its heart.
  for (int i = 0; i < 5; ++i) {
    const float h = 24.0f + static_cast<float>(i) * 18.0f;
    const float gap = static_cast<float>(i) * 1.3f;
    c.Fill([=](float x, float y) {
      const float ring = std::abs(Box(x, y, CX, CY, h, h)) - 3.0f;
      const float a = std::atan2(y - CY, x - CX);
      // The remainder wraps the angle difference into half a turn either way. Without it the gap
      // at 3.9 would not open, as atan2 gives at most pi and reports that direction as about
      // -2.38.
      const float hole = std::abs(std::remainder(a - gap, 2.0f * PI)) - 0.22f;
      return std::max(ring, -hole * h);  // the gap measured in pixels along the ring
    }, k.motif);
  }
  c.Glow([](float x, float y) { return Circle(x, y, CX, CY, 8); }, Hex(0xffb347), 16, 0.9f);
  c.Fill([](float x, float y) { return Circle(x, y, CX, CY, 7); }, Hex(0xffe08a));
  Frame(c, k);
  return c;
}

Canvas PaintMoonBack() {
  const BackColours k{Hex(0x2c4a7a), Hex(0x0d1630), Hex(0xe9eefc), Hex(0xa9c4f0)};
  Canvas c(BACK_W, BACK_H, false);
  Field(c, k, 1201);
  Random rnd(77);
  for (int i = 0; i < 40; ++i) {
    // The fixed seed repeats the same stars on each run, and x, y and r are drawn in that order,
    // so reordering them moves the stars. The ranges keep their centres inside the frame's inner
    // line.
    const float x = 30.0f + rnd.Range(0, 196), y = 30.0f + rnd.Range(0, 324), r = rnd.Range(0.8f, 2.2f);
    c.Fill([=](float px, float py) { return Circle(px, py, x, y, r); }, k.motif, 0.8f);
  }
  // A crescent moon with a rabbit's ears in its hollow.
  c.Glow([](float x, float y) { return Circle(x, y, CX, CY, 70); }, k.accent * 0.5f, 20, 0.6f);
  // Taking the larger of one circle and the negated other cuts the second out of the first. At the
  // card's centre that gives about 23.5, so the hollow stays unfilled.
  c.Fill([](float x, float y) { return std::max(Circle(x, y, CX, CY, 70), -Circle(x, y, CX + 34, CY - 18, 62)); },
         k.motif);
  c.Fill([](float x, float y) { return Ellipse(x, y, CX + 6, CY - 20, 7, 22, 0.3f); }, k.motif, 0.9f);
  c.Fill([](float x, float y) { return Ellipse(x, y, CX + 22, CY - 24, 7, 22, -0.2f); }, k.motif, 0.9f);
  Frame(c, k);
  return c;
}

// The hall behind the carousel: a long red carpet between columns under hanging lamps.
Canvas PaintPalaceHall() {
  Canvas c(540, 960, false);
  c.Paint([](float x, float y) {
    const float n = Fbm(x / 90.0f, y / 90.0f, 401) * 0.1f;
    return Mix(Hex(0x6b4a2e), Hex(0x2a1a10), std::clamp(y / 960.0f + n, 0.0f, 1.0f));
  });
  c.Fill([](float x, float y) {
    // The carpet's half-width grows from 60 at y 300 to 225 at the bottom edge. The outline below
    // repeats this formula, so change both together.
    const float half = 60.0f + (y - 300.0f) * 0.25f;
    return y < 300.0f ? 1.0f : std::abs(x - 270.0f) - half;
  }, Hex(0x8e1f24));
  c.Outline([](float x, float y) {
    const float half = 60.0f + (y - 300.0f) * 0.25f;
    return y < 300.0f ? 1.0f : std::abs(x - 270.0f) - half;
  }, Hex(0xd7b45a), 3.0f);
  for (float side : {-1.0f, 1.0f}) {
    for (int i = 0; i < 3; ++i) {
      // Higher i puts a column further out, wider, darker and lower; the lamp hangs 40 pixels
      // towards the middle.
      const float x = 270.0f + side * (120.0f + 60.0f * i);
      const float top = 80.0f + 40.0f * i;
      c.Fill([=](float px, float py) { return Box(px, py, x, top + 420.0f, 18.0f + 5.0f * i, 420.0f); },
             Hex(0xc9b28a) * (0.95f - 0.1f * i));
      c.Fill([=](float px, float py) { return Box(px, py, x, top, 26.0f + 6.0f * i, 10.0f); }, Hex(0xd7b45a));
      c.Glow([=](float px, float py) { return Circle(px, py, x - side * 40.0f, top + 60.0f, 6); }, Hex(0xffc46b), 20,
             0.7f);
    }
  }
  c.Vignette(0.5f);
  return c;
}

// Entries hold the functions themselves, so building the list paints nothing.
std::vector<Picture> PalacePictures(const std::filesystem::path& /*root*/) {
  return {{"Pictures/Palace/SerpentBack", &PaintSerpentBack},
          {"Pictures/Palace/TempleBack", &PaintTempleBack},
          {"Pictures/Palace/MazeBack", &PaintMazeBack},
          {"Pictures/Palace/MoonBack", &PaintMoonBack},
          {"Pictures/Palace/PalaceHall", &PaintPalaceHall}};
}

// The unnamed namespace lets other painter sources use this same object name without a clash.
const RegisterPainter registered{"Pictures/Palace", &PalacePictures};

}  // namespace
