// Paints the game's pictures from simple shapes only, so every run gives the same pixels: card
// artwork for every card definition's "_artwork", the heroes' three pictures, every card back,
// one battlefield per background type, the sprites of the battle effects, the icons of skills,
// passive traits and items, and the card type backgrounds and level stars of the card settings. Definitions are
// read from the asset folder at run time, so a card added later gets its art by running this again.
//
//   ArtGen [asset root]           writes the PNGs under <root>/Pictures
//   ArtGen --check [asset root]   paints in memory and compares with the files there (exit 1 on
//                                 any missing, different or left-over picture)
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <zlib.h>

#include "game/battle/rules/BackgroundType.h"
#include "tools/art/ArtKit.h"
#include "tools/art/CounterArt.h"
#include "tools/art/ArtPainters.h"

namespace {

namespace fs = std::filesystem;
using namespace art;

// ---------------------------------------------------------------- PNG

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // PNG stores integers with the highest byte first. Shifting gives that order on a machine of
  // either byte order: 384 goes out as 0, 0, 1, 128.
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}
// The caller makes sure that four bytes can be read. The top byte is widened before the shift,
// since a value of 128 or more moved up by 24 bits does not fit a signed int.
std::uint32_t GetBe32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
// The length counts the data alone, but the checksum covers the type and the data, so start is
// taken after the length has been written. An empty chunk such as IEND still takes 12 bytes:
// length, type and checksum.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  PutBe32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBe32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}
// Picks whichever of left, up and upper left lies closest to a + b - c. Ties go to left, then up;
// the PNG format fixes this order, and encoder and decoder must agree on it. With a = 10, b = 20,
// c = 12 the estimate is 18, the distances are 8, 2 and 6, and the result is 20.
int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// Filters the picture row by row, compresses the rows as one zlib stream and wraps it in the three
// chunks a PNG needs. In raw, each row is one filter byte followed by stride bytes. An empty
// result means that compression failed, and main tests for that.
std::vector<std::uint8_t> EncodePng(const Canvas& canvas) {
  const int channels = canvas.hasAlpha ? 4 : 3;
  const std::vector<std::uint8_t> pixels = canvas.Bytes();
  const std::size_t stride = static_cast<std::size_t>(canvas.width) * channels;
  std::vector<std::uint8_t> raw;
  std::vector<std::uint8_t> best, trial;
  for (int y = 0; y < canvas.height; ++y) {
    const std::uint8_t* row = pixels.data() + y * stride;
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    long bestScore = -1;
    int bestFilter = 0;
    // Each row takes the filter that leaves the smallest residues (the usual heuristic).
    for (int filter = 0; filter < 5; ++filter) {
      trial.assign(stride, 0);
      long score = 0;
      for (std::size_t i = 0; i < stride; ++i) {
        // Left means one whole pixel back, not one byte, so red is predicted from red and blue
        // from blue. Neighbours outside the picture count as 0, and DecodePng has to use the same
        // rule.
        const int a = i >= static_cast<std::size_t>(channels) ? row[i - channels] : 0;
        const int b = up ? up[i] : 0;
        const int c = (up && i >= static_cast<std::size_t>(channels)) ? up[i - channels] : 0;
        const int predictor = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : Paeth(a, b, c);
        // The difference wraps into a byte and the decoder's addition wraps back. For 3 predicted
        // as 5 the residue is 254, which the next line scores as 2, because it is only two steps
        // from zero.
        trial[i] = static_cast<std::uint8_t>(row[i] - predictor);
        score += std::min<int>(trial[i], 256 - trial[i]);
      }
      // A score of -1 marks that no filter has been tried for this row. The strict comparison
      // gives a tie to the lower filter number, so the choice is the same on each run.
      if (bestScore < 0 || score < bestScore) {
        bestScore = score;
        bestFilter = filter;
        best = trial;
      }
    }
    raw.push_back(static_cast<std::uint8_t>(bestFilter));
    raw.insert(raw.end(), best.begin(), best.end());
  }
  // compressBound gives the largest size the output can reach, so the buffer cannot be too small.
  // compress2 then replaces packedSize with the real size, and the resize drops the unused tail.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return {};
  packed.resize(packedSize);

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBe32(header, static_cast<std::uint32_t>(canvas.width));
  PutBe32(header, static_cast<std::uint32_t>(canvas.height));
  // After width and height come bit depth 8, colour type (6 for RGBA, 2 for RGB), then
  // compression, filter method and interlacing, all 0. That makes the 13 bytes DecodePng checks
  // for.
  header.insert(header.end(), {8, static_cast<std::uint8_t>(canvas.hasAlpha ? 6 : 2), 0, 0, 0});
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  return png;
}

// Pixels are stored row by row with their channels side by side and without filter bytes, so the
// size is width x height x channels. This is the layout compared with Canvas::Bytes in main.
struct Decoded {
  int width = 0, height = 0, channels = 0;
  std::vector<std::uint8_t> pixels;
};

// Reads back what EncodePng writes (8-bit RGB or RGBA, not interlaced); none for anything else.
std::optional<Decoded> DecodePng(const std::vector<std::uint8_t>& png) {
  if (png.size() < 8 || png[0] != 0x89 || png[1] != 'P') return std::nullopt;
  Decoded d;
  std::vector<std::uint8_t> packed;
  // Starts behind the 8-byte signature. Twelve bytes are the least a chunk can take, so the length
  // and type can be read whenever the loop runs. Chunk checksums are passed over, not compared.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = GetBe32(&png[at]);
    // The whole chunk must lie inside the file before its data is used; the IHDR and IDAT branches
    // rely on it.
    if (at + 12 + length > png.size()) return std::nullopt;
    const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
    const std::uint8_t* data = &png[at + 8];
    if (type == "IHDR" && length == 13) {
      d.width = static_cast<int>(GetBe32(data));
      d.height = static_cast<int>(GetBe32(data + 4));
      if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0) return std::nullopt;
      d.channels = data[9] == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // The compressed stream may be spread over several IDAT chunks, so the pieces are joined
      // before unpacking.
      packed.insert(packed.end(), data, data + length);
    }
    at += 12 + length;
  }
  // A file without an IHDR chunk still has width 0 and ends here, as does a size so large that it
  // turned negative as an int. The upper limit bounds the buffers allocated next: 8192 x 8192 in
  // RGBA is about 268 million bytes.
  if (d.width <= 0 || d.height <= 0 || d.width > 8192 || d.height > 8192) return std::nullopt;
  const std::size_t stride = static_cast<std::size_t>(d.width) * d.channels;
  std::vector<std::uint8_t> raw((stride + 1) * d.height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // rawSize goes in as the room available and comes out as the bytes written. Fewer bytes than the
  // header promised means that rows are missing, so that is refused too.
  if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || rawSize != raw.size()) {
    return std::nullopt;
  }
  d.pixels.resize(stride * d.height);
  for (int y = 0; y < d.height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    const std::uint8_t* in = &raw[y * (stride + 1) + 1];
    std::uint8_t* row = &d.pixels[y * stride];
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // The prediction uses bytes that are already restored, in this row and the one above. Rows
      // must therefore go from top to bottom and bytes from left to right.
      const int a = i >= static_cast<std::size_t>(d.channels) ? row[i - d.channels] : 0;
      const int b = up ? up[i] : 0;
      const int c = (up && i >= static_cast<std::size_t>(d.channels)) ? up[i - d.channels] : 0;
      int predictor = 0;
      switch (filter) {
        case 0: break;
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        case 3: predictor = (a + b) / 2; break;
        case 4: predictor = Paeth(a, b, c); break;
        default: return std::nullopt;
      }
      // Undoes the encoder's wrapped subtraction: residue 254 plus predictor 5 is 259, which as a
      // byte is 3 again.
      row[i] = static_cast<std::uint8_t>(in[i] + predictor);
    }
  }
  return d;
}

// ---------------------------------------------------------------- palettes

enum class Element { Fire, Frost, Jade, Shadow, Storm, Stone, Gold };

struct Palette {
  Rgb skyTop, skyBottom;  // background
  Rgb main, second;       // the subject
  Rgb accent;             // glows, eyes, sigils
};

// The colours of each row follow the field order of Palette: sky top, sky bottom, main, second,
// accent.
Palette PaletteOf(Element e) {
  switch (e) {
    case Element::Fire: return {Hex(0x3a0d0a), Hex(0xb8461a), Hex(0xe8642c), Hex(0x8a2412), Hex(0xffd36a)};
    case Element::Frost: return {Hex(0x0b2140), Hex(0x5fa3d6), Hex(0xbfe6ff), Hex(0x4a86c0), Hex(0xffffff)};
    case Element::Jade: return {Hex(0x07281c), Hex(0x2f8a5a), Hex(0x3fbf7a), Hex(0x1e6b45), Hex(0xd8ffb0)};
    case Element::Shadow: return {Hex(0x0c0816), Hex(0x3b2a5c), Hex(0x8a7fa8), Hex(0x2c2340), Hex(0xb28cff)};
    case Element::Storm: return {Hex(0x101a33), Hex(0x5a6fa8), Hex(0x33b5b0), Hex(0xd9463b), Hex(0xfff2a0)};
    case Element::Stone: return {Hex(0x1b1a18), Hex(0x6b6257), Hex(0x9c9285), Hex(0x5e564c), Hex(0x9fffd8)};
    case Element::Gold: return {Hex(0x2a1a05), Hex(0xa57a25), Hex(0xf2c14e), Hex(0x9c6b1c), Hex(0xfff6d0)};
  }
  // Reached only by a value that is no enumerator, which then gets the gold colours.
  return PaletteOf(Element::Gold);
}

// Turns a colour's hue by degrees (keeping its lightness and saturation).
Rgb TurnHue(Rgb c, float degrees) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  const float chroma = mx - mn;
  // A grey has no hue to turn, and the divisions below would divide by zero.
  if (chroma <= 1e-5f) return c;
  float hue = 0.0f;
  // The hue is counted in sixths of the colour circle, from 0 up to 6. Adding 6 before fmod keeps
  // it from going negative when blue exceeds green.
  if (mx == c.r) hue = std::fmod((c.g - c.b) / chroma + 6.0f, 6.0f);
  else if (mx == c.g) hue = (c.b - c.r) / chroma + 2.0f;
  else hue = (c.r - c.g) / chroma + 4.0f;
  // Sixty degrees are one sixth. The added 12 is two full turns, so the sum stays positive for
  // turns down to -720 degrees. Pure red turned by -20 gives 0 - 0.33 + 12, which wraps to 5.67:
  // the last case, red with a third of blue.
  hue = std::fmod(hue + degrees / 60.0f + 12.0f, 6.0f);
  const float x = chroma * (1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f));
  Rgb out;
  switch (static_cast<int>(hue)) {
    case 0: out = {chroma, x, 0}; break;
    case 1: out = {x, chroma, 0}; break;
    case 2: out = {0, chroma, x}; break;
    case 3: out = {0, x, chroma}; break;
    case 4: out = {x, 0, chroma}; break;
    default: out = {chroma, 0, x}; break;
  }
  // The smallest channel was taken off with the chroma; adding it back to all three restores the
  // lightness.
  return out + Rgb{mn, mn, mn};
}

// Each card and hero leans its palette its own way, so two of one element still differ.
Palette Lean(Palette p, float degrees) {
  p.skyTop = TurnHue(p.skyTop, degrees);
  p.skyBottom = TurnHue(p.skyBottom, degrees);
  p.main = TurnHue(p.main, degrees);
  // The second colour turns half as far again as the main one, so a lean of 20 degrees moves it by
  // 30 and shifts the contrast between them. The accent is not turned, which keeps glows and eyes
  // in the element's own colour.
  p.second = TurnHue(p.second, degrees * 1.5f);
  return p;
}

// The text is lowered but the words are not, so they must be given in lower case. A word also
// counts inside a longer one: "regenerat" covers both "regenerate" and "regeneration". The cast to
// unsigned char matters because tolower is undefined for negative values.
bool Has(const std::string& text, std::initializer_list<const char*> words) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return lower.find(w) != std::string::npos; });
}

// From the words of a card's name and skills; the name's hash picks for names that say nothing.
Element ElementOf(const std::string& words, std::uint32_t seed) {
  // The lists are tried from top to bottom and the first hit wins, so "Fire Golem" is Fire
  // although "golem" stands under Stone. Moving a line can recolour existing pictures.
  if (Has(words, {"fire", "flame", "sun", "magma", "solar", "blaze", "vampir", "blood"})) return Element::Fire;
  if (Has(words, {"ice", "frost", "snow", "cold"})) return Element::Frost;
  if (Has(words, {"jade", "maize", "heal", "regenerat", "serpent", "monkey", "mend"})) return Element::Jade;
  if (Has(words, {"bone", "undead", "shadow", "obsidian", "soul", "execution", "death", "mirror", "smoke"})) return Element::Shadow;
  if (Has(words, {"storm", "wind", "feather", "eagle", "harpy", "flying"})) return Element::Storm;
  if (Has(words, {"stone", "golem", "rock", "earth", "spike", "guard", "stand"})) return Element::Stone;
  if (Has(words, {"gold", "king", "temple", "luck", "blessing", "star", "jaguar"})) return Element::Gold;
  // The 7 is the number of elements and has to follow the enum.
  return static_cast<Element>(seed % 7);
}

// ---------------------------------------------------------------- cards

enum class CardKind { Creature, Spell, Counter };

// What the painters know of a card. The name is the definition's file name without extension and
// also the seed, so renaming the file changes the whole picture. For rarity, 1 brings a halo and 2
// or more brings rays.
struct CardInfo {
  std::string name;
  CardKind kind = CardKind::Creature;
  int rarity = 0;
  int combatStyle = 0;  // 1 melee, 2 ranged (the card's CombatStyle)
  std::string words;    // name and skill names
};

// Covers the whole canvas, so it comes before anything else. The noise is sampled in fractions of
// the picture's size, which keeps the cloud pattern the same at any size. Brightness scales the
// finished colour: spells pass 0.75 so that their sigil stands out.
void Backdrop(Canvas& c, const Palette& p, std::uint32_t seed, float brightness) {
  const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
  c.Paint([&](float x, float y) {
    const float t = y / h;
    const float cloud = Fbm(x / w * 3.0f, y / h * 3.0f, seed);
    return Mix(p.skyTop, p.skyBottom, std::clamp(t * 0.8f + cloud * 0.35f, 0.0f, 1.0f)) * brightness;
  });
}

// A creature: a mirrored figure whose build follows the words of its name.
void PaintCreature(Canvas& c, const CardInfo& card, const Palette& p, Random& rnd) {
  // Measures are written for a canvas 256 wide and scaled by s. Shapes are functions giving a
  // signed distance, negative inside, and y grows downward. Drawing goes from back to front:
  // shadow, glow, body, markings, eyes, weapon or beak, so moving a step changes what covers what.
  const float s = c.width / 256.0f;
  const float cx = c.width / 2.0f;
  const std::string& n = card.name;
  enum Build { Winged, Feline, Serpent, Golem, Skeleton, Ape, Humanoid };
  // Drawn even when a word in the name decides the build, so adding a word to the lists below does
  // not shift the later random draws. Among those lists the first match wins: "Stone Guard"
  // becomes a golem, not a humanoid.
  Build build = static_cast<Build>(rnd.Int(0, 6));
  if (Has(n, {"eagle", "harpy", "bird", "feather"})) build = Winged;
  else if (Has(n, {"jaguar", "puma"})) build = Feline;
  else if (Has(n, {"serpent", "snake"})) build = Serpent;
  else if (Has(n, {"golem", "stone"})) build = Golem;
  else if (Has(n, {"bone", "skelet"})) build = Skeleton;
  else if (Has(n, {"monkey", "ape"})) build = Ape;
  else if (Has(n, {"farmer", "acolyte", "guard", "warrior", "ulmecatl"})) build = Humanoid;

  const float body = rnd.Range(46, 60) * s;
  const float head = rnd.Range(26, 34) * s;
  // The centres of body and head, the head's following from both sizes. At scale 1 with body 50
  // and head 30 it lies at 168 - 50 - 16.5 = 101.5.
  const float by = 168 * s, hy = by - body - head * 0.55f;
  const Rgb dark = p.second * 0.45f;
  std::vector<Sdf> parts;
  // Folds the left half onto the right, so a shape described on the right side appears on both.
  // With cx at 128, a pixel at x = 100 is looked up at 156.
  auto mirror = [cx](const std::function<float(float, float)>& half) {
    return [cx, half](float x, float y) { return half(cx + std::abs(x - cx), y); };
  };
  // Ground shadow.
  c.Fill([&](float x, float y) { return Ellipse(x, y, cx, 232 * s, 80 * s, 14 * s); }, Rgb{0, 0, 0}, 0.45f);

  if (build == Winged) {
    const float span = rnd.Range(92, 120) * s;
    const float lift = rnd.Range(-0.8f, -0.1f);
    const int feathers = rnd.Int(3, 5);
    const float fan = rnd.Range(0.16f, 0.3f);
    parts.push_back(mirror([=](float x, float y) {
      float d = 1e9f;
      for (int f = 0; f < feathers; ++f) {  // feathers fanning out
        // Negative angles point upward. Each feather is turned by fan from the one before and is
        // 14 percent of the span shorter: a span of 100 gives lengths 100, 86 and 72. The ellipse
        // is centred half a length out, so its inner end stays at the shoulder.
        const float a = lift + f * fan;
        const float len = span * (1.0f - f * 0.14f);
        d = std::min(d, Ellipse(x, y, cx + 20 * s + std::cos(a) * len * 0.5f, by - 30 * s + std::sin(a) * len * 0.5f,
                                len * 0.55f, 12 * s, a));
      }
      return d;
    }));
  }
  if (build == Serpent) {
    // A coil of shrinking rings and a raised neck.
    parts.push_back([=](float x, float y) {
      float d = Ellipse(x, y, cx, by + 30 * s, 74 * s, 26 * s);
      d = SmoothUnion(d, Ellipse(x, y, cx + 10 * s, by + 8 * s, 54 * s, 20 * s), 8 * s);
      d = SmoothUnion(d, Segment(x, y, cx + 20 * s, by, cx - 6 * s, hy + 20 * s, 17 * s), 10 * s);
      return SmoothUnion(d, Ellipse(x, y, cx - 8 * s, hy + 6 * s, head * 1.1f, head * 0.75f, -0.2f), 6 * s);
    });
  } else {
    // Widens the golem and narrows the skeleton. The arms below start from the same factor, so
    // they stay attached to the body.
    const float shoulders = build == Golem ? 1.35f : build == Skeleton ? 0.8f : 1.0f;
    parts.push_back([=](float x, float y) {
      float d = build == Golem ? Box(x, y, cx, by, body * shoulders, body, 14 * s)
                               : Ellipse(x, y, cx, by, body * 0.85f * shoulders, body);
      const float neck = Segment(x, y, cx, by - body * 0.6f, cx, hy, 10 * s);
      d = SmoothUnion(d, neck, 8 * s);
      const float h = build == Golem ? Box(x, y, cx, hy, head * 0.9f, head * 0.8f, 8 * s) : Circle(x, y, cx, hy, head);
      return SmoothUnion(d, h, 6 * s);
    });
    // Arms, legs.
    const float armAngle = rnd.Range(0.3f, 0.9f);
    // One arm and one leg, doubled by mirror. The angle is drawn once outside the function; a draw
    // inside it would differ from pixel to pixel.
    parts.push_back(mirror([=](float x, float y) {
      const float ax = cx + body * 0.75f * shoulders, ay = by - body * 0.45f;
      const float ex = ax + std::cos(armAngle) * 52 * s, ey = ay + std::sin(armAngle) * 52 * s;
      float d = Segment(x, y, ax, ay, ex, ey, (build == Golem ? 16 : 10) * s);
      d = std::min(d, Segment(x, y, cx + body * 0.45f, by + body * 0.7f, cx + body * 0.55f, 228 * s, 11 * s));
      return d;
    }));
  }
  if (build == Feline || build == Ape) {
    const float ear = build == Feline ? 12 * s : 11 * s;
    // Cats get a pointed ear on top of the head, apes a round one at its side. Both are placed
    // from the head's size, so they follow it.
    parts.push_back(mirror([=](float x, float y) {
      return build == Feline ? Star(x, y, cx + head * 0.7f, hy - head * 0.75f, 3, ear * 1.4f, ear * 0.6f, -PI / 2)
                             : Circle(x, y, cx + head * 0.95f, hy - head * 0.1f, ear);
    }));
  }
  if (build == Humanoid) {
    // A crest of feathers over the head.
    const int plumes = rnd.Int(3, 6);
    parts.push_back(mirror([=](float x, float y) {
      float d = 1e9f;
      for (int f = 0; f < plumes; ++f) {
        // The half step sets the first plume 0.11 radians off the vertical, so its mirror image is
        // as far from it as the next plume is. Three plumes stand at 0.11, 0.33 and 0.55 on each
        // side, six in all.
        const float a = -PI / 2 + (f + 0.5f) * 0.22f;
        d = std::min(d, Ellipse(x, y, cx + std::cos(a) * head * 1.5f, hy + std::sin(a) * head * 1.5f, head * 0.75f, 6 * s, a));
      }
      return d;
    }));
  }
  // The smallest distance over the parts joins them into one shape. Glow, shading, outline and
  // markings all use this one function, so their edges agree. The start value is larger than any
  // distance in the picture.
  auto figure = [parts](float x, float y) {
    float d = 1e9f;
    for (const auto& part : parts) d = std::min(d, part(x, y));
    return d;
  };
  // Light from the top left: lighter main colour above, the second colour below.
  c.Glow(figure, p.accent * 0.5f, 10 * s, 0.6f);
  c.FillShaded(figure, [&](float x, float y) {
    // Runs from 0 at the top of the head to 1 at y = 230 on the centre line, and a little further
    // to the right. Pixels on the left are therefore lighter than those on the right at the same
    // height.
    const float t = std::clamp((y - hy + head) / (230 * s - hy + head) + (x - cx) / (400 * s), 0.0f, 1.0f);
    return Mix(p.main, p.second, t);
  });
  c.Outline(figure, dark, 3.0f * s);
  // Markings: spots for cats, ribs for skeletons, cracks for golems, stripes otherwise.
  Random marks(rnd.Next());
  auto inside = [figure](float x, float y) { return figure(x, y) < -3.0f; };
  if (build == Feline || build == Serpent) {
    for (int i = 0; i < 14; ++i) {
      // Position and size are drawn before the test below, so a spot that is skipped uses as many
      // random numbers as one that is painted.
      const float mx = cx + marks.Range(-60, 60) * s, my = marks.Range(hy, 220 * s), r = marks.Range(3, 6) * s;
      if (!inside(mx, my)) continue;
      // The larger of two distances is the overlap of the shapes. Adding 3 shrinks the figure by
      // three pixels, which keeps spots at the edge off the outline.
      c.Fill([=](float x, float y) { return std::max(Circle(x, y, mx, my, r), figure(x, y) + 3.0f); }, dark, 0.8f);
    }
  } else if (build == Skeleton) {
    for (int i = 0; i < 4; ++i) {
      const float ry = by - body * 0.45f + i * 14 * s;
      c.Fill([=](float x, float y) { return std::max(Ellipse(x, y, cx, ry, body * 0.6f, 3.5f * s), figure(x, y) + 3.0f); },
             Rgb{0.95f, 0.93f, 0.85f}, 0.9f);
    }
  } else if (build == Golem) {
    for (int i = 0; i < 5; ++i) {
      const float ax = cx + marks.Range(-40, 40) * s, ay = by + marks.Range(-40, 30) * s;
      const float bx = ax + marks.Range(-20, 20) * s, bY = ay + marks.Range(8, 24) * s;
      c.Fill([=](float x, float y) { return Segment(x, y, ax, ay, bx, bY, 1.6f * s); }, p.accent, 0.85f);
    }
  } else {
    for (int i = 0; i < 3; ++i) {
      const float ry = by - 10 * s + i * 13 * s;
      // The first term is a band across the whole picture; only the overlap with the figure
      // confines the stripe to the body.
      c.Fill([=](float x, float y) { return std::max(std::abs(y - ry) - 2.5f * s, figure(x, y) + 3.0f); }, p.accent, 0.55f);
    }
  }
  // Eyes: bright, so a card reads at a glance.
  const float ey = build == Serpent ? hy + 4 * s : hy - 2 * s;
  const float ex = build == Serpent ? cx - 8 * s : cx;
  const float gap = head * 0.42f;
  auto eyes = [=](float x, float y) { return std::min(Circle(x, y, ex - gap, ey, 4.2f * s), Circle(x, y, ex + gap, ey, 4.2f * s)); };
  c.Glow(eyes, p.accent, 5 * s, 0.9f);
  c.Fill(eyes, p.accent);
  // What it fights with, held on its right: a bow for ranged fighters, a club for melee ones.
  if (build == Humanoid || build == Ape || build == Skeleton || build == Feline) {
    // The other builds have no arm to hold a weapon at this spot or need none. A combat style
    // other than 1 or 2 leaves the hand empty.
    const float hx = cx + 92 * s, hyy = by + 10 * s;
    if (card.combatStyle == 2) {
      // A ring of radius 46 from which only the part right of hx - 8 is kept. That cut lies 22
      // units from the ring's centre, where the ring reaches about 40 up and down, so the string
      // drawn next with a half length of 40 meets its ends.
      auto bow = [=](float x, float y) { return std::max(std::abs(Circle(x, y, hx - 30 * s, hyy, 46 * s)) - 3 * s, hx - 8 * s - x); };
      c.Fill(bow, Hex(0x8a5a2a));
      c.Fill([=](float x, float y) { return Segment(x, y, hx - 8 * s, hyy - 40 * s, hx - 8 * s, hyy + 40 * s, 0.9f * s); }, Hex(0xf0e6d0));
    } else if (card.combatStyle == 1) {
      auto club = [=](float x, float y) {
        return SmoothUnion(Segment(x, y, hx - 12 * s, hyy + 30 * s, hx + 4 * s, hyy - 36 * s, 4 * s),
                           Ellipse(x, y, hx + 6 * s, hyy - 40 * s, 9 * s, 16 * s, 0.25f), 4 * s);
      };
      c.Fill(club, Hex(0x6b4a2a));
      for (int i = 0; i < 3; ++i) {  // obsidian edges
        c.Fill([=](float x, float y) { return Star(x, y, hx + 14 * s, hyy - 50 * s + i * 10 * s, 3, 7 * s, 3 * s, 0.0f); }, Hex(0x1a1a24));
      }
    }
  }
  if (build == Winged) {
    const float beak = rnd.Range(8, 13) * s;
    // Points down and hangs just below the eye line. It is painted after the eyes, so it lies over
    // them where they meet.
    c.Fill([=](float x, float y) { return Star(x, y, cx, ey + beak * 0.9f, 3, beak, beak * 0.5f, PI / 2); }, Hex(0xf2b33a));
  }
}

// A spell: a glowing sigil of rings, a star and rays.
void PaintSpell(Canvas& c, const CardInfo& card, const Palette& p, Random& rnd) {
  // Builds up from the glow and rays through two rings to the emblem. The centre lies 6 units
  // below the middle. Points and turn are drawn for every spell, although some emblems use
  // neither, so the number of rays does not depend on the emblem.
  const float s = c.width / 256.0f;
  const float cx = c.width / 2.0f, cy = c.height / 2.0f + 6 * s;
  const int points = rnd.Int(4, 8);
  const float turn = rnd.Range(0, PI);
  const int rays = rnd.Int(8, 16);
  c.Glow([=](float x, float y) { return Circle(x, y, cx, cy, 30 * s); }, p.accent * 0.7f, 40 * s, 0.8f);
  for (int i = 0; i < rays; ++i) {
    const float a = turn + i * 2 * PI / rays;
    // Rays with an even index are long and the others short. With an odd number of rays the last
    // and the first are neighbours and both long.
    const float len = (i % 2 ? 90 : 118) * s;
    c.Fill([=](float x, float y) {
      return Segment(x, y, cx + std::cos(a) * 40 * s, cy + std::sin(a) * 40 * s, cx + std::cos(a) * len, cy + std::sin(a) * len, 2.2f * s);
    }, p.main, 0.75f);
  }
  c.Outline([=](float x, float y) { return Circle(x, y, cx, cy, 86 * s); }, p.main, 5 * s);
  c.Outline([=](float x, float y) { return Circle(x, y, cx, cy, 72 * s); }, p.second, 2.5f * s);
  // The emblem in the middle says what the spell does.
  const float inner = rnd.Range(0.38f, 0.6f);
  // Chosen by the name and the skill texts together, first match first: a "Fire Rain" shows drops,
  // not a flame. Every branch has to set the emblem, because the glow, fill and outline below call
  // it.
  Sdf emblem;
  if (Has(card.words, {"rain", "heal"})) {
    const int drops = rnd.Int(3, 5);
    emblem = [=](float x, float y) {
      float d = 1e9f;
      for (int i = 0; i < drops; ++i) {
        // Centres the row whatever the count: three drops stand at -26, 0 and 26. Neighbours
        // alternate between 10 units above and 14 below the middle.
        const float dx = cx + (i - (drops - 1) / 2.0f) * 26 * s, dy = cy + ((i % 2) ? 14 : -10) * s;
        d = std::min(d, SmoothUnion(Circle(x, y, dx, dy + 8 * s, 11 * s), Segment(x, y, dx, dy + 6 * s, dx, dy - 18 * s, 1.5f * s), 9 * s));
      }
      return d;
    };
  } else if (Has(card.words, {"fire", "bolt", "sun"})) {
    emblem = [=](float x, float y) {
      return SmoothUnion(Circle(x, y, cx, cy + 16 * s, 30 * s), Star(x, y, cx, cy - 6 * s, 3, 62 * s, 14 * s, -PI / 2), 22 * s);
    };
  } else if (Has(card.words, {"ice", "frost", "shard"})) {
    // A card that also binds gets a full wheel of six shards in place of three.
    const int shards = Has(card.words, {"bind"}) ? 6 : 3;
    emblem = [=](float x, float y) {
      float d = 1e9f;
      for (int i = 0; i < shards; ++i) {
        const float a = turn + i * 2 * PI / shards;
        d = std::min(d, Ellipse(x, y, cx + std::cos(a) * 28 * s, cy + std::sin(a) * 28 * s, 36 * s, 9 * s, a));
      }
      return std::min(d, Circle(x, y, cx, cy, 16 * s));
    };
  } else if (Has(card.words, {"jade", "bless"})) {
    emblem = [=](float x, float y) {
      const float mx = cx + std::abs(x - cx);
      return std::min(Ellipse(mx, y, cx + 24 * s, cy - 10 * s, 34 * s, 15 * s, -0.7f), Ellipse(x, y, cx, cy + 20 * s, 12 * s, 34 * s));
    };
  } else if (Has(card.words, {"storm", "obsidian", "wind"})) {
    emblem = [=](float x, float y) {
      float d = 1e9f;
      for (int i = 0; i < 3; ++i) {
        const float a = turn + i * 2 * PI / 3;
        // Each arm is a ring band cut down to the part inside a second circle, whose centre is
        // turned by 0.9 radians. That leaves a crescent, and three of them a third of a turn apart
        // form the whirl.
        d = std::min(d, std::max(std::abs(Circle(x, y, cx + std::cos(a) * 20 * s, cy + std::sin(a) * 20 * s, 34 * s)) - 5 * s,
                                 Circle(x, y, cx + std::cos(a + 0.9f) * 40 * s, cy + std::sin(a + 0.9f) * 40 * s, 40 * s)));
      }
      return std::min(d, Star(x, y, cx, cy, 6, 18 * s, 8 * s, turn));
    };
  } else {
    emblem = [=](float x, float y) { return Star(x, y, cx, cy, points, 66 * s, 66 * s * inner, turn); };
  }
  c.Glow(emblem, p.accent, 8 * s, 0.8f);
  // The distance from the centre divided by 66 runs from the accent in the middle to the main
  // colour at the tips of the largest star.
  c.FillShaded(emblem, [&](float x, float y) { return Mix(p.accent, p.main, std::clamp(std::hypot(x - cx, y - cy) / (66 * s), 0.0f, 1.0f)); });
  c.Outline(emblem, p.second * 0.6f, 2.5f * s);
  c.Fill([=](float x, float y) { return Circle(x, y, cx, cy, 9 * s); }, Rgb{1, 1, 1}, 0.85f);
  // Small orbiting motes.
  for (int i = 0; i < 6; ++i) {
    // At 94 units or more from the centre the motes stay outside the outer ring, whose radius is
    // 86.
    const float a = rnd.Range(0, 2 * PI), r = rnd.Range(94, 112) * s;
    const float mx = cx + std::cos(a) * r, my = cy + std::sin(a) * r;
    c.Glow([=](float x, float y) { return Circle(x, y, mx, my, 3 * s); }, p.accent, 4 * s, 0.9f);
  }
}

// A counter: the trap it sets (tools/art/CounterArt), or for one without its own a shield bearing
// a rune, as a trap waiting to spring.
void PaintCounter(Canvas& c, const CardInfo& card, const Palette& p, Random& rnd) {
  // True means that the trap has been painted in full, so nothing may be added after it. The rest
  // is for counters whose name has no trap of its own.
  if (PaintCounterTrap(c, card.name, {p.main, p.second, p.accent})) return;
  const float s = c.width / 256.0f;
  const float cx = c.width / 2.0f, cy = 124 * s;
  // A rounded box for the upper part and a downward point for the lower. The overlap with y > cy -
  // 10 takes off the triangle's upper side, which would otherwise stick out beside the box.
  auto shield = [=](float x, float y) {
    const float top = Box(x, y, cx, cy - 20 * s, 74 * s, 56 * s, 18 * s);
    const float point = Star(x, y, cx, cy + 38 * s, 3, 86 * s, 43 * s, PI / 2);
    return SmoothUnion(top, std::max(point, cy - 10 * s - y), 10 * s);
  };
  c.Fill([&](float x, float y) { return Ellipse(x, y, cx, 232 * s, 70 * s, 12 * s); }, Rgb{0, 0, 0}, 0.4f);
  c.Glow(shield, p.accent * 0.6f, 12 * s, 0.7f);
  c.FillShaded(shield, [&](float x, float y) {
    return Mix(p.main, p.second, std::clamp((y - cy + 80 * s) / (190 * s) + (x - cx) / (300 * s), 0.0f, 1.0f));
  });
  c.Outline(shield, p.second * 0.4f, 4 * s);
  // Adding 10 to the distance moves the edge inward, so this line runs inside the border at an
  // even distance.
  c.Outline([=](float x, float y) { return shield(x, y) + 10 * s; }, p.accent, 2 * s, 0.8f);
  // The rune: strokes between points of a 3 x 4 grid, mirrored so it reads as a sign.
  Random rune(Fnv(card.name) ^ 0x5bd1e995u);
  // Points are numbered 0 to 11 by row, three to a row: number 7 is the middle column of the third
  // row, at cx and cy + 10. The numbers come from a generator of their own, seeded by the card's
  // name.
  std::vector<std::array<float, 4>> strokes;
  const int count = rune.Int(3, 5);
  for (int i = 0; i < count; ++i) {
    const int a = rune.Int(0, 11), b = rune.Int(0, 11);
    // A stroke from a point to itself would be a dot, so it is dropped and not drawn again; the
    // rune then has fewer strokes.
    if (a == b) continue;
    const auto gx = [&](int k) { return cx + ((k % 3) - 1) * 22 * s; };
    const auto gy = [&](int k) { return cy - 50 * s + (k / 3) * 30 * s; };
    strokes.push_back({gx(a), gy(a), gx(b), gy(b)});
  }
  // The upright is always added, so the rune is never empty and its loose strokes have a common
  // axis.
  strokes.push_back({cx, cy - 50 * s, cx, cy + 40 * s});
  auto glyph = [=](float x, float y) {
    // The folded x never lies right of the centre, so a stroke on the right half would be lost.
    // Testing each stroke and its reflection in turn makes it show on both sides.
    const float mx = cx - std::abs(x - cx);  // left-right mirror
    float d = 1e9f;
    for (const auto& st : strokes) {
      d = std::min(d, Segment(mx, y, st[0], st[1], st[2], st[3], 4.5f * s));
      d = std::min(d, Segment(mx, y, 2 * cx - st[0], st[1], 2 * cx - st[2], st[3], 4.5f * s));
    }
    return d;
  };
  c.Glow(glyph, p.accent, 6 * s, 0.8f);
  c.Fill(glyph, p.accent);
  (void)rnd;
}

// Each random choice goes back to the hash of the name, so the same definition gives the same
// pixels, which the check mode depends on. The order is backdrop, light, subject, vignette: the
// light has to lie behind the subject and the vignette over everything.
Canvas PaintCard(const CardInfo& card) {
  const std::uint32_t seed = Fnv(card.name);
  Random rnd(seed);
  // The remainder gives a lean between -20 and 20 degrees: a seed of 100 leaves 18, so the palette
  // turns by -2.
  const Palette p = Lean(PaletteOf(ElementOf(card.words, seed)), static_cast<float>(seed % 41) - 20.0f);
  Canvas c(256, 256, false);
  Backdrop(c, p, seed, card.kind == CardKind::Spell ? 0.75f : 1.0f);
  // Rarer cards get more light behind the subject: rays for legendary, a halo for rare.
  const float cx = 128, cy = 128;
  // Twelve faint rays, 30 degrees apart, start at the centre, and their 200 pixels carry them past
  // the corners, which are about 181 away.
  if (card.rarity >= 2) {
    for (int i = 0; i < 12; ++i) {
      const float a = i * PI / 6 + 0.13f;
      c.Fill([=](float x, float y) { return Segment(x, y, cx, cy, cx + std::cos(a) * 200, cy + std::sin(a) * 200, 7); },
             Hex(0xfff0b0), 0.16f);
    }
  } else if (card.rarity == 1) {
    c.Glow([=](float x, float y) { return Circle(x, y, cx, cy - 20, 40); }, Hex(0xffffff), 30, 0.3f);
  }
  switch (card.kind) {
    case CardKind::Creature: PaintCreature(c, card, p, rnd); break;
    case CardKind::Spell: PaintSpell(c, card, p, rnd); break;
    case CardKind::Counter: PaintCounter(c, card, p, rnd); break;
  }
  c.Vignette(0.45f);
  return c;
}

// ---------------------------------------------------------------- heroes

enum class HeroPicture { Full, Avatar, HeroOnly };

// Paints one portrait in three forms. The kind changes only the backdrop, the vignette and the
// round cut, and none of these takes a number from rnd, so all three show the same face. A new
// step that depends on the kind must not draw from rnd, or the pictures would stop matching.
Canvas PaintHero(const std::string& name, bool lookingRight, HeroPicture kind) {
  const std::uint32_t seed = Fnv(name);
  Random rnd(seed);
  // Element, headdress and face paint read the hash from different bit positions, so heroes who
  // share one need not share the others.
  const Palette p = Lean(PaletteOf(static_cast<Element>((seed >> 3) % 7)), static_cast<float>(seed % 31) - 15.0f);
  const Rgb skin = Mix(Hex(0x6e4128), Hex(0xd49a6a), rnd.Unit());
  const int headdress = static_cast<int>((seed >> 11) % 4);
  const int paint = static_cast<int>((seed >> 17) % 3);
  const Rgb cloth = p.main;
  // A sign that mirrors offsets and shading: 1 faces right, -1 faces left.
  const float dir = lookingRight ? 1.0f : -1.0f;
  // Only the full picture is opaque. The other two need an alpha channel for what lies outside the
  // figure or the circle.
  Canvas c(256, 256, kind != HeroPicture::Full);
  if (kind != HeroPicture::HeroOnly) Backdrop(c, p, seed, 0.9f);
  if (kind != HeroPicture::HeroOnly) c.Glow([](float x, float y) { return Circle(x, y, 128, 110, 50); }, p.accent * 0.5f, 40, 0.5f);

  const float cx = 128 + dir * 6, hy = 112;
  auto shoulders = [=](float x, float y) { return Ellipse(x, y, cx, 250, 92, 64); };
  auto headShape = [=](float x, float y) { return Ellipse(x, y, cx, hy, 38, 46); };
  // Headdress: plumes, a sun disc, a jaguar helm or a serpent crest, in the hero's colours.
  if (headdress == 0 || headdress == 3) {
    // Shared by two headdresses: plumes alone, and the serpent crest, which has shorter plumes
    // behind the head painted further down.
    const int plumes = rnd.Int(5, 9);
    const float spread = rnd.Range(1.6f, 2.4f);
    for (int i = 0; i < plumes; ++i) {
      // Spreads the plumes evenly around straight up and tilts them slightly the way the hero
      // looks. Five plumes over a spread of 2.0 stand 0.4 radians apart, from -0.8 to 0.8 before
      // the tilt.
      const float a = -PI / 2 + (i - (plumes - 1) / 2.0f) * spread / plumes + dir * 0.12f;
      const float len = rnd.Range(58, 78) * (headdress == 3 ? 0.7f : 1.0f);
      const Rgb colour = i % 2 ? p.second : p.accent;
      auto plume = [=](float x, float y) {
        return Ellipse(x, y, cx + std::cos(a) * (len * 0.8f), hy - 20 + std::sin(a) * (len * 0.8f), len * 0.55f, 10, a);
      };
      c.Fill(plume, colour);
      c.Outline(plume, p.second * 0.4f, 2);
    }
  }
  if (headdress == 1) {
    auto disc = [=](float x, float y) { return Star(x, y, cx, hy - 48, 16, 62, 48, 0.1f); };
    c.Glow(disc, p.accent, 10, 0.5f);
    c.Fill(disc, p.accent);
    c.Outline([=](float x, float y) { return Circle(x, y, cx, hy - 48, 40); }, p.second, 4);
  }
  if (headdress == 2) {
    auto helm = [=](float x, float y) {
      // Only the ear needs the folded x, as the ellipse is symmetric already.
      const float mx = cx + std::abs(x - cx);
      return SmoothUnion(Ellipse(x, y, cx, hy - 26, 50, 38), Star(mx, y, cx + 34, hy - 58, 3, 20, 9, -PI / 2), 6);
    };
    c.Fill(helm, Hex(0xd9a441));
    c.Outline(helm, Hex(0x5a3a10), 3);
    for (int i = 0; i < 7; ++i) {
      const float sx = cx + rnd.Range(-38, 38), sy = hy - 26 + rnd.Range(-26, 6);
      c.Fill([=](float x, float y) { return Circle(x, y, sx, sy, 4); }, Hex(0x3a2410), 0.9f);
    }
  }
  if (headdress == 3) {  // a serpent's head over the brow
    c.Fill([=](float x, float y) { return Ellipse(x, y, cx + dir * 8, hy - 44, 34, 16, dir * 0.15f); }, Hex(0x2fb38a));
    c.Fill([=](float x, float y) { return Circle(x, y, cx + dir * 26, hy - 48, 4); }, Hex(0xfff0a0));
  }
  // Multiplying by dir makes the second colour lie on the side the hero faces, whichever it is.
  // The face below is shaded by the same rule, so the light falls from one side on both.
  c.FillShaded(shoulders, [&](float x, float) { return Mix(cloth, p.second, std::clamp((x - cx) * dir / 120 + 0.5f, 0.0f, 1.0f)); });
  c.Outline(shoulders, p.second * 0.35f, 3);
  // A collar of beads.
  for (int i = -3; i <= 3; ++i) {
    // Seven beads 17 pixels apart. The middle one hangs lowest at 192 and the outermost sit at
    // 183, which makes the curve of a necklace.
    const float bx = cx + i * 17, by = 192 + std::abs(i) * -3.0f;
    c.Fill([=](float x, float y) { return Circle(x, y, bx, by, 7); }, i % 2 ? p.accent : Hex(0x2fb38a));
  }
  c.Fill([=](float x, float y) { return Box(x, y, cx, 168, 14, 16, 4); }, skin * 0.85f);
  c.FillShaded(headShape, [&](float x, float) { return skin * (1.05f - std::clamp((x - cx) * dir / 80 + 0.3f, 0.0f, 0.5f)); });
  c.Outline(headShape, skin * 0.45f, 2.5f);
  // Face paint (a band, dots or chin stripes) and eyes looking the hero's way.
  if (paint == 0) {
    // The band crosses the face at eye height and is kept two pixels inside the head. It has to be
    // painted before the eyes, or it would cover them.
    c.Fill([=](float x, float y) { return std::max(std::abs(y - (hy - 4)) - 7, headShape(x, y) + 2); }, p.second * 0.8f, 0.85f);
  } else if (paint == 1) {
    for (float side : {-1.0f, 1.0f}) {
      for (int i = 0; i < 3; ++i) {
        c.Fill([=](float x, float y) { return Circle(x, y, cx + side * (12 + i * 6), hy + 10 + i * 3, 2.5f); }, p.accent);
      }
    }
  } else {
    for (int i = -1; i <= 1; ++i) {
      c.Fill([=](float x, float y) { return Segment(x, y, cx + i * 9, hy + 28, cx + i * 10, hy + 42, 2.2f); }, p.second * 0.7f);
    }
  }
  for (float side : {-1.0f, 1.0f}) {
    // Both eyes move 4 pixels toward the side the hero looks to, and the pupils a further 2.
    const float ex = cx + side * 15 + dir * 4;
    c.Fill([=](float x, float y) { return Ellipse(x, y, ex, hy - 4, 6, 3.5f); }, Rgb{0.97f, 0.95f, 0.9f});
    c.Fill([=](float x, float y) { return Circle(x, y, ex + dir * 2, hy - 4, 2.6f); }, Rgb{0.1f, 0.07f, 0.05f});
  }
  c.Fill([=](float x, float y) { return Segment(x, y, cx - 9 + dir * 3, hy + 24, cx + 9 + dir * 3, hy + 24, 1.8f); }, skin * 0.4f);
  if (headdress != 2) c.Fill([=](float x, float y) { return Box(x, y, cx, hy - 42, 30, 7, 3); }, p.accent);  // the headband

  if (kind == HeroPicture::Avatar) {
    c.Vignette(0.3f);
    c.Outline([](float x, float y) { return Circle(x, y, 128, 128, 120); }, p.accent, 8);
    // Comes last, so the backdrop, the vignette and the ring's outer edge are all trimmed to the
    // circle and the corners end up transparent.
    c.Cut([](float x, float y) { return Circle(x, y, 128, 128, 124); });
  } else if (kind == HeroPicture::Full) {
    c.Vignette(0.4f);
  }
  return c;
}

// ---------------------------------------------------------------- card backs

Canvas PaintCardBack(const std::string& name) {
  // The name picks the element by its words, or by its hash when no word fits, and the hash seeds
  // the pattern. The palette is used as it is, without a lean, so backs of one element share their
  // colours and differ only in pattern.
  const std::uint32_t seed = Fnv(name);
  Random rnd(seed);
  Element e = Element::Storm;
  if (Has(name, {"jade"})) e = Element::Jade;
  else if (Has(name, {"obsidian"})) e = Element::Shadow;
  else if (Has(name, {"feather"})) e = Element::Storm;
  else if (Has(name, {"sun"})) e = Element::Fire;
  else if (Has(name, {"standard"})) e = Element::Gold;
  else e = static_cast<Element>(seed % 7);
  const Palette p = PaletteOf(e);
  Canvas c(256, 384, false);
  const float cx = 128, cy = 192;
  c.Paint([&](float x, float y) {
    // The corners are about 230.8 pixels from the centre, so the blend reaches the darker sky
    // colour just there.
    const float r = std::hypot(x - cx, y - cy) / 230;
    return Mix(p.skyBottom, p.skyTop, std::clamp(r, 0.0f, 1.0f));
  });
  // A tiling of small diamonds, then a mandala of seeded rings and stars.
  const float cell = rnd.Range(26, 36);
  c.Fill([=](float x, float y) {
    // Turns the position into an offset from the middle of its cell, so one diamond repeats over
    // the whole back. Adding a thousand cells keeps the value positive without moving the pattern.
    // A cell of 30 gives diamonds reaching 6.6 pixels from their middle.
    const float u = std::fmod(x + 1000 * cell, cell) - cell / 2, v = std::fmod(y + 1000 * cell, cell) - cell / 2;
    return (std::abs(u) + std::abs(v)) - cell * 0.22f;
  }, p.main, 0.18f);
  const int rings = rnd.Int(2, 4);
  for (int i = 0; i < rings; ++i) {
    // The radii shrink by 24: 100, 76, 52. The line grows a pixel thicker with each ring.
    const float r = 100 - i * 24;
    c.Outline([=](float x, float y) { return Circle(x, y, cx, cy, r); }, i % 2 ? p.accent : p.main, 3 + i);
  }
  const int points = rnd.Int(5, 12);
  // The function keeps its own copy of rnd and draws nothing from it, so the star's turn is the
  // same at every pixel.
  auto star = [=](float x, float y) { return Star(x, y, cx, cy, points, 70, 30, rnd.state % 7 * 0.2f); };
  c.Glow(star, p.accent * 0.6f, 10, 0.6f);
  c.Fill(star, p.main);
  c.Outline(star, p.second * 0.5f, 2.5f);
  c.Fill([=](float x, float y) { return Star(x, y, cx, cy, 4, 22, 9, PI / 4); }, p.accent);
  // Frame.
  c.Outline([=](float x, float y) { return Box(x, y, cx, cy, 116, 180, 14); }, p.accent, 6);
  c.Outline([=](float x, float y) { return Box(x, y, cx, cy, 104, 168, 10); }, p.main, 2.5f);
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      c.Fill([=](float x, float y) { return Star(x, y, cx + sx * 86, cy + sy * 150, 4, 14, 5, 0); }, p.accent);
    }
  }
  return c;
}

// ---------------------------------------------------------------- battlefields

struct Battlefield {
  vestrel::BackgroundType type;
  // Both the seed and the file name of the picture, so a changed name gives another picture at
  // another path.
  const char* name;
};
constexpr std::array<Battlefield, 12> BACKGROUNDS{{
    {vestrel::BackgroundType::Jungle, "Jungle"},
    {vestrel::BackgroundType::Sea, "Sea"},
    {vestrel::BackgroundType::Plains, "Plains"},
    {vestrel::BackgroundType::Wasteland, "Wasteland"},
    {vestrel::BackgroundType::FrostyTundra, "FrostyTundra"},
    {vestrel::BackgroundType::Arena, "Arena"},
    {vestrel::BackgroundType::Temple, "Temple"},
    {vestrel::BackgroundType::UpperMictlan, "UpperMictlan"},
    {vestrel::BackgroundType::LowerMictlan, "LowerMictlan"},
    {vestrel::BackgroundType::Ruins, "Ruins"},
    {vestrel::BackgroundType::Rocky, "Rocky"},
    {vestrel::BackgroundType::Volcanic, "Volcanic"},
}};
// Ties the table to the enum's numbering: the last of the twelve entries must have the value 11.
static_assert(static_cast<int>(BACKGROUNDS[11].type) == 11, "one picture per background type, in order");

// A ridge line across the picture: height in pixels from the top at x.
using Ridge = std::function<float(float)>;

// Since y grows downward, a pixel below the ridge gives a negative distance and is filled, down to
// the bottom edge. With the ridge at 230, a pixel at y = 300 gives -70. Later layers cover earlier
// ones, so ridges are painted from far to near.
void Layer(Canvas& c, const Ridge& ridge, Rgb colour) {
  c.Fill([&](float x, float y) { return ridge(x) - y; }, colour);
}

// The board is drawn over it, so it stays dim and quiet in the middle where the cards lie.
Canvas PaintBackground(const Battlefield& battlefield) {
  using B = vestrel::BackgroundType;
  // Works from back to front: sky, light, far ridge, what marks the place, near ridges, then
  // leaves or snow, and dimming last. The random numbers come from one sequence, so an extra draw
  // in a place's branch also moves its leaves or snow.
  const std::uint32_t seed = Fnv(battlefield.name);
  Random rnd(seed);
  Canvas c(360, 640, false);
  const float w = 360, h = 640;
  struct Look {
    Rgb top, bottom, far, near, glow;
  };
  // Starts with every colour at zero, so a background type added without a case below would come
  // out black.
  Look look{};
  switch (battlefield.type) {
    case B::Jungle: look = {Hex(0x0d2a1c), Hex(0x2f6b3a), Hex(0x1d4a2c), Hex(0x0f2c18), Hex(0xc8ff9a)}; break;
    case B::Sea: look = {Hex(0x0b1f3d), Hex(0x2a6fa0), Hex(0x1c4f7a), Hex(0x0d2e52), Hex(0xbfe9ff)}; break;
    case B::Plains: look = {Hex(0x2a3f5c), Hex(0x9db36a), Hex(0x6d8f45), Hex(0x4a6b2c), Hex(0xfff2b0)}; break;
    case B::Wasteland: look = {Hex(0x3b2a1c), Hex(0xb88a4a), Hex(0x8a6434), Hex(0x5c4020), Hex(0xffd890)}; break;
    case B::FrostyTundra: look = {Hex(0x1c3050), Hex(0xc8e2f2), Hex(0x9cc2dc), Hex(0x6f98b8), Hex(0xffffff)}; break;
    case B::Arena: look = {Hex(0x2a1c14), Hex(0x9a7650), Hex(0x6e5238), Hex(0x4a3422), Hex(0xffc870)}; break;
    case B::Temple: look = {Hex(0x1a2030), Hex(0x6c8a6a), Hex(0x56664c), Hex(0x3a4632), Hex(0xffe6a0)}; break;
    case B::UpperMictlan: look = {Hex(0x140c24), Hex(0x4a3470), Hex(0x33234f), Hex(0x1f1433), Hex(0xc9a0ff)}; break;
    case B::LowerMictlan: look = {Hex(0x080410), Hex(0x3a1030), Hex(0x281024), Hex(0x160814), Hex(0xff5a8a)}; break;
    case B::Ruins: look = {Hex(0x202a24), Hex(0x7a8a72), Hex(0x5a6656), Hex(0x3c4438), Hex(0xe8f0c0)}; break;
    case B::Rocky: look = {Hex(0x22262c), Hex(0x8a8c8e), Hex(0x65676a), Hex(0x44464a), Hex(0xf0f0e0)}; break;
    case B::Volcanic: look = {Hex(0x1a0806), Hex(0x6a1a0c), Hex(0x3a120a), Hex(0x200806), Hex(0xff7a2a)}; break;
  }
  c.Paint([&](float x, float y) {
    const float cloud = Fbm(x / w * 2.5f, y / h * 4.0f, seed);
    return Mix(look.top, look.bottom, std::clamp(y / h * 0.9f + (cloud - 0.5f) * 0.3f, 0.0f, 1.0f));
  });
  // The sky's light source.
  const float sunX = rnd.Range(70, 290), sunY = rnd.Range(60, 130);
  c.Glow([=](float x, float y) { return Circle(x, y, sunX, sunY, 18); }, look.glow, 40, 0.5f);

  auto hills = [&](float base, float amp, float freq, std::uint32_t s2) {
    // Reads the noise along one horizontal line, which gives a smooth curve over x. A value of 0.5
    // gives the base height and 0.75 with an amplitude of 40 lies 20 pixels lower. Each layer
    // passes its own seed, so the ridges do not run in parallel.
    return Ridge([=](float x) { return base + amp * (Fbm(x / w * freq, 0.5f, s2) - 0.5f) * 2.0f; });
  };
  // Distant and near ridges, shaped per place.
  Layer(c, hills(230, 40, 3, seed + 10), Mix(look.far, look.top, 0.35f));
  switch (battlefield.type) {
    case B::Sea:
      for (int i = 0; i < 9; ++i) {
        // Nine lines from y = 260 to 612. Adding i to the sine shifts each wave, so their crests
        // do not line up.
        const float y0 = 260 + i * 44.0f;
        c.Fill([=](float x, float y) { return std::abs(y - (y0 + 6 * std::sin(x / 22 + i))) - 2.5f; }, look.glow, 0.12f);
      }
      break;
    case B::Temple: {
      for (int step = 0; step < 6; ++step) {
        // Steps reach 11 pixels up and down and lie 22 apart, so they touch without a gap. The
        // half width falls from 120 to 35 while the centre climbs from 250 to 140.
        const float hw = 120 - step * 17, y0 = 250 - step * 22;
        c.Fill([=](float x, float y) { return Box(x, y, 180, y0, hw, 11); }, Mix(look.far, look.near, 0.3f + step * 0.06f));
      }
      c.Fill([](float x, float y) { return Box(x, y, 180, 118, 18, 16); }, look.near);
      break;
    }
    case B::Ruins:
    case B::Arena:
      for (int i = 0; i < 7; ++i) {
        const float x0 = 25 + i * 52.0f, top = 150 + rnd.Range(0, 80);
        // The feet of the columns stay at 330 and only the tops vary: a top of 190 gives a centre
        // of 260 and a half height of 70.
        c.Fill([=](float x, float y) { return Box(x, y, x0, (top + 330) / 2, 11, (330 - top) / 2, 2); }, look.far);
        if (battlefield.type == B::Ruins) c.Fill([=](float x, float y) { return Box(x, y, x0, top, 16, 5, 1); }, look.far);
      }
      break;
    case B::Volcanic:
      // The overlap with y > 190 takes off the triangle's tip and leaves a flat crater. The glow
      // in the next line is centred 20 pixels above it.
      c.Fill([](float x, float y) { return std::max(Star(x, y, 180, 330, 3, 200, 100, -PI / 2), 190 - y); }, look.near);
      c.Glow([](float x, float y) { return Circle(x, y, 180, 170, 14); }, look.glow, 30, 0.9f);
      break;
    case B::UpperMictlan:
    case B::LowerMictlan:
      for (int i = 0; i < 30; ++i) {
        const float x0 = rnd.Range(0, w), y0 = rnd.Range(0, 300), r = rnd.Range(1.0f, 2.5f);
        c.Glow([=](float x, float y) { return Circle(x, y, x0, y0, r); }, look.glow, 3, 0.7f);
      }
      break;
    default:
      // Places without a landmark of their own get a second distant ridge instead.
      Layer(c, hills(290, 50, 5, seed + 11), look.far);
      break;
  }
  Layer(c, hills(470, 60, 4, seed + 12), look.near);
  Layer(c, hills(560, 40, 7, seed + 13), look.near * 0.7f);
  if (battlefield.type == B::Jungle) {
    for (int i = 0; i < 18; ++i) {  // leaves hanging in from the top
      // A quarter turn points straight down and the random part swings the leaf to either side.
      // The ellipse is centred half a length from the top edge, so the stem always sits on it.
      const float x0 = rnd.Range(-20, w + 20), len = rnd.Range(40, 110), a = PI / 2 + rnd.Range(-0.6f, 0.6f);
      c.Fill([=](float x, float y) { return Ellipse(x, y, x0 + std::cos(a) * len * 0.5f, std::sin(a) * len * 0.5f, len * 0.5f, 9, a); },
             look.near * 0.9f);
    }
  }
  if (battlefield.type == B::FrostyTundra || battlefield.type == B::UpperMictlan) {
    for (int i = 0; i < 60; ++i) {
      const float x0 = rnd.Range(0, w), y0 = rnd.Range(0, h), r = rnd.Range(0.8f, 2.2f);
      c.Fill([=](float x, float y) { return Circle(x, y, x0, y0, r); }, look.glow, 0.6f);
    }
  }
  c.Vignette(0.55f);
  // A quarter of black over the finished picture: a shade of 0.8 ends at 0.6.
  c.Paint([](float, float) { return Rgb{0, 0, 0}; }, 0.25f);
  return c;
}

// ---------------------------------------------------------------- effect sprites

// White-ish sprites tinted by the particle or effect colour, and a few coloured lasting marks.
std::vector<std::pair<std::string, Canvas>> PaintEffects() {
  std::vector<std::pair<std::string, Canvas>> out;
  // Joins the fixed folder to the name, so the list holds complete references without an
  // extension, like those the definitions give.
  auto add = [&](const char* name, Canvas c) { out.emplace_back(std::string("Pictures/Effects/") + name, std::move(c)); };
  const Rgb white{1, 1, 1};
  {  // particles
    Canvas c(64, 64, true);
    c.Glow([](float x, float y) { return Circle(x, y, 32, 32, 3); }, white, 7, 1.0f);
    // The glow fades slowly and could still be visible at the sprite's border. Cutting it to a
    // circle of radius 31 prevents a square edge.
    c.Cut([](float x, float y) { return Circle(x, y, 32, 32, 31); });
    add("Spark", std::move(c));
  }
  {
    Canvas c(64, 64, true);
    c.Glow([](float x, float y) { return Circle(x, y, 32, 32, 1); }, white, 12, 0.8f);
    c.Cut([](float x, float y) { return Circle(x, y, 32, 32, 31); });
    add("Glow", std::move(c));
  }
  {
    Canvas c(64, 64, true);
    auto star = [](float x, float y) { return Star(x, y, 32, 32, 4, 30, 5, 0); };
    c.Glow(star, white, 3, 0.7f);
    c.Fill(star, white);
    c.Cut([](float x, float y) { return Circle(x, y, 32, 32, 31); });
    add("Star", std::move(c));
  }
  {
    Canvas c(64, 64, true);
    // Noise pushes the edge in and out around a radius of 26, so the puff is not a plain disc; a
    // noise value of 0.5 leaves the radius unchanged.
    c.FillShaded([](float x, float y) { return Circle(x, y, 32, 32, 26 + 5 * (Fbm(x / 10, y / 10, 7) - 0.5f)); },
                 [](float x, float y) { return Rgb{1, 1, 1} * (0.7f + 0.3f * Fbm(x / 8, y / 8, 9)); }, 0.55f);
    add("Smoke", std::move(c));
  }
  {
    Canvas c(64, 64, true);
    auto flame = [](float x, float y) { return SmoothUnion(Circle(x, y, 32, 40, 14), Segment(x, y, 32, 40, 32, 6, 2), 14); };
    c.Glow(flame, white, 4, 0.6f);
    c.Fill(flame, white);
    add("Ember", std::move(c));
  }
  {  // projectiles
    Canvas c(128, 32, true);
    // The streak lies to the left of the head, which is at x = 110, so the sprite as drawn flies
    // to the right.
    auto streak = [](float x, float y) { return Ellipse(x, y, 74, 16, 52, 6); };
    c.Glow(streak, white, 6, 0.8f);
    c.Fill([](float x, float y) { return Circle(x, y, 110, 16, 8); }, white);
    add("Bolt", std::move(c));
  }
  {
    Canvas c(64, 64, true);
    c.Glow([](float x, float y) { return Circle(x, y, 32, 32, 12); }, white, 8, 0.8f);
    c.Fill([](float x, float y) { return Circle(x, y, 32, 32, 12); }, white);
    c.Outline([](float x, float y) { return Circle(x, y, 32, 32, 17); }, white, 2, 0.6f);
    add("Orb", std::move(c));
  }
  {
    Canvas c(64, 128, true);
    auto shard = [](float x, float y) { return Star(x, y, 32, 64, 4, 60, 10, PI / 2); };
    // The left half is full white and the right half three quarters, which gives the crystal a
    // ridge in the middle even after tinting.
    c.FillShaded(shard, [](float x, float) { return Rgb{1, 1, 1} * (x < 32 ? 1.0f : 0.75f); });
    c.Outline(shard, white, 1.5f);
    add("Shard", std::move(c));
  }
  {  // impacts
    Canvas c(128, 128, true);
    auto burst = [](float x, float y) { return Star(x, y, 64, 64, 10, 58, 22, 0.1f); };
    c.Glow(burst, white, 8, 0.6f);
    c.Fill(burst, white, 0.9f);
    c.Cut([](float x, float y) { return Circle(x, y, 64, 64, 63); });
    add("Burst", std::move(c));
  }
  {
    Canvas c(128, 128, true);
    c.Outline([](float x, float y) { return Circle(x, y, 64, 64, 54); }, white, 7);
    // The absolute value turns the disc into its rim, so the light falls off on both sides of the
    // ring and does not fill the inside.
    c.Glow([](float x, float y) { return std::abs(Circle(x, y, 64, 64, 54)); }, white, 4, 0.5f);
    c.Cut([](float x, float y) { return Circle(x, y, 64, 64, 63); });
    add("Ring", std::move(c));
  }
  {
    Canvas c(128, 128, true);
    // A band 12 pixels wide along a circle of radius 90, most of which lies outside the sprite.
    // The second term keeps only the part where x + y is above 100.
    auto slash = [](float x, float y) { return std::max(std::abs(Circle(x, y, 30, 110, 90)) - 6, -(x + y) + 100); };
    c.Glow(slash, white, 5, 0.6f);
    c.Fill(slash, white);
    add("Slash", std::move(c));
  }
  {  // lasting marks, coloured: they sit on a card for several turns
    Canvas c(128, 128, true);
    auto flake = [](float x, float y) {
      float d = 1e9f;
      for (int i = 0; i < 6; ++i) {
        // Six arms a sixth of a turn apart. Each carries one twig, always turned to the same side,
        // so the flake has a slight spin.
        const float a = i * PI / 3;
        d = std::min(d, Segment(x, y, 64, 64, 64 + std::cos(a) * 54, 64 + std::sin(a) * 54, 4));
        d = std::min(d, Segment(x, y, 64 + std::cos(a) * 30, 64 + std::sin(a) * 30, 64 + std::cos(a + 0.5f) * 44,
                                64 + std::sin(a + 0.5f) * 44, 3));
      }
      return d;
    };
    c.Glow(flake, Hex(0x9fdcff), 6, 0.6f);
    c.Fill(flake, Hex(0xe8f8ff));
    add("FrostMark", std::move(c));
  }
  {
    Canvas c(128, 128, true);
    auto shield = [](float x, float y) {
      // The same construction as the counter's shield: a box, and a point whose part above y = 55
      // is taken off.
      return SmoothUnion(Box(x, y, 64, 50, 40, 30, 10), std::max(Star(x, y, 64, 78, 3, 46, 23, PI / 2), 55 - y), 6);
    };
    c.Glow(shield, Hex(0xffd36a), 6, 0.5f);
    c.Fill(shield, Hex(0xc08a2a), 0.9f);
    c.Outline(shield, Hex(0xfff0c0), 3);
    add("GuardMark", std::move(c));
  }
  {
    Canvas c(128, 128, true);
    // Filled at about a third of full strength, so whatever lies behind the bubble stays visible;
    // the rim and the highlight are stronger.
    c.FillShaded([](float x, float y) { return Circle(x, y, 64, 64, 58); },
                 [](float x, float y) { return Mix(Hex(0x2a6aff), Hex(0xbfe0ff), std::clamp(std::hypot(x - 64, y - 64) / 58, 0.0f, 1.0f)); },
                 0.35f);
    c.Outline([](float x, float y) { return Circle(x, y, 64, 64, 58); }, Hex(0xdff0ff), 3);
    c.Fill([](float x, float y) { return Ellipse(x, y, 44, 42, 14, 8, -0.6f); }, white, 0.6f);
    add("BarrierMark", std::move(c));
  }
  {  // a glowing frame the size of a card, wiped in when a creature is enraged
    Canvas c(128, 192, true);
    // The distance to the edge of a rounded box, less 3, gives a band 6 pixels wide with an empty
    // middle.
    auto frame = [](float x, float y) { return std::abs(Box(x, y, 64, 96, 56, 88, 10)) - 3; };
    c.Glow(frame, Hex(0xff3a1a), 6, 0.9f);
    c.Fill(frame, Hex(0xffb070));
    add("EnrageBorder", std::move(c));
  }
  return out;
}

// ---------------------------------------------------------------- icons, frames and stars

// A round badge with an emblem picked by the words of the definition's name (what the skill, trait
// or item is), in the colours of its element.
Canvas PaintIcon(const std::string& name) {
  // Colours and emblem both come from the name but from separate word lists: ElementOf chooses the
  // palette and the chain below chooses the emblem. A change to one list leaves the other choice
  // alone.
  const std::uint32_t seed = Fnv(name);
  Random rnd(seed);
  const Palette p = Lean(PaletteOf(ElementOf(name, seed)), static_cast<float>(seed % 31) - 15.0f);
  Canvas c(128, 128, true);
  const float cx = 64, cy = 64;
  auto badge = [](float x, float y) { return Circle(x, y, 64, 64, 58); };
  // The gradient is centred up and to the left of the badge's middle, so the disc looks lit from
  // there.
  c.FillShaded(badge, [&](float x, float y) { return Mix(p.skyBottom, p.skyTop, std::clamp(std::hypot(x - 50, y - 44) / 90, 0.0f, 1.0f)); });
  c.Outline(badge, p.main, 6);
  c.Outline([](float x, float y) { return Circle(x, y, 64, 64, 50); }, p.second * 0.6f, 2);
  Sdf emblem;
  // First match wins here too, so a "Frost Shard" shows the arrow although "frost" has an emblem
  // further down. A new word belongs above a branch that would otherwise catch the name.
  if (Has(name, {"ranged", "archer", "arrow", "shard", "bolt"})) {
    emblem = [=](float x, float y) {
      return std::min(Segment(x, y, 36, 92, 88, 40, 4), Star(x, y, 88, 40, 3, 18, 8, -PI / 4));
    };
  } else if (Has(name, {"melee", "attack", "execution", "mayhem", "bloodlust"})) {
    emblem = [=](float x, float y) {
      float d = 1e9f;
      for (int i = -1; i <= 1; ++i) d = std::min(d, Segment(x, y, 44 + i * 16, 34, 56 + i * 16, 94, 4.5f));  // claws
      return d;
    };
  } else if (Has(name, {"defend", "guard", "shield", "veil", "barrier", "stand", "thorns"})) {
    emblem = [=](float x, float y) {
      return SmoothUnion(Box(x, y, cx, 52, 28, 20, 6), std::max(Star(x, y, cx, 70, 3, 34, 17, PI / 2), 55 - y), 5);
    };
  } else if (Has(name, {"heal", "mend", "regenerat", "vampir", "restor", "drink"})) {
    emblem = [=](float x, float y) { return std::min(Box(x, y, cx, cy, 10, 30, 3), Box(x, y, cx, cy, 30, 10, 3)); };
  } else if (Has(name, {"fire", "sun", "solar", "enrage", "war"})) {
    emblem = [=](float x, float y) { return SmoothUnion(Circle(x, y, cx, 76, 18), Star(x, y, cx, 62, 3, 40, 8, -PI / 2), 16); };
  } else if (Has(name, {"frost", "ice", "snow"})) {
    emblem = [=](float x, float y) {
      float d = 1e9f;
      for (int i = 0; i < 3; ++i) {
        // Each line runs through the centre to both sides, so three of them make six arms.
        const float a = i * PI / 3;
        d = std::min(d, Segment(x, y, cx - std::cos(a) * 34, cy - std::sin(a) * 34, cx + std::cos(a) * 34, cy + std::sin(a) * 34, 4));
      }
      return d;
    };
  } else if (Has(name, {"gold", "coin", "cacahuatl", "token", "lucky", "draw"})) {
    emblem = [=](float x, float y) { return std::min(std::abs(Circle(x, y, cx, cy, 26)) - 5, Star(x, y, cx, cy, 5, 14, 6, -PI / 2)); };
  } else if (Has(name, {"jade", "stone", "gem", "fragment", "obsidian"})) {
    emblem = [=](float x, float y) { return Star(x, y, cx, cy, 4, 36, 30, PI / 4) * 1.0f; };
  } else if (Has(name, {"feather", "flying", "wind", "agile"})) {
    emblem = [=](float x, float y) {
      return std::min(Ellipse(x, y, cx, cy, 14, 38, 0.6f), Segment(x, y, cx + 20, cy + 28, cx - 24, cy - 34, 2));
    };
  } else if (Has(name, {"soul", "undead", "revive", "harvest", "smoke", "mirror"})) {
    emblem = [=](float x, float y) { return SmoothUnion(Circle(x, y, cx, 54, 20), Star(x, y, cx, 84, 3, 26, 8, PI / 2), 10); };
  } else if (Has(name, {"energ", "storm", "uncontrol"})) {
    emblem = [=](float x, float y) {
      // Each stroke begins where the one before ends, so the three form one unbroken zigzag.
      return std::min({Segment(x, y, 72, 28, 52, 66, 5), Segment(x, y, 52, 66, 76, 62, 5), Segment(x, y, 76, 62, 56, 100, 5)});
    };
  } else if (Has(name, {"card", "deck"})) {
    emblem = [=](float x, float y) { return std::min(Box(x, y, 56, 66, 18, 26, 4), Box(x, y, 72, 60, 18, 26, 4)); };
  } else {
    // Names that match no list still differ from each other, by the number of points and by the
    // star's turn.
    const int points = rnd.Int(3, 8);
    emblem = [=](float x, float y) { return Star(x, y, cx, cy, points, 36, 16, rnd.state % 5 * 0.3f); };
  }
  c.Glow(emblem, p.accent * 0.8f, 5, 0.7f);
  c.Fill(emblem, p.accent);
  c.Outline(emblem, p.second * 0.4f, 2);
  return c;
}

enum class FrameKind { Creature, Spell, Counter };

// The background of a card of one type: a panel with a worked border, calm in the middle where the
// face's artwork and texts go.
Canvas PaintFrame(FrameKind kind) {
  const Palette p = kind == FrameKind::Creature ? PaletteOf(Element::Stone)
                    : kind == FrameKind::Spell  ? PaletteOf(Element::Frost)
                                                : PaletteOf(Element::Fire);
  // Each type gets its own clouds: 13, 990 and 1967. The numbers follow the enum's order, so
  // reordering FrameKind changes the pictures.
  const std::uint32_t seed = static_cast<std::uint32_t>(kind) * 977u + 13u;
  Canvas c(256, 384, true);
  // Leaves a margin of 4 pixels on every side. What lies outside the rounded corners stays
  // transparent, so the frame needs the alpha channel.
  auto panel = [](float x, float y) { return Box(x, y, 128, 192, 124, 188, 18); };
  c.FillShaded(panel, [&](float x, float y) {
    const float cloud = Fbm(x / 60, y / 60, seed);
    return Mix(p.second * 0.55f, p.skyTop, std::clamp(y / 384 * 0.6f + cloud * 0.3f, 0.0f, 1.0f));
  });
  c.Outline(panel, p.main, 8);
  c.Outline([](float x, float y) { return Box(x, y, 128, 192, 110, 174, 12); }, p.accent, 2, 0.7f);
  for (float sx : {-1.0f, 1.0f}) {
    for (float sy : {-1.0f, 1.0f}) {
      c.Fill([=](float x, float y) { return Star(x, y, 128 + sx * 106, 192 + sy * 170, 4, 14, 5, 0); }, p.accent);
    }
  }
  return c;
}

Canvas PaintStar(Rgb colour) {
  Canvas c(64, 64, true);
  auto star = [](float x, float y) { return Star(x, y, 32, 33, 5, 28, 12, -PI / 2); };
  // Shades from 1.2 times the colour at the top to 0.7 at the bottom, which is 0.95 halfway down.
  c.FillShaded(star, [&](float, float y) { return Mix(colour * 1.2f, colour * 0.7f, std::clamp(y / 64, 0.0f, 1.0f)); });
  c.Outline(star, colour * 0.35f, 3);
  return c;
}

// ---------------------------------------------------------------- definitions

// A reference from a definition is used only when it stays under Pictures/ (it becomes a path).
bool SafeReference(const std::string& ref) {
  // A search limited to position 0 tests whether the text starts with the prefix.
  if (ref.rfind("Pictures/", 0) != 0 || ref.find("..") != std::string::npos || ref.find('\\') != std::string::npos) {
    return false;
  }
  // A dot is not among the characters allowed, so a reference cannot carry an extension; main
  // appends ".png". "Pictures/Cards/Bone Walker" passes and "Pictures/Cards/a.b" does not.
  return std::all_of(ref.begin(), ref.end(), [](char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '/' || ch == '_' || ch == '-' || ch == ' ';
  });
}

std::optional<nlohmann::json> ReadJson(const fs::path& file) {
  std::ifstream in(file);
  // With exceptions switched off, bad text yields a discarded value. A file that cannot be opened
  // reads as empty text and ends the same way, so the callers have one case to handle: skip the
  // file. A skipped file is reported but does not count as a problem.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    std::fprintf(stderr, "ArtGen: %s is not a JSON object, skipped\n", file.string().c_str());
    return std::nullopt;
  }
  return json;
}

std::vector<fs::path> JsonFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A folder that does not exist gives an empty list, so an asset root may lack any of the
  // optional ones.
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // The system lists a folder in no fixed order. Sorting makes runs repeatable, and it matters for
  // the result, because the first definition that names a picture decides how it is painted.
  std::sort(files.begin(), files.end());
  return files;
}

// A missing key and a value of another type both give empty text, which add in Jobs passes over
// silently.
std::string StringField(const nlohmann::json& json, const char* key) {
  const auto it = json.find(key);
  return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

struct Job {
  std::string reference;  // "Pictures/Cards/BoneWalker"
  // Called later by main, one job at a time, so it must hold copies of whatever it needs from the
  // definition.
  std::function<Canvas()> paint;
};

// Collects one job for each distinct picture, in a fixed order: cards, heroes, card backs, icons,
// card settings, battlefields, effects, then the other painters. Refused references are added to
// the caller's count, which makes the program end with 1 even when all the rest is written.
std::vector<Job> Jobs(const fs::path& root, int& badReferences) {
  std::vector<Job> jobs;
  std::set<std::string> seen;
  auto add = [&](const std::string& ref, const fs::path& from, std::function<Canvas()> paint) {
    if (ref.empty()) return;
    if (!SafeReference(ref)) {
      std::fprintf(stderr, "ArtGen: %s names picture '%s' outside Pictures/, skipped\n", from.string().c_str(), ref.c_str());
      ++badReferences;
      return;
    }
    // The first to ask for a reference gets it. A later definition with the same one is dropped
    // without a message, so the two share the first one's picture.
    if (seen.insert(ref).second) jobs.push_back({ref, std::move(paint)});
  };
  const std::array<std::pair<const char*, CardKind>, 3> folders{
      {{"Creatures", CardKind::Creature}, {"Spells", CardKind::Spell}, {"Counters", CardKind::Counter}}};
  for (const auto& [folder, kind] : folders) {
    for (const fs::path& file : JsonFiles(root / "Cards" / folder)) {
      const auto json = ReadJson(file);
      if (!json) continue;
      CardInfo card;
      card.name = file.stem().string();
      card.kind = kind;
      const auto rarity = json->find("_rarity");
      // A missing or non-integer rarity counts as 0, a card without extra light. The combat style
      // below is read the same way, and 0 there means no weapon.
      card.rarity = rarity != json->end() && rarity->is_number_integer() ? rarity->get<int>() : 0;
      const auto style = json->find("_combatStyle");
      card.combatStyle = style != json->end() && style->is_number_integer() ? style->get<int>() : 0;
      card.words = card.name;
      for (const auto& [key, value] : json->items()) {
        // Appended in two steps: g++ 12 at -O3 warns falsely on " " + string.
        if (value.is_string() && key.find("kill") != std::string::npos) {
          // Searching for "kill" finds keys spelled with "skill" as well as "Skill". The space
          // keeps the last word of one text from running into the first of the next.
          card.words += ' ';
          card.words += value.get<std::string>();
        }
      }
      // The card is copied into the job, because the variable ends with this pass of the loop.
      add(StringField(*json, "_artwork"), file, [card] { return PaintCard(card); });
    }
  }
  for (const fs::path& file : JsonFiles(root / "Heroes")) {
    const auto json = ReadJson(file);
    if (!json) continue;
    const std::string name = file.stem().string();
    const auto right = json->find("_lookingRight");
    // The hero looks right unless the definition holds an explicit false; a value that is not a
    // boolean counts as missing.
    const bool lookingRight = right == json->end() || !right->is_boolean() || right->get<bool>();
    add(StringField(*json, "_sprite"), file, [=] { return PaintHero(name, lookingRight, HeroPicture::Full); });
    add(StringField(*json, "_avatarSprite"), file, [=] { return PaintHero(name, lookingRight, HeroPicture::Avatar); });
    add(StringField(*json, "_heroOnlySprite"), file, [=] { return PaintHero(name, lookingRight, HeroPicture::HeroOnly); });
  }
  for (const fs::path& file : JsonFiles(root / "CardBacks")) {
    const auto json = ReadJson(file);
    if (!json) continue;
    const std::string name = file.stem().string();
    const std::string sprite = StringField(*json, "_sprite");
    // A back pictured elsewhere under Pictures/ is painted by that area's own painter.
    if (sprite.rfind("Pictures/", 0) == 0 && sprite.rfind("Pictures/CardBacks/", 0) != 0) continue;
    add(sprite, file, [=] { return PaintCardBack(name); });
  }
  // Icons of skills, passive traits and items.
  for (const char* folder : {"Skills", "PassiveSkills", "Items/In Build"}) {
    for (const fs::path& file : JsonFiles(root / folder)) {
      const auto json = ReadJson(file);
      if (!json) continue;
      const std::string name = file.stem().string();
      add(StringField(*json, "_icon"), file, [=] { return PaintIcon(name); });
    }
  }
  // The card type backgrounds and level stars the card settings name.
  if (const auto settings = ReadJson(root / "Settings" / "VestrelCardSettings.json")) {
    const fs::path file = root / "Settings" / "VestrelCardSettings.json";
    add(StringField(*settings, "_creatureBackground"), file, [] { return PaintFrame(FrameKind::Creature); });
    add(StringField(*settings, "_spellBackground"), file, [] { return PaintFrame(FrameKind::Spell); });
    add(StringField(*settings, "_counterBackground"), file, [] { return PaintFrame(FrameKind::Counter); });
    add(StringField(*settings, "_orangeStar"), file, [] { return PaintStar(Hex(0xf29a2e)); });
    add(StringField(*settings, "_purpleStar"), file, [] { return PaintStar(Hex(0xa35ce0)); });
  }
  for (const Battlefield& battlefield : BACKGROUNDS) {
    add(std::string("Pictures/Backgrounds/") + battlefield.name, root, [battlefield] { return PaintBackground(battlefield); });
  }
  // Unlike the other pictures, the effects are painted here, all at once. The jobs share the list
  // through the pointer, which keeps it alive after this function returns, and each hands out a
  // copy of its own canvas.
  auto effects = std::make_shared<std::vector<std::pair<std::string, Canvas>>>(PaintEffects());
  for (std::size_t i = 0; i < effects->size(); ++i) {
    add((*effects)[i].first, root, [effects, i] { return (*effects)[i].second; });
  }
  for (const Painter& painter : Painters()) {
    // These come last, so a reference already claimed above keeps its first painter.
    for (Picture& picture : painter.list(root)) add(picture.reference, root, std::move(picture.paint));
  }
  return jobs;
}

// The folders this tool owns: a PNG there that no definition asks for any more is left over.
constexpr std::array<const char*, 9> OWNED{"Pictures/Cards",   "Pictures/Heroes",      "Pictures/CardBacks",
                                           "Pictures/Backgrounds", "Pictures/Effects", "Pictures/Skills",
                                           "Pictures/Passives", "Pictures/Items",   "Pictures/CardFrames"};

// Equal within one step per channel: another machine's maths library may round a shade the other way.
bool SamePixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  // Different sizes can never match, and the test also keeps the loop from reading past the end of
  // b.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The bytes are widened before subtracting and the sign is dropped, so a difference counts the
    // same in both directions: 200 against 201 passes, 200 against 202 fails.
    if (std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])) > 1) return false;
  }
  return true;
}

std::vector<std::uint8_t> ReadFile(const fs::path& file) {
  // A file that cannot be opened gives no bytes, and DecodePng refuses anything shorter than a
  // signature.
  std::ifstream in(file, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Paints each job and then writes it or compares it, and last looks for leftovers. The exit code
// is 0 when all is well, 1 for a problem found or a picture that could not be written, and 2 when
// the folder is no asset root.
int main(int argc, char** argv) {
  bool check = false;
  fs::path root = VESTREL_ASSETS_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (arg == "--help" || arg == "-h") {
      std::printf("Usage: ArtGen [--check] [asset root]\n");
      return 0;
    } else {
      // Anything that is not a known option is taken as the root, and a later one replaces an
      // earlier one.
      root = arg;
    }
  }
  std::error_code ec;
  // Has to come before any work: further down this program writes files and removes pictures below
  // the root.
  if (!fs::is_directory(root / "Cards", ec)) {
    std::fprintf(stderr, "ArtGen: %s has no Cards folder: not an asset root\n", root.string().c_str());
    return 2;
  }
  int problems = 0;
  const std::vector<Job> jobs = Jobs(root, problems);
  std::set<fs::path> expected;
  std::uintmax_t totalBytes = 0;
  for (const Job& job : jobs) {
    const fs::path file = root / (job.reference + ".png");
    // Brought to normal form because the leftover search compares paths as text. Without it, two
    // spellings of one path would not match and a wanted picture would look left over.
    expected.insert(file.lexically_normal());
    const Canvas canvas = job.paint();
    if (check) {
      // Compares pixels, not file bytes, so another zlib version that packs the same picture
      // differently does not count as a change.
      const auto decoded = fs::exists(file, ec) ? DecodePng(ReadFile(file)) : std::nullopt;
      if (!decoded) {
        std::fprintf(stderr, "ArtGen: %s is missing or unreadable\n", file.string().c_str());
        ++problems;
      } else if (decoded->width != canvas.width || decoded->height != canvas.height ||
                 decoded->channels != (canvas.hasAlpha ? 4 : 3) || !SamePixels(decoded->pixels, canvas.Bytes())) {
        std::fprintf(stderr, "ArtGen: %s differs from what this tool paints: run ArtGen\n", file.string().c_str());
        ++problems;
      }
      totalBytes += fs::file_size(file, ec);
      continue;
    }
    const std::vector<std::uint8_t> png = EncodePng(canvas);
    if (png.empty()) {
      std::fprintf(stderr, "ArtGen: cannot compress %s\n", file.string().c_str());
      return 1;
    }
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A folder that could not be created shows up here too, since the stream then never opened.
    if (!out) {
      std::fprintf(stderr, "ArtGen: cannot write %s\n", file.string().c_str());
      return 1;
    }
    totalBytes += png.size();
  }
  // Pictures of definitions that are gone.
  std::vector<std::string> owned(OWNED.begin(), OWNED.end());
  // The other painters' folders are searched as well; their pictures are already among the
  // expected ones, because Jobs includes them.
  for (const Painter& painter : Painters()) owned.push_back(painter.ownedFolder);
  for (const std::string& folder : owned) {
    if (!fs::is_directory(root / folder, ec)) continue;
    // Must run after the loop above has filled the expected set. It looks only at PNGs directly in
    // each folder and does not go into subfolders.
    for (const auto& entry : fs::directory_iterator(root / folder, ec)) {
      if (entry.path().extension() != ".png" || expected.contains(entry.path().lexically_normal())) continue;
      if (check) {
        std::fprintf(stderr, "ArtGen: %s is not asked for by any definition\n", entry.path().string().c_str());
        ++problems;
      } else {
        fs::remove(entry.path(), ec);
        std::printf("ArtGen: removed %s\n", entry.path().string().c_str());
      }
    }
  }
  std::printf("ArtGen: %zu pictures, %.2f MB%s\n", jobs.size(), static_cast<double>(totalBytes) / (1024.0 * 1024.0),
              check ? (problems ? ", out of date" : ", up to date") : "");
  // In writing mode the count can come only from refused references, as a failed write has already
  // returned.
  return problems ? 1 : 0;
}
