#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/particles/ColorGradient.h"
#include "engine/render/BlendMode.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

// A value picked at random between two bounds for each particle (equal bounds: a constant).
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  static FloatRange Constant(float v) { return {v, v}; }
};

// A number of particles let out at once, at a time of the emitter's cycle, repeated cycles times
// interval seconds apart.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
  int cycles = 1;
  float interval = 0.0f;
};

// Where particles are born around the emitter and which way they start.
enum class EmitterShape {
  Circle,  // anywhere in a disc of radius (0: a point), flying along direction +- spread / 2
  Ring,    // on the circle of radius, flying outward
  Box,     // anywhere in a box of boxSize, flying along direction +- spread / 2
};

// Local: particles move with the emitter (a glow riding on a card). World: born at the emitter
// and then left behind where they were born (a trail behind a projectile).
enum class SimulationSpace { Local, World };

// Everything an emitter is set up with. Distances are the units of the emitter's space (canvas
// units in a canvas), times seconds of the emitter's clock (scaled game time unless
// useUnscaledTime), angles degrees with 90 pointing up.
struct ParticleSettings {
  float duration = 1.0f;         // one cycle of emission
  bool looping = false;          // cycles repeat until stopped
  float startDelay = 0.0f;       // before the first emission, after Play
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  int maxParticles = 200;        // births beyond this many alive are skipped

  float rateOverTime = 10.0f;    // particles a second while emitting
  std::vector<ParticleBurst> bursts;

  FloatRange startLifetime{1.0f, 1.0f};
  FloatRange startSpeed{100.0f, 100.0f};
  FloatRange startSize{20.0f, 20.0f};
  FloatRange startRotation{0.0f, 0.0f};
  FloatRange angularVelocity{0.0f, 0.0f};  // degrees a second
  Color startColorA = Color::White();      // each particle picks between the two
  Color startColorB = Color::White();
  Vector2 gravity{0.0f, 0.0f};              // acceleration, units / s^2 (y up)

  EmitterShape shape = EmitterShape::Circle;
  float radius = 0.0f;
  Vector2 boxSize{0.0f, 0.0f};
  float direction = 90.0f;
  float spread = 360.0f;

  // Multiply the start size and colour over a particle's life (0 born, 1 dying); none: unchanged.
  std::optional<AnimationCurve> sizeOverLifetime;
  std::optional<ColorGradient> colorOverLifetime;

  SimulationSpace space = SimulationSpace::Local;
  BlendMode blend = BlendMode::Alpha;
  std::string texturePath;       // a picture by asset path; empty: plain coloured squares
  // A sheet of frames (columns x rows, read left to right, top to bottom) played over each
  // particle's life sheetCycles times; frames 0 takes every cell of the sheet.
  int sheetColumns = 1;
  int sheetRows = 1;
  int sheetFrames = 0;
  float sheetCycles = 1.0f;
  unsigned seed = 1;             // the same seed gives the same particles

  // From an effect asset: the fields above by name ("rateOverTime": 20), ranges as a number or
  // [min, max], colours as "#RRGGBB[AA]" (startColor: one or [a, b]), vectors as [x, y],
  // "bursts": [{"time", "count", "cycles", "interval"}], "sizeOverLifetime": a curve,
  // "colorOverLifetime": [{"time", "color"}], "shape": "Circle" | "Ring" | "Box", "space":
  // "Local" | "World", "blend": "Alpha" | "Additive" | "Multiply" | "Opaque", "texture": a
  // picture path, "sheet": {"columns", "rows", "frames", "cycles"}. Left-out fields keep their
  // defaults; anything unknown or of the wrong type is logged (naming what) and gives none.
  static std::optional<ParticleSettings> FromJson(const nlohmann::json& json);
};

}  // namespace engine
