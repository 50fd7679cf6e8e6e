#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/particles/ParticleSettings.h"

namespace engine {

// The particles of one emitter as plain state, stepped by its owner. Every particle moves on a
// closed form of its age (birth point + velocity x age + gravity x age^2 / 2), and births fall at
// exact times of the emitter's clock, so one long step lands where many short ones do: a headless
// run that jumps the clock sees the same particles as one drawn frame by frame.
class ParticleSimulation {
public:
  struct Particle {
    Vector2 origin;          // birth point in the simulation's space
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float startSize = 1.0f;
    float startRotation = 0.0f;
    float angularVelocity = 0.0f;
    Color startColor;
  };

  explicit ParticleSimulation(ParticleSettings settings = {});

  const ParticleSettings& settings() const { return _settings; }
  // New settings apply to particles born from now on; the random sequence restarts from the seed.
  void SetSettings(ParticleSettings settings);

  // Starts emitting from the beginning of the cycle (after the start delay). Particles alive
  // stay. Playing while playing changes nothing.
  void Play();
  // Stops emitting; particles alive live out their lives.
  void Stop();
  // Removes every particle (emission goes on if playing).
  void Clear();

  // Playing: emitting, or particles still alive after a stop or the end of a cycle.
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _emitting; }
  // Seconds since Play, start delay included.
  double time() const { return _time; }

  // Advances dt seconds. emitter is the emitter's position at the end of the step, in the
  // simulation's space (world: its world position; local: the origin); births during the step
  // are placed along the way from where it was at the start.
  void Step(double dt, Vector2 emitter = {});

  const std::vector<Particle>& particles() const { return _particles; }
  std::size_t particleCount() const { return _particles.size(); }
  // How many were born since construction (skipped births not counted).
  std::size_t bornCount() const { return _born; }

  Vector2 PositionOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;
  float RotationOf(const Particle& p) const;  // degrees
  Color ColorOf(const Particle& p) const;
  // The cell of the texture sheet a particle shows now: top-left and bottom-right uv.
  std::pair<Vector2, Vector2> SheetCellOf(const Particle& p) const;

private:
  float Random01();
  float Pick(const FloatRange& range);
  void Emit(double birthTime, double stepEnd, Vector2 emitter);
  // Birth times in (from, to] of emission time (time since the start delay), or [0, to] for the
  // first step that reaches the start.
  void CollectBirths(double from, double to, bool first, std::vector<double>& out) const;

  ParticleSettings _settings;
  std::uint32_t _random = 1;
  std::vector<Particle> _particles;
  std::vector<double> _births;  // reused every step
  bool _playing = false;
  bool _emitting = false;
  double _time = 0.0;
  bool _started = false;  // the emission's start (after the delay) has been passed
  Vector2 _lastEmitter;
  bool _hasLastEmitter = false;
  std::size_t _born = 0;
};

}  // namespace engine
