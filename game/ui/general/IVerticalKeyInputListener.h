#pragma once

namespace vestrel {

// Receives up (arrow or W) and down (arrow or S) every frame while held (desktop build only).
class IVerticalKeyInputListener {
public:
  virtual ~IVerticalKeyInputListener() = default;
  virtual void UpKeyPressed() = 0;
  virtual void DownKeyPressed() = 0;
};

}  // namespace vestrel
