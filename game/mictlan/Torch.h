#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/routines/RoutineHandle.h"

namespace vestrel {

// The pawn's light: wide for the steps a torch gives, narrow otherwise. The radii are state a
// light view draws; widening and narrowing take _transitionTime of scaled time.
class Torch : public engine::Component {
public:
  static constexpr float DEFAULT_OUTER_RADIUS = 4.0f;
  static constexpr float TORCH_OUTER_RADIUS = 9.0f;
  static constexpr float DEFAULT_INNER_RADIUS = 1.0f;
  static constexpr float TORCH_INNER_RADIUS = 3.0f;
  static constexpr float TRANSITION_TIME = 1.0f;

  // The scene's start: lit at once (no sound, no widening) when steps are left.
  void InitializeForSteps(int stepsLeftWithTorch);
  // A torch was used: the sound, then the widening (again from the narrow light when already lit).
  void ActivateTorch();
  void DeactivateTorchIfActive();

  bool torchActive() const { return _torchActive; }
  float outerRadius() const { return _outerRadius; }
  float innerRadius() const { return _innerRadius; }

private:
  engine::Routine IE_Transition(bool widen);

  bool _torchActive = false;
  float _outerRadius = DEFAULT_OUTER_RADIUS;
  float _innerRadius = DEFAULT_INNER_RADIUS;
  engine::RoutineHandle _transition;
};

}  // namespace vestrel
