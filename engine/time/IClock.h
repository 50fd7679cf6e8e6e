#pragma once

namespace engine {

// Source of real time for the frame loop. Nothing in the engine reads the wall clock directly,
// so a test can own time completely.
class IClock {
public:
  virtual ~IClock() = default;
  // Seconds since an arbitrary fixed origin; never decreases.
  virtual double Now() const = 0;
};

}  // namespace engine
