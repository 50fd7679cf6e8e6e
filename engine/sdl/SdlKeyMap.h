#pragma once

#include "engine/input/Key.h"

namespace engine {

// Logical key for an SDL scancode (an int so callers need no SDL header). Keys are taken by
// position, so W/A/S/D steer the same on every layout; the phone's back key reads as Escape.
Key KeyFromScancode(int scancode);

}  // namespace engine
