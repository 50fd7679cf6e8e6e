// The painting kit every picture painter shares: colours, fixed random numbers, smooth noise,
// shapes as signed distances and the canvas they are drawn on. Painters of an area live in their
// own source under tools/art/ and list their pictures through ArtPainters.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

constexpr float PI = 3.14159265358979f;
// ---------------------------------------------------------------- colours and randomness

struct Rgb {
  float r = 0, g = 0, b = 0;
};
inline Rgb operator*(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }
inline Rgb Hex(std::uint32_t v) { return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f}; }

inline std::uint32_t Fnv(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

// The same numbers on every machine: no library distributions.
struct Random {
  std::uint32_t state;
  explicit Random(std::uint32_t seed) : state(seed ? seed : 0x2545F491u) {}
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo + 1)); }
};

// Smooth value noise in 0..1, for cloudy backgrounds (smooth, so the PNGs stay small).
inline float Lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
inline float Noise(float x, float y, std::uint32_t seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  const float a = Lattice(x0, y0, seed), b = Lattice(x0 + 1, y0, seed);
  const float c = Lattice(x0, y0 + 1, seed), d = Lattice(x0 + 1, y0 + 1, seed);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}
inline float Fbm(float x, float y, std::uint32_t seed) {
  return 0.55f * Noise(x, y, seed) + 0.3f * Noise(x * 2.1f, y * 2.1f, seed + 1) + 0.15f * Noise(x * 4.3f, y * 4.3f, seed + 2);
}

// ---------------------------------------------------------------- the canvas

// Shapes are signed distance functions in pixels (negative inside), drawn with a one-pixel soft edge.
using Sdf = std::function<float(float, float)>;

inline float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
inline float Ellipse(float x, float y, float cx, float cy, float rx, float ry, float angle = 0.0f) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float dx = (x - cx) * c + (y - cy) * s, dy = -(x - cx) * s + (y - cy) * c;
  const float k = std::hypot(dx / rx, dy / ry);
  return (k - 1.0f) * std::min(rx, ry);
}
inline float Box(float x, float y, float cx, float cy, float hw, float hh, float round = 0.0f) {
  const float dx = std::abs(x - cx) - hw + round, dy = std::abs(y - cy) - hh + round;
  return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - round;
}
inline float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax, py = y - ay, vx = bx - ax, vy = by - ay;
  const float t = std::clamp((px * vx + py * vy) / std::max(1e-6f, vx * vx + vy * vy), 0.0f, 1.0f);
  return std::hypot(px - vx * t, py - vy * t) - r;
}
// A star (or, with inner == outer, a regular polygon) of n points.
inline float Star(float x, float y, float cx, float cy, int n, float outer, float inner, float turn = 0.0f) {
  const float a = std::atan2(y - cy, x - cx) - turn;
  const float sector = 2 * PI / n;
  float f = std::fmod(a + 100 * sector, sector) / sector;  // 0..1 within a point
  f = std::abs(f - 0.5f) * 2.0f;                            // 1 at a tip, 0 between
  const float r = inner + (outer - inner) * f * f;          // squared: pointed tips, not petals
  return (std::hypot(x - cx, y - cy) - r) * 0.8f;
}
inline float SmoothUnion(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1 - h);
}

class Canvas {
public:
  Canvas(int w, int h, bool alpha) : width(w), height(h), hasAlpha(alpha), _px(static_cast<std::size_t>(w) * h * 4, 0.0f) {
    if (!alpha) {
      for (std::size_t i = 3; i < _px.size(); i += 4) _px[i] = 1.0f;
    }
  }

  const int width, height;
  const bool hasAlpha;

  // Any colour per pixel (sky gradients, noise).
  void Paint(const std::function<Rgb(float, float)>& colour, float opacity = 1.0f) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) Blend(x, y, colour(x + 0.5f, y + 0.5f), opacity);
    }
  }
  void Fill(const Sdf& shape, Rgb colour, float opacity = 1.0f) {
    ForShape(shape, 1.0f, [&](int x, int y, float d) { Blend(x, y, colour, opacity * std::clamp(0.5f - d, 0.0f, 1.0f)); });
  }
  // Fill with a colour picked per pixel (shading inside a shape).
  void FillShaded(const Sdf& shape, const std::function<Rgb(float, float)>& colour, float opacity = 1.0f) {
    ForShape(shape, 1.0f, [&](int x, int y, float d) {
      Blend(x, y, colour(x + 0.5f, y + 0.5f), opacity * std::clamp(0.5f - d, 0.0f, 1.0f));
    });
  }
  void Outline(const Sdf& shape, Rgb colour, float thickness, float opacity = 1.0f) {
    ForShape(shape, thickness + 1.0f, [&](int x, int y, float d) {
      Blend(x, y, colour, opacity * std::clamp(thickness * 0.5f + 0.5f - std::abs(d), 0.0f, 1.0f));
    });
  }
  // A soft light around (and inside) a shape, added.
  void Glow(const Sdf& shape, Rgb colour, float radius, float strength = 1.0f) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const float d = std::max(0.0f, shape(x + 0.5f, y + 0.5f));
        const float k = strength * std::exp(-d / radius);
        if (k < 0.004f) continue;
        float* p = At(x, y);
        p[0] = std::min(1.0f, p[0] + colour.r * k);
        p[1] = std::min(1.0f, p[1] + colour.g * k);
        p[2] = std::min(1.0f, p[2] + colour.b * k);
        if (hasAlpha) p[3] = std::min(1.0f, p[3] + k);
      }
    }
  }
  // Darkens toward the edges.
  void Vignette(float strength) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
        const float k = 1.0f - strength * std::min(1.0f, (dx * dx + dy * dy) * 2.2f);
        float* p = At(x, y);
        for (int c = 0; c < 3; ++c) p[c] *= k;
      }
    }
  }
  // Keeps only what lies inside the shape (a round portrait).
  void Cut(const Sdf& shape) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const float k = std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
        float* p = At(x, y);
        for (int c = 0; c < 4; ++c) p[c] *= k;  // colours are kept premultiplied while painting
      }
    }
  }

  // 8-bit rows, straight alpha, top row first.
  std::vector<std::uint8_t> Bytes() const {
    const int channels = hasAlpha ? 4 : 3;
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(width) * height * channels);
    for (std::size_t i = 0; i < _px.size(); i += 4) {
      const float a = _px[i + 3];
      for (int c = 0; c < 3; ++c) {
        float v = _px[i + static_cast<std::size_t>(c)];
        if (hasAlpha) v = a > 0.0f ? v / a : 0.0f;
        out.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
      }
      if (hasAlpha) out.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f)));
    }
    return out;
  }

private:
  float* At(int x, int y) { return _px.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
  // Source-over in premultiplied colour.
  void Blend(int x, int y, Rgb c, float a) {
    if (a <= 0.0f) return;
    a = std::min(a, 1.0f);
    float* p = At(x, y);
    p[0] = p[0] * (1 - a) + c.r * a;
    p[1] = p[1] * (1 - a) + c.g * a;
    p[2] = p[2] * (1 - a) + c.b * a;
    p[3] = p[3] * (1 - a) + a;
  }
  void ForShape(const Sdf& shape, float reach, const std::function<void(int, int, float)>& fn) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const float d = shape(x + 0.5f, y + 0.5f);
        if (d < reach) fn(x, y, d);
      }
    }
  }

  std::vector<float> _px;  // premultiplied RGBA
};

}  // namespace art
