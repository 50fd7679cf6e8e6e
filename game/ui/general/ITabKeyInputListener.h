#pragma once

namespace vestrel {

// Receives Tab (desktop build only).
class ITabKeyInputListener {
public:
  virtual ~ITabKeyInputListener() = default;
  virtual void TabKeyPressed() = 0;
};

}  // namespace vestrel
