#pragma once

namespace vestrel {

// Receives the back key on phones and Escape on the desktop.
class IEscapeKeyInputListener {
public:
  virtual ~IEscapeKeyInputListener() = default;
  virtual void EscapeKeyPressed() = 0;
};

}  // namespace vestrel
