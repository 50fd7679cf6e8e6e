#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIMesh.h"

namespace engine {

// Builds the geometry an Image draws: a plain quad, a nine-slice, or a partial fill.
class ImageMesh {
public:
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where the fill starts: Left/Right for horizontal, Bottom/Top for vertical, any for radial
  // (the side whose middle the sweep starts from).
  enum class FillOrigin { Left, Right, Bottom, Top };

  // Picture borders in texture pixels, kept unstretched by a nine-slice.
  struct Border {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool operator==(const Border&) const = default;
    bool IsZero() const { return left <= 0.0f && bottom <= 0.0f && right <= 0.0f && top <= 0.0f; }
  };

  static UIMesh Simple(const Rect& rect);
  // Borders are drawn at borderScale rect units per texture pixel; when the rect is too small for
  // two borders they shrink together so the corners never overlap.
  static UIMesh Sliced(const Rect& rect, Vector2 textureSize, const Border& border, float borderScale,
                       bool fillCenter);
  static UIMesh Filled(const Rect& rect, FillMethod method, FillOrigin origin, float amount, bool clockwise);

  // The largest rect of the texture's aspect that fits in rect, placed by the pivot's fractions.
  static Rect PreserveAspect(const Rect& rect, Vector2 textureSize, Vector2 pivot);
};

}  // namespace engine
