#pragma once

namespace engine {

// Outlives the tween it describes, so a handle can still tell how its tween ended.
struct TweenStatus {
  bool complete = false;  // reached its end (OnComplete has fired)
  bool killed = false;    // stopped early, or destroyed with its linked object
  bool ended() const { return complete || killed; }
};

}  // namespace engine
