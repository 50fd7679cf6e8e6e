#pragma once

namespace vestrel {

// Receives left (arrow or A) and right (arrow or D) every frame while held (desktop build only).
class IHorizontalKeyInputListener {
public:
  virtual ~IHorizontalKeyInputListener() = default;
  virtual void LeftKeyPressed() = 0;
  virtual void RightKeyPressed() = 0;
};

}  // namespace vestrel
