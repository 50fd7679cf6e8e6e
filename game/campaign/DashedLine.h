#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace vestrel {

// The campaign map's path: short dashes laid along a line through the given points (the level
// buttons' centres), in the parent's local units, every `step` units.
class DashedLine : public engine::Component {
public:
  void SetLineRendererPositions(const std::vector<engine::Vector2>& points, float step, float dashSize,
                                engine::Color color);
  int dashCount() const { return _dashCount; }

private:
  int _dashCount = 0;
};

}  // namespace vestrel
