/*
 * Runs one emitter's particles as plain data, with no drawing. Play sets the clock back to zero;
 * Step then ages the living particles, removes the expired ones, asks CollectBirths for the birth
 * times inside the step and hands them to Emit in time order. Emit draws a particle's start values
 * from one random generator seeded by SetSettings, so the order of births and draws decides how
 * particles turn out. After birth only the age changes: position, size, rotation, colour and sheet
 * cell are worked out on request from the age and the current settings.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double EPSILON = 1e-9;  // births that land on a step's end belong to that step

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

}  // namespace

ParticleSimulation::ParticleSimulation(ParticleSettings settings) { SetSettings(std::move(settings)); }

void ParticleSimulation::SetSettings(ParticleSettings settings) {
  _settings = std::move(settings);
  _settings.maxParticles = std::max(0, _settings.maxParticles);
  // Written as !(x > 0) so that NaN, which fails the comparison, becomes 0 along with negative
  // values.
  if (!(_settings.duration > 0.0f)) _settings.duration = 0.0f;
  if (!(_settings.rateOverTime > 0.0f)) _settings.rateOverTime = 0.0f;
  if (!(_settings.startDelay > 0.0f)) _settings.startDelay = 0.0f;
  // Xorshift turns 0 into 0 for good, so a zero seed is swapped for a fixed non-zero one.
  _random = _settings.seed != 0 ? _settings.seed : 0x9e3779b9u;
  _settings.sheetColumns = std::max(1, _settings.sheetColumns);
  _settings.sheetRows = std::max(1, _settings.sheetRows);
  const int cells = _settings.sheetColumns * _settings.sheetRows;
  // On a 4 x 2 sheet, 0 or 9 frames become 8, while 6 leaves the last two cells unused.
  if (_settings.sheetFrames <= 0 || _settings.sheetFrames > cells) _settings.sheetFrames = cells;
  if (!(_settings.sheetCycles > 0.0f)) _settings.sheetCycles = 1.0f;
}

void ParticleSimulation::Play() {
  // Tests _emitting rather than _playing, so a stopped emitter with particles still alive can
  // start again. The random sequence is not rewound here.
  if (_emitting) return;
  _playing = true;
  _emitting = true;
  _time = 0.0;
  _started = false;
  // Forgets the old position, so the first step does not spread births along a path from where the
  // emitter last ran.
  _hasLastEmitter = false;
}

void ParticleSimulation::Stop() { _emitting = false; }

void ParticleSimulation::Clear() { _particles.clear(); }

float ParticleSimulation::Random01() {
  // xorshift32: the same sequence on every machine and standard library.
  _random ^= _random << 13;
  _random ^= _random >> 17;
  _random ^= _random << 5;
  // The top 24 bits fit a float exactly, so the result stays in [0, 1) and cannot round up to 1.
  return static_cast<float>(_random >> 8) / static_cast<float>(1u << 24);
}

float ParticleSimulation::Pick(const FloatRange& range) {
  // A constant range uses up no random number, so giving it two different bounds shifts the values
  // later picks receive.
  if (range.min == range.max) return range.min;
  return range.min + (range.max - range.min) * Random01();
}

void ParticleSimulation::CollectBirths(double from, double to, bool first, std::vector<double>& out) const {
  out.clear();
  const ParticleSettings& s = _settings;
  const double duration = s.duration;
  // A birth at a step's very end belongs to that step, not the next one.
  auto inWindow = [&](double at) { return at <= to + EPSILON && (first ? at >= -EPSILON : at > from + EPSILON); };
  // Without looping, only the first cycle emits.
  auto inCycle = [&](double at) { return s.looping || at < duration - EPSILON; };
  if (s.rateOverTime > 0.0f) {
    const double period = 1.0 / s.rateOverTime;
    // Births sit at whole multiples of the period, so they don't depend on step size. At 10 a
    // second, a step from 0.25 to 0.5 gives k = 3 to 5: births at 0.3, 0.4 and 0.5.
    const auto kStart = first ? 0LL : static_cast<long long>(std::floor((from + EPSILON) / period)) + 1;
    const auto kEnd = static_cast<long long>(std::floor((to + EPSILON) / period));
    for (long long k = std::max(0LL, kStart); k <= kEnd; ++k) {
      const double at = static_cast<double>(k) * period;
      if (!inCycle(at)) break;
      if (inWindow(at)) out.push_back(at);
    }
  }
  for (const ParticleBurst& burst : s.bursts) {
    const int repeats = std::max(1, burst.cycles);
    long long firstCycle = 0;
    long long lastCycle = 0;
    // Only cycles the step touches are tried. With a duration of 2, a step from 3.9 to 4.1 tries
    // cycles 1 and 2; a burst at time 0 gives 2 and 4, and inWindow keeps only 4.
    if (s.looping && duration > 0.0) {
      firstCycle = std::max(0LL, static_cast<long long>(std::floor(from / duration)));
      lastCycle = static_cast<long long>(std::floor(to / duration));
    }
    for (long long c = firstCycle; c <= lastCycle; ++c) {
      for (int i = 0; i < repeats; ++i) {
        const double inCycleTime = burst.time + i * static_cast<double>(std::max(0.0f, burst.interval));
        // A burst set past the end of the cycle never comes (with a cycle of 0, only at 0).
        if (inCycleTime > duration + EPSILON || (s.looping && inCycleTime >= duration - EPSILON && duration > 0.0)) continue;
        const double at = static_cast<double>(c) * duration + inCycleTime;
        if (!inWindow(at)) continue;
        for (int n = 0; n < std::max(0, burst.count); ++n) out.push_back(at);
      }
    }
  }
  // Rate births and bursts were gathered separately; time order makes Emit draw random numbers and
  // fill the places under maxParticles earliest first.
  std::stable_sort(out.begin(), out.end());
}

void ParticleSimulation::Emit(double birthTime, double stepEnd, Vector2 emitter) {
  if (static_cast<int>(_particles.size()) >= _settings.maxParticles) return;
  const ParticleSettings& s = _settings;
  Particle p;
  // The lower limit keeps the later divisions by lifetime away from zero.
  p.lifetime = std::max(1e-3f, Pick(s.startLifetime));
  p.age = static_cast<float>(stepEnd - birthTime);
  const float speed = Pick(s.startSpeed);
  p.startSize = std::max(0.0f, Pick(s.startSize));
  p.startRotation = Pick(s.startRotation);
  p.angularVelocity = Pick(s.angularVelocity);
  p.startColor = Color::LerpUnclamped(s.startColorA, s.startColorB, Random01());
  Vector2 offset;
  // Direction 90 with spread 60 gives headings from 60 to 120 degrees. The number is drawn for a
  // Ring too, although its heading is replaced below.
  float heading = Radians(s.direction + (Random01() - 0.5f) * s.spread);
  switch (s.shape) {
    case EmitterShape::Circle: {
      const float a = Random01() * 2.0f * std::numbers::pi_v<float>;
      // The square root spreads births evenly by area: a draw of 0.25 gives half the radius, and
      // that inner disc holds a quarter of the area.
      const float r = s.radius * std::sqrt(Random01());
      offset = Vector2{std::cos(a) * r, std::sin(a) * r};
      break;
    }
    case EmitterShape::Ring: {
      const float a = Random01() * 2.0f * std::numbers::pi_v<float>;
      offset = Vector2{std::cos(a) * s.radius, std::sin(a) * s.radius};
      heading = a;
      break;
    }
    case EmitterShape::Box:
      offset = Vector2{(Random01() - 0.5f) * s.boxSize.x, (Random01() - 0.5f) * s.boxSize.y};
      break;
  }
  p.origin = emitter + offset;
  p.velocity = Vector2{std::cos(heading), std::sin(heading)} * speed;
  // Tested after the draws, so a particle that has already expired still moves the random sequence
  // on.
  if (p.age >= p.lifetime) return;  // born and gone within one long step
  _particles.push_back(p);
  ++_born;
}

void ParticleSimulation::Step(double dt, Vector2 emitter) {
  if (!(dt > 0.0)) dt = 0.0;
  const Vector2 start = _hasLastEmitter ? _lastEmitter : emitter;
  _lastEmitter = emitter;
  _hasLastEmitter = true;

  // Age what is alive, then add the births of the step already aged to its end.
  for (Particle& p : _particles) p.age += static_cast<float>(dt);
  // Expired particles go before births are added, which frees their places under maxParticles.
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (_emitting) {
    const double delay = _settings.startDelay;
    const double from = _time - delay;
    const double to = _time + dt - delay;
    if (to >= 0.0) {
      // Births older than the longest life are gone by the step's end: after a long jump of the
      // clock only the last lifetime's worth is made, so the work stays bounded.
      const double longest = std::max(_settings.startLifetime.min, _settings.startLifetime.max);
      double earliest = from;
      bool first = !_started;
      // With a longest life of 1, a first step from 0 to 10 collects only (9, 10]. The birth at
      // exactly 0 is then out of range, so first is dropped.
      if (to - from > longest) {
        earliest = std::max(from, to - longest);
        if (earliest > 0.0) first = false;
      }
      CollectBirths(earliest, to, first, _births);
      _started = true;
      for (double at : _births) {
        const double t = dt > 0.0 ? std::clamp((at - from) / dt, 0.0, 1.0) : 1.0;  // where the emitter was then
        Emit(at, to, start + (emitter - start) * static_cast<float>(t));
      }
    }
    // Checked after the births, so the step that crosses the end of the cycle still emits its
    // share.
    if (!_settings.looping && to >= _settings.duration) _emitting = false;
  }
  _time += dt;
  if (!_emitting && _particles.empty()) _playing = false;
}

Vector2 ParticleSimulation::PositionOf(const Particle& p) const {
  return p.origin + p.velocity * p.age + _settings.gravity * (0.5f * p.age * p.age);
}

float ParticleSimulation::SizeOf(const Particle& p) const {
  if (!_settings.sizeOverLifetime) return p.startSize;
  return p.startSize * std::max(0.0f, _settings.sizeOverLifetime->Evaluate(p.age / p.lifetime));
}

float ParticleSimulation::RotationOf(const Particle& p) const { return p.startRotation + p.angularVelocity * p.age; }

Color ParticleSimulation::ColorOf(const Particle& p) const {
  if (!_settings.colorOverLifetime) return p.startColor;
  return p.startColor * _settings.colorOverLifetime->Evaluate(p.age / p.lifetime);
}

std::pair<Vector2, Vector2> ParticleSimulation::SheetCellOf(const Particle& p) const {
  const ParticleSettings& s = _settings;
  if (s.sheetFrames <= 1) return {Vector2{0.0f, 0.0f}, Vector2{1.0f, 1.0f}};
  // Kept just below 1 so that the end of life shows the last frame instead of wrapping round to
  // frame 0.
  const float life = std::clamp(p.age / p.lifetime, 0.0f, 0.999999f);
  // On a 4 x 2 sheet of 8 frames played once, life 0.7 gives 5.6, so frame 5: column 1, row 1, uv
  // (0.25, 0.5) to (0.5, 1).
  const int frame = static_cast<int>(std::floor(life * s.sheetCycles * static_cast<float>(s.sheetFrames))) % s.sheetFrames;
  const float w = 1.0f / static_cast<float>(s.sheetColumns);
  const float h = 1.0f / static_cast<float>(s.sheetRows);
  const Vector2 topLeft{static_cast<float>(frame % s.sheetColumns) * w, static_cast<float>(frame / s.sheetColumns) * h};
  return {topLeft, topLeft + Vector2{w, h}};
}

}  // namespace engine
