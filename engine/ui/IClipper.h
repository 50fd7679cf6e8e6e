#pragma once

#include <optional>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// A component that confines what its object's children draw and where they can be hit. The UI
// system asks it while it collects graphics: the children are drawn inside ClipRect (screen
// pixels, origin top left, y down) and hit only where ClipRect contains the point and
// AllowsHit says yes.
class IClipper {
public:
  virtual ~IClipper() = default;
  // None when the clipper does nothing now (disabled, no rect).
  virtual std::optional<Rect> ClipRect(float screenHeight) const = 0;
  // The finer shape test inside the clip rect; the rect alone by default.
  virtual bool AllowsHit(Vector2 /*screenPoint*/, float /*screenHeight*/) const { return true; }
};

}  // namespace engine
