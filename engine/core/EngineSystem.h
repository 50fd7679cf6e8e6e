#pragma once

#include <optional>

namespace engine {

class Engine;

// A frame-driven service plugged into the engine (input backend, tween runner, UI layout,
// renderer). The engine calls the hooks in its frame order, systems in the order they were added.
class EngineSystem {
public:
  virtual ~EngineSystem() = default;

  // Poll input and dispatch pointer events.
  virtual void OnInput(Engine&) {}
  // Advance tweens (after routines, before LateUpdate).
  virtual void OnTweens(Engine&) {}
  // Lay out canvases and rects (after LateUpdate).
  virtual void OnLayout(Engine&) {}
  // Draw the frame; headless systems may record or do nothing.
  virtual void OnRender(Engine&) {}

  // The earliest clock time (the IClock's seconds) at which this system has something timed to
  // finish (a tween end, a timer), or none. Lets a test clock jump straight to it.
  virtual std::optional<double> NextWakeTime(const Engine&) const { return std::nullopt; }
};

}  // namespace engine
