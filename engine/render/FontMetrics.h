#pragma once

namespace engine {

// Vertical measures of a font at one size, in output pixels. A line box is lineHeight tall with the
// baseline ascent below its top, so runs of different sizes on one line can share a baseline.
struct FontMetrics {
  float lineHeight = 0.0f;
  float ascent = 0.0f;
  float descent = 0.0f;
};

}  // namespace engine
