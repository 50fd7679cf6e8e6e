// The maze's tile pictures: stone passages cut into rock, room floors, the wall faces that hang
// below a tile, the exit hole, the chest and the roaming enemy, in four palettes (one a floor part).

#include "tools/art/ArtPainters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/mictlan/MazeTileSprite.h"

namespace {
namespace maze {

// Side of a square tile in pixels. Buffer, the sample offsets and rim width in PaintTile, and
// ToCanvas all depend on it. The shapes themselves are given in fractions of the tile, so they
// scale with it: a passage edge at 0.19 falls 24.32 pixels in.
constexpr int SIZE = 128;

// Inside this namespace the name hides art::Rgb; ToCanvas converts between the two. Scaling may
// push a channel outside 0 to 1, and nothing clamps it until Buffer::Bytes.
struct Rgb {
  float r, g, b;
};
// t is not clamped here, so callers keep it within 0 to 1 themselves.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// floorLine colours both the seams between slabs and the ring round the hole. accent is the light
// colour, used for the hole's glow and the enemy's eyes.
struct Palette {
  Rgb rock;
  Rgb floor;
  Rgb floorLine;
  Rgb wallFace;
  Rgb accent;
};

// Upper halls of brown earth, blue stone, jade caverns, the obsidian deep.
constexpr std::array<Palette, 4> PALETTES{{
    {{0.16f, 0.11f, 0.08f}, {0.55f, 0.43f, 0.30f}, {0.42f, 0.32f, 0.22f}, {0.30f, 0.21f, 0.14f}, {0.95f, 0.70f, 0.30f}},
    {{0.09f, 0.11f, 0.16f}, {0.45f, 0.50f, 0.58f}, {0.33f, 0.37f, 0.45f}, {0.20f, 0.23f, 0.31f}, {0.55f, 0.80f, 1.00f}},
    {{0.06f, 0.13f, 0.10f}, {0.36f, 0.55f, 0.44f}, {0.25f, 0.42f, 0.33f}, {0.14f, 0.28f, 0.21f}, {0.55f, 1.00f, 0.70f}},
    {{0.12f, 0.05f, 0.07f}, {0.40f, 0.26f, 0.30f}, {0.30f, 0.18f, 0.22f}, {0.22f, 0.09f, 0.12f}, {1.00f, 0.40f, 0.25f}},
}};

// A float RGBA tile that starts fully transparent. Painters layer onto it with Blend, so the order
// of their calls decides what covers what, and Bytes converts the result once at the end.
class Buffer {
public:
  Buffer() : _px(static_cast<std::size_t>(SIZE) * SIZE * 4, 0.0f) {}
  // Lays a colour over what is already there. Because the stored colour is premultiplied, the same
  // formula serves all four channels: 0.8 at alpha 0.5 on an empty pixel stores 0.4 with alpha
  // 0.5. Pixels outside the tile are ignored and alpha above 1 counts as 1.
  void Blend(int x, int y, Rgb c, float a) {
    if (x < 0 || y < 0 || x >= SIZE || y >= SIZE || a <= 0.0f) return;
    a = std::min(a, 1.0f);
    float* p = &_px[(static_cast<std::size_t>(y) * SIZE + x) * 4];
    p[0] = p[0] * (1 - a) + c.r * a;
    p[1] = p[1] * (1 - a) + c.g * a;
    p[2] = p[2] * (1 - a) + c.b * a;
    p[3] = p[3] * (1 - a) + a;
  }
  // Calls fn with the pixel's indices and with the position of its centre as fractions of the
  // tile. The half-pixel offset keeps u and v strictly between 0 and 1, which PaintTile needs so
  // that its slab index never reaches the number of cells.
  template <class Fn>
  void Each(Fn fn) {
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) fn(x, y, (x + 0.5f) / SIZE, (y + 0.5f) / SIZE);
  }
  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> out;
    out.reserve(_px.size());
    for (std::size_t i = 0; i < _px.size(); i += 4) {
      const float a = _px[i + 3];
      for (int c = 0; c < 3; ++c) {
        // Dividing by alpha undoes the premultiplying: 0.4 stored with alpha 0.5 comes back as
        // 0.8, written as 204. An untouched pixel has alpha 0 and becomes black instead of
        // dividing by zero.
        const float v = a > 0.0f ? _px[i + static_cast<std::size_t>(c)] / a : 0.0f;
        out.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
      }
      out.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f)));
    }
    return out;
  }

private:
  std::vector<float> _px;  // premultiplied
};

// Gives the same value from 0 to 1 for the same three inputs, so repeated runs paint the same
// picture. The arithmetic is unsigned because its products are meant to wrap, which would be
// undefined for signed integers.
float Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Smooth value noise on a grid of cells cells wide.
float Noise(float u, float v, int cells, int seed) {
  const float x = u * cells, y = v * cells;
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = x - ix, fy = y - iy;
  // Grid points wrap round, so with 8 cells point 8 reads the same value as point 0 and the noise
  // meets itself at opposite edges. Adding cells before the second remainder keeps negative
  // indices in range.
  const auto at = [&](int a, int b) { return Hash((a % cells + cells) % cells, (b % cells + cells) % cells, seed); };
  // Eases the blend weights so that the slope is zero at the grid points; plain linear weights
  // would show creases along the grid lines.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
  const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Sides on which the floor runs on to the edge of the tile. The order matters, since OpenOf fills
// it by position.
struct Open {
  bool left, right, top, bottom;
};

// Floor of a passage: the middle square and an arm to each open side; a room's floor fills the tile
// except along its walls.
float FloorCoverage(float u, float v, Open open, bool room) {
  // v grows downwards in the picture; top is v = 0.
  const float half = room ? 0.5f : 0.31f;
  // Width of the rock strip along a closed side of a room. An open side skips the test altogether,
  // so the floor reaches the edge there, and even positions just outside the tile count as floor.
  const float inset = room ? 0.10f : 0.0f;
  const float cx = std::abs(u - 0.5f), cy = std::abs(v - 0.5f);
  float inside;
  if (room) {
    const bool inX = (open.left || u > inset) && (open.right || u < 1 - inset);
    const bool inY = (open.top || v > inset) && (open.bottom || v < 1 - inset);
    inside = inX && inY ? 1.0f : 0.0f;
  } else {
    // With half at 0.31 the middle square runs from 0.19 to 0.81. PaintOne uses the same two
    // numbers to cut the wall faces, so change them together or the faces no longer line up with
    // the passage above.
    const bool centre = cx < half && cy < half;
    const bool armL = open.left && u < 0.5f && cy < half;
    const bool armR = open.right && u > 0.5f && cy < half;
    const bool armT = open.top && v < 0.5f && cx < half;
    const bool armB = open.bottom && v > 0.5f && cx < half;
    inside = centre || armL || armR || armT || armB ? 1.0f : 0.0f;
  }
  return inside;
}

// Works in two passes: rock with the slabs over it, then the rim. The rim must come second,
// because the first pass paints every pixel opaque and would cover it.
void PaintTile(Buffer& b, const Palette& p, Open open, bool room, int seed) {
  // A soft edge: sample the coverage at four sub-pixels.
  b.Each([&](int x, int y, float u, float v) {
    float cover = 0.0f;
    for (int s = 0; s < 4; ++s) {
      // The four samples sit a quarter pixel either side of the centre. At a passage's left edge,
      // 24.32 pixels in, pixel 24 is sampled at 24.25 and 24.75; only the latter is floor, so the
      // cover is 0.5 and the slab blends half with rock.
      cover += FloorCoverage(u + ((s & 1) ? 0.25f : -0.25f) / SIZE, v + ((s & 2) ? 0.25f : -0.25f) / SIZE, open, room);
    }
    cover /= 4.0f;
    const float grain = Noise(u, v, 8, seed) * 0.6f + Noise(u, v, 24, seed + 1) * 0.4f;
    const Rgb rock = Scale(p.rock, 0.8f + 0.45f * grain);
    b.Blend(x, y, rock, 1.0f);
    // Leaves this one pixel as bare rock; the loop in Each goes on.
    if (cover <= 0.0f) return;
    // Flagstones: a grid of slabs, each a little lighter or darker.
    const int cells = room ? 4 : 3;
    const int sx = static_cast<int>(u * cells), sy = static_cast<int>(v * cells);
    const float fx = u * cells - sx, fy = v * cells - sy;
    // Distance to the nearest side of the slab, as a fraction of the slab. Slab borders also fall
    // on the tile's own edges, so a line is drawn there too, where the floor continues into the
    // next tile.
    const float seam = std::min({fx, 1 - fx, fy, 1 - fy});
    Rgb floor = Scale(p.floor, 0.85f + 0.25f * Hash(sx, sy, seed + 7) + 0.12f * (grain - 0.5f));
    if (seam < 0.05f) floor = p.floorLine;
    b.Blend(x, y, floor, cover);
  });
  // Dark rim where floor meets rock.
  b.Each([&](int x, int y, float u, float v) {
    const float here = FloorCoverage(u, v, open, room);
    if (here <= 0.0f) return;
    const float d = 3.0f / SIZE;
    // The product is zero as soon as one of the four probes, three pixels away, misses the floor.
    // At a passage's left edge this darkens pixels 24 to 26, while pixel 27 probes 24 and stays
    // clear. On an open side the probe beyond the tile still finds floor, so no rim cuts across
    // the join.
    const float near = FloorCoverage(u - d, v, open, room) * FloorCoverage(u + d, v, open, room) *
                       FloorCoverage(u, v - d, open, room) * FloorCoverage(u, v + d, open, room);
    if (near <= 0.0f) b.Blend(x, y, Scale(p.rock, 0.5f), 0.7f);
  });
}

// The rock face under a tile (shown on the tile below it): a band of wall at the top, with the
// long or short cut at the side the passage above ends on.
void PaintBackground(Buffer& b, const Palette& p, float left, float right, float depth, int seed) {
  // Pixels outside the band are never blended and stay transparent, so whatever lies beneath this
  // picture shows through.
  b.Each([&](int x, int y, float u, float v) {
    const float grain = Noise(u, v, 10, seed);
    if (v < depth && u > left && u < right) {
      // The face darkens downwards: with grain 0.5 the shade falls from 1.0 at the top to 0.6 at
      // the bottom of the band.
      const float shade = 0.75f + 0.5f * grain - 0.4f * (v / depth);
      b.Blend(x, y, Scale(p.wallFace, shade), 1.0f);
      if (std::abs(v - depth * 0.5f) < 0.012f) b.Blend(x, y, Scale(p.wallFace, 0.6f), 0.8f);
    }
  });
}

void PaintHole(Buffer& b, const Palette& p, int seed) {
  b.Each([&](int x, int y, float u, float v) {
    // Stretching the vertical distance by 1.25 flattens the circle, so radius 0.40 across is only
    // 0.32 up and down.
    const float d = std::hypot(u - 0.5f, (v - 0.52f) * 1.25f);
    if (d < 0.40f) {
      const float k = std::clamp((0.40f - d) / 0.40f, 0.0f, 1.0f);
      // The factor 1.6 reaches full darkness before the centre: k is 0.625 at d = 0.15, and
      // everything nearer has the darkest colour.
      b.Blend(x, y, Mix(Scale(p.rock, 0.6f), Rgb{0.01f, 0.0f, 0.02f}, std::min(1.0f, k * 1.6f)), 1.0f);
    } else if (d < 0.45f) {
      b.Blend(x, y, Scale(p.floorLine, 0.7f + 0.3f * Noise(u, v, 12, seed)), 1.0f);
    }
    // A faint glow from below.
    const float glow = std::exp(-d * 9.0f) * 0.35f;
    if (d < 0.40f) b.Blend(x, y, p.accent, glow);
  });
}

// All colours are fixed, so the chest looks the same in the four parts.
void PaintChest(Buffer& b, const Palette& p) {
  const Rgb wood{0.50f, 0.30f, 0.14f}, dark{0.28f, 0.15f, 0.07f}, gold{0.98f, 0.80f, 0.28f};
  b.Each([&](int x, int y, float u, float v) {
    const bool body = u > 0.17f && u < 0.83f && v > 0.38f && v < 0.82f;
    const float lidD = std::hypot((u - 0.5f) / 0.33f, (v - 0.40f) / 0.22f);
    // The lid is the upper half of an ellipse whose half width, 0.33, matches the body's sides at
    // 0.17 and 0.83. The body starts slightly above the lid's base, which leaves no gap between
    // them.
    const bool lid = lidD < 1.0f && v < 0.40f;
    // Drawn before the chest, so the opaque body hides the part down to 0.82 and only the strip
    // below it shows.
    if (v > 0.80f && v < 0.88f && u > 0.2f && u < 0.8f) b.Blend(x, y, Rgb{0, 0, 0}, 0.35f);  // shadow
    if (body || lid) {
      // Truncating v * 12 gives one tint to a whole horizontal board. The assignments after it
      // override one another in order: seam, then gold bands, then the lock.
      Rgb c = Scale(wood, 0.85f + 0.2f * Hash(static_cast<int>(v * 12), 3, 5));
      if (std::fmod(v * 12.0f, 1.0f) < 0.08f) c = dark;
      if (std::abs(u - 0.28f) < 0.035f || std::abs(u - 0.72f) < 0.035f || std::abs(v - 0.40f) < 0.025f) c = gold;
      if (std::hypot(u - 0.5f, v - 0.52f) < 0.055f) c = gold;
      b.Blend(x, y, c, 1.0f);
    }
  });
  (void)p;
}

void PaintEnemy(Buffer& b, const Palette& p) {
  const Rgb bone{0.90f, 0.87f, 0.78f}, shade{0.55f, 0.50f, 0.44f};
  b.Each([&](int x, int y, float u, float v) {
    const float skull = std::hypot((u - 0.5f) / 0.30f, (v - 0.40f) / 0.28f);
    const bool jaw = u > 0.36f && u < 0.64f && v > 0.55f && v < 0.74f;
    if (v > 0.80f && v < 0.87f && u > 0.25f && u < 0.75f) b.Blend(x, y, Rgb{0, 0, 0}, 0.35f);
    if (skull < 1.0f || jaw) {
      // Bone turns to shade from 0.4 of the skull's radius outwards. The jaw reaches past the
      // skull, where the value exceeds 1, hence the clamp.
      Rgb c = Mix(bone, shade, std::clamp(skull - 0.4f, 0.0f, 1.0f));
      const float eyeL = std::hypot(u - 0.40f, v - 0.42f), eyeR = std::hypot(u - 0.60f, v - 0.42f);
      // The eyes take the part's accent, the one colour in which the enemy differs between parts.
      if (eyeL < 0.065f || eyeR < 0.065f) c = Scale(p.accent, 0.9f);
      if (jaw && std::fmod(u * 14.0f, 1.0f) < 0.18f && v > 0.62f) c = shade;
      b.Blend(x, y, c, 1.0f);
    }
  });
}

// Translates a sprite into its open sides and sets room for the caller. Dead ends and room edges
// are named after the closed side, so leftDeadEnd opens only to the right; three-way tiles are
// named after the branch, so threeWayRight is closed on the left.
Open OpenOf(vestrel::MazeTileSprite s, bool& room) {
  using S = vestrel::MazeTileSprite;
  room = false;
  switch (s) {
    case S::crossRoads: return {true, true, true, true};
    case S::horizontalCorridor: return {true, true, false, false};
    case S::verticalCorridor: return {false, false, true, true};
    case S::leftDeadEnd: return {false, true, false, false};
    case S::rightDeadEnd: return {true, false, false, false};
    case S::topDeadEnd: return {false, false, false, true};
    case S::bottomDeadEnd: return {false, false, true, false};
    case S::threeWayRight: return {false, true, true, true};
    case S::threeWayLeft: return {true, false, true, true};
    case S::threeWayBottom: return {true, true, false, true};
    case S::threeWayTop: return {true, true, true, false};
    case S::topLeftCorridorCorner: return {false, true, false, true};
    case S::topRightCorridorCorner: return {true, false, false, true};
    case S::bottomLeftCorridorCorner: return {false, true, true, false};
    case S::bottomRightCorridorCorner: return {true, false, true, false};
    default: break;
  }
  // Reached only by sprites that the first switch did not return for. One named in neither switch
  // is painted as a room open on all sides, so a new passage sprite needs its own case above.
  room = true;
  switch (s) {
    case S::roomEdgeRight: return {true, false, true, true};
    case S::roomEdgeLeft: return {false, true, true, true};
    case S::roomEdgeBottom: return {true, true, true, false};
    case S::roomEdgeTop: return {true, true, false, true};
    case S::topLeftRoomCorner: return {false, true, false, true};
    case S::topRightRoomCorner: return {true, false, false, true};
    case S::bottomLeftRoomCorner: return {false, true, true, false};
    case S::bottomRightRoomCorner: return {true, false, true, false};
    default: return {true, true, true, true};  // centre and entrances
  }
}

// One picture of a floor part, as straight-alpha bytes.
std::vector<std::uint8_t> PaintOne(int part, vestrel::MazeTileSprite sprite) {
  using S = vestrel::MazeTileSprite;
  // The index is not checked, so part must be 0 to 3.
  const Palette& p = PALETTES[static_cast<std::size_t>(part)];
  Buffer b;
  // Built from part and sprite alone, so a picture comes out the same whenever it is painted and
  // does not depend on the order of painting.
  const int seed = part * 97 + static_cast<int>(sprite) * 13;
  switch (sprite) {
    case S::defaultBackground: PaintBackground(b, p, 0.0f, 1.0f, 0.30f, seed); break;
    case S::leftEndLongBackground: PaintBackground(b, p, 0.19f, 1.0f, 0.30f, seed); break;
    case S::rightEndLongBackground: PaintBackground(b, p, 0.0f, 0.81f, 0.30f, seed); break;
    case S::leftEndShortBackground: PaintBackground(b, p, 0.19f, 0.81f, 0.30f, seed); break;
    case S::rightEndShortBackground: PaintBackground(b, p, 0.19f, 0.81f, 0.30f, seed + 1); break;
    case S::bottomEndBackground: PaintBackground(b, p, 0.19f, 0.81f, 0.22f, seed); break;
    case S::hole: PaintHole(b, p, seed); break;
    case S::chest: PaintChest(b, p); break;
    case S::enemy: PaintEnemy(b, p); break;
    default: {
      bool room = false;
      const Open open = OpenOf(sprite, room);
      PaintTile(b, p, open, room, seed);
    }
  }
  return b.Bytes();
}

// The bytes onto the shared canvas: each pixel's alpha as the coverage of a shape.
art::Canvas ToCanvas(const std::vector<std::uint8_t>& rgba) {
  art::Canvas canvas(SIZE, SIZE, true);
  // Finds the pixel holding a canvas position and returns its four bytes. The clamp keeps
  // positions on or beyond the border inside the vector.
  const auto at = [&](float x, float y) {
    const int px = std::clamp(static_cast<int>(x), 0, SIZE - 1), py = std::clamp(static_cast<int>(y), 0, SIZE - 1);
    return &rgba[(static_cast<std::size_t>(py) * SIZE + px) * 4];
  };
  // Turns alpha into a signed distance, negative inside the shape as with the other painters'
  // shapes: alpha 255 gives -0.5 and alpha 0 gives 0.5.
  canvas.FillShaded([&](float x, float y) { return 0.5f - at(x, y)[3] / 255.0f; },
                    [&](float x, float y) {
                      const std::uint8_t* p = at(x, y);
                      return art::Rgb{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
                    });
  return canvas;
}

// The part is a template argument so that each instance is a plain function of the same signature,
// whose address can be registered below.
template <int PART>
std::vector<art::Picture> PartPictures(const std::filesystem::path&) {
  std::vector<art::Picture> list;
  for (int i = 0; i < vestrel::MAZE_TILE_SPRITE_COUNT; ++i) {
    // Relies on the sprite values running from 0 to MAZE_TILE_SPRITE_COUNT - 1 without gaps.
    const auto sprite = static_cast<vestrel::MazeTileSprite>(i);
    // Parts count from 0 in code but from 1 in paths, so PART 0 goes to Part1. The lambda copies
    // sprite because it can run after the loop variable is gone, and nothing is painted until it
    // is called.
    list.push_back({"Pictures/Maze/Part" + std::to_string(PART + 1) + "/" + std::string(vestrel::NameOf(sprite)),
                    [sprite] { return ToCanvas(PaintOne(PART, sprite)); }});
  }
  return list;
}

}  // namespace maze

// The folder given here has to agree with the path PartPictures builds from its own number, so
// Part1 goes with PartPictures<0>.
const art::RegisterPainter part1{"Pictures/Maze/Part1", &maze::PartPictures<0>};
const art::RegisterPainter part2{"Pictures/Maze/Part2", &maze::PartPictures<1>};
const art::RegisterPainter part3{"Pictures/Maze/Part3", &maze::PartPictures<2>};
const art::RegisterPainter part4{"Pictures/Maze/Part4", &maze::PartPictures<3>};

}  // namespace
