#pragma once

#include "engine/math/Color.h"

namespace vestrel {

// A colour written as "#RRGGBB[AA]" in code that builds screens; a typo shows as white.
inline engine::Color HexColor(const char* hex) {
  return engine::Color::FromHex(hex).value_or(engine::Color::White());
}

}  // namespace vestrel
