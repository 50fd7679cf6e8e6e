/*
 * Turns a rect and fill or border settings into quads and triangle fans with matching texture
 * coordinates. The functions share no state: each works from its arguments alone and returns a new
 * mesh or rect. Simple is also the fallback, used by Sliced when there is no usable border or
 * texture size, and by Filled for a complete radial fill. The other radial fills go through the
 * Radial helper, which expects an amount already limited by Filled.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

UIMesh ImageMesh::Simple(const Rect& rect) {
  UIMesh mesh;
  mesh.AddQuad(rect, {0.0f, 0.0f}, {1.0f, 1.0f});
  return mesh;
}

UIMesh ImageMesh::Sliced(const Rect& rect, Vector2 textureSize, const Border& border, float borderScale,
                         bool fillCenter) {
  // This also keeps the divisions by the texture size below away from zero.
  if (border.IsZero() || textureSize.x <= 0.0f || textureSize.y <= 0.0f) return Simple(rect);
  float left = border.left * borderScale;
  float right = border.right * borderScale;
  float bottom = border.bottom * borderScale;
  float top = border.top * borderScale;
  const float width = std::abs(rect.width);
  const float height = std::abs(rect.height);
  // Both borders shrink by one factor, so their proportions hold: left 20 and right 40 in a width
  // of 30 give k = 0.5, hence 10 and 20, and the middle column vanishes. The sum is tested above
  // zero because it is the divisor.
  if (left + right > width && left + right > 0.0f) {
    const float k = width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > height && bottom + top > 0.0f) {
    const float k = height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()};
  const float ys[4] = {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()};
  // Texture cuts use the original border pixels, not the scaled or shrunk sizes, so a squeezed
  // corner still shows its whole part of the picture.
  const float us[4] = {0.0f, border.left / textureSize.x, 1.0f - border.right / textureSize.x, 1.0f};
  const float vs[4] = {0.0f, border.bottom / textureSize.y, 1.0f - border.top / textureSize.y, 1.0f};
  UIMesh mesh;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !fillCenter) continue;
      const Rect cell = Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]);
      // A border of zero, or borders that use up the whole rect, leave cells without area; these
      // add no quad.
      if (cell.width <= 0.0f || cell.height <= 0.0f) continue;
      mesh.AddQuad(cell, {us[col], vs[row]}, {us[col + 1], vs[row + 1]});
    }
  }
  return mesh;
}

namespace {

// Radial fills sweep in the picture's own square space, so a quarter always ends at a corner.
UIMesh Radial(const Rect& rect, ImageMesh::FillOrigin origin, float amount, bool clockwise) {
  float start = 0.0f;  // degrees, counter-clockwise from +x, in normalised space
  switch (origin) {
    case ImageMesh::FillOrigin::Right: start = 0.0f; break;
    case ImageMesh::FillOrigin::Top: start = 90.0f; break;
    case ImageMesh::FillOrigin::Left: start = 180.0f; break;
    case ImageMesh::FillOrigin::Bottom: start = 270.0f; break;
  }
  const float sweep = amount * 360.0f;
  const float direction = clockwise ? -1.0f : 1.0f;

  auto point = [&](float degrees) {
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float dx = std::cos(rad);
    const float dy = std::sin(rad);
    // Stretches the unit direction until it meets the square's edge: at 45 degrees both parts are
    // about 0.707, t is about 1.414 and the point is (1, 1). The larger part is never near zero,
    // so the division holds for any angle.
    const float t = 1.0f / std::max(std::abs(dx), std::abs(dy));
    const float nx = dx * t;  // on the square's edge, -1..1
    const float ny = dy * t;
    const float u = (nx + 1.0f) * 0.5f;
    const float v = (ny + 1.0f) * 0.5f;
    return UIMesh::Vertex{{rect.xMin() + u * rect.width, rect.yMin() + v * rect.height}, {u, 1.0f - v}};
  };

  std::vector<UIMesh::Vertex> fan;
  fan.push_back({rect.center(), {0.5f, 0.5f}});
  fan.push_back(point(start));
  // Corners lie at 45 + 90k degrees; every corner inside the sweep bends the outline.
  for (float along = 0.0f; along < sweep;) {
    const float angle = start + direction * along;
    // Adding 720 keeps the fmod argument positive even for a clockwise sweep that goes below zero
    // degrees. Clockwise from Top with amount 0.25: angle 90 gives rel 45, so the corner at 45
    // comes next; there rel is 0, a full 90 is tried, and the sweep limit of 90 stops it at angle
    // 0.
    const float rel = std::fmod(angle - 45.0f + 720.0f, 90.0f);  // distance past the last corner
    float toNext = clockwise ? (rel == 0.0f ? 90.0f : rel) : 90.0f - rel;
    // A step must be positive, or the loop would not advance.
    if (toNext <= 0.0f) toNext = 90.0f;
    along = std::min(sweep, along + toNext);
    fan.push_back(point(start + direction * along));
  }
  UIMesh mesh;
  mesh.AddFan(fan);
  return mesh;
}

}  // namespace

UIMesh ImageMesh::Filled(const Rect& rect, FillMethod method, FillOrigin origin, float amount, bool clockwise) {
  UIMesh mesh;
  // Written as a negated comparison because NaN fails every comparison and so ends here with an
  // empty mesh.
  if (!(amount > 0.0f)) return mesh;  // also NaN
  amount = std::min(amount, 1.0f);
  switch (method) {
    case FillMethod::Horizontal: {
      const bool fromRight = origin == FillOrigin::Right;
      const float w = rect.width * amount;
      const Rect area = fromRight ? Rect(rect.xMax() - w, rect.y, w, rect.height) : Rect(rect.x, rect.y, w, rect.height);
      // The texture is cropped along with the rect, not squeezed into it: 0.25 from the right of a
      // 200 wide rect draws the last 50 units with u from 0.75 to 1. Any origin other than Right
      // fills from the left.
      const float u0 = fromRight ? 1.0f - amount : 0.0f;
      mesh.AddQuad(area, {u0, 0.0f}, {u0 + amount, 1.0f});
      return mesh;
    }
    case FillMethod::Vertical: {
      const bool fromTop = origin == FillOrigin::Top;
      const float h = rect.height * amount;
      const Rect area = fromTop ? Rect(rect.x, rect.yMax() - h, rect.width, h) : Rect(rect.x, rect.y, rect.width, h);
      const float v0 = fromTop ? 1.0f - amount : 0.0f;
      mesh.AddQuad(area, {0.0f, v0}, {1.0f, v0 + amount});
      return mesh;
    }
    case FillMethod::Radial360:
      if (amount >= 1.0f) return Simple(rect);
      return Radial(rect, origin, amount, clockwise);
  }
  return mesh;
}

Rect ImageMesh::PreserveAspect(const Rect& rect, Vector2 textureSize, Vector2 pivot) {
  if (textureSize.x <= 0.0f || textureSize.y <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return rect;
  const float textureAspect = textureSize.x / textureSize.y;
  const float rectAspect = rect.width / rect.height;
  Rect out = rect;
  // A picture wider than the rect keeps the full width and loses height: 200x100 in a 100x100 rect
  // becomes 100x50, and pivot.y 0.5 puts half of the spare 50 below it.
  if (textureAspect > rectAspect) {
    out.height = rect.width / textureAspect;
    out.y = rect.y + (rect.height - out.height) * pivot.y;
  } else {
    out.width = rect.height * textureAspect;
    out.x = rect.x + (rect.width - out.width) * pivot.x;
  }
  return out;
}

}  // namespace engine
