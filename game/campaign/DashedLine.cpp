/*
 * Walks a polyline and places square dash objects at even distances along it, carrying the
 * leftover distance over each corner so that the spacing does not restart at every point.
 */
#include "game/campaign/DashedLine.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "game/campaign/ModeViews.h"

namespace vestrel {

void DashedLine::SetLineRendererPositions(const std::vector<engine::Vector2>& points, float step, float dashSize,
                                          engine::Color color) {
  if (points.size() < 2 || step <= 0.0f) return;
  float carried = step * 0.5f;  // the first dash sits half a step from the start
  for (std::size_t i = 1; i < points.size(); ++i) {
    const engine::Vector2 from = points[i - 1];
    const engine::Vector2 to = points[i];
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Skipping repeated points avoids a division by zero and leaves the carried distance
    // untouched.
    if (length <= 0.0f) continue;
    float along = carried;
    for (; along < length; along += step) {
      const float t = along / length;
      engine::GameObject* dash = ModeViews::Place(&gameObject(), "Dash " + std::to_string(_dashCount++), {0.0f, 1.0f},
                                                  {from.x + dx * t, from.y + dy * t}, {dashSize, dashSize});
      ModeViews::Fill(dash, color);
    }
    // With step 20, a first segment of 45 gets dashes at 10 and 30; along ends at 50, so the next
    // segment starts its dashes at 5.
    carried = along - length;
  }
}

}  // namespace vestrel
