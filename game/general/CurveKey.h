#pragma once

#include <string_view>
#include <tuple>

#include "game/content/FieldEntry.h"

namespace vestrel {

// One key of a tuning curve in a settings file: where it sits, its value and its slopes.
struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  static constexpr std::string_view RecordName() { return "CurveKey"; }
  static constexpr auto Fields() {
    return std::tuple{MakeField("time", &CurveKey::time), MakeField("value", &CurveKey::value),
                      MakeField("inTangent", &CurveKey::inTangent), MakeField("outTangent", &CurveKey::outTangent)};
  }
};

}  // namespace vestrel
