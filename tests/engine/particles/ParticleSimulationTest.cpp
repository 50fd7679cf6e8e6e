/*
 * Drives particle simulations by hand and compares births, ages, positions and looks with values
 * worked out from the settings. Time comes in through Step, so no real clock is involved, and a
 * simulation has to be started with Play first. Several tests cover the same span in different
 * numbers of steps, because the outcome must depend on the time elapsed and not on the frame rate.
 * The last test covers how settings are read from JSON.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/LogCapture.h"
#include "engine/particles/ParticleSimulation.h"

namespace {

using engine::AnimationCurve;
using engine::Color;
using engine::ColorGradient;
using engine::FloatRange;
using engine::ParticleBurst;
using engine::ParticleSettings;
using engine::ParticleSimulation;
using engine::Vector2;

// Lifetime, speed and size are ranges, so two simulations can be compared particle by particle
// only because both use the same seed. The shortest life, 4 s, outlasts the first 1.5 s of the
// tests that use these settings.
ParticleSettings Spray() {
  ParticleSettings s;
  s.rateOverTime = 10.0f;
  s.duration = 1.0f;
  s.startLifetime = {4.0f, 6.0f};
  s.startSpeed = {40.0f, 80.0f};
  s.startSize = {5.0f, 15.0f};
  s.spread = 60.0f;
  s.gravity = {0.0f, -30.0f};
  s.seed = 7;
  return s;
}

// Splits the span into equal steps with the emitter held at one place, so changing the step count
// changes nothing but the frame rate.
void Advance(ParticleSimulation& sim, double seconds, int steps, Vector2 emitter = {}) {
  for (int i = 0; i < steps; ++i) sim.Step(seconds / steps, emitter);
}

TEST(ParticleSimulationTest, RateEmitsAtExactTimesAndOneLongStepMatchesManyShortOnes) {
  ParticleSimulation fine(Spray());
  ParticleSimulation coarse(Spray());
  fine.Play();
  coarse.Play();
  Advance(fine, 1.5, 90);
  Advance(coarse, 1.5, 1);
  // Births at 0, 0.1, ... 0.9: the cycle of 1 s without looping makes ten.
  ASSERT_EQ(fine.particleCount(), 10u);
  ASSERT_EQ(coarse.particleCount(), 10u);
  // Particles are kept in order of birth, so index i was born at 0.1 * i: the last one, i = 9, is
  // 0.6 s old at 1.5 s.
  for (std::size_t i = 0; i < 10; ++i) {
    const auto& a = fine.particles()[i];
    const auto& b = coarse.particles()[i];
    EXPECT_NEAR(a.age, 1.5f - 0.1f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(a.age, b.age, 1e-4f);
    EXPECT_NEAR(fine.PositionOf(a).x, coarse.PositionOf(b).x, 1e-2f);
    EXPECT_NEAR(fine.PositionOf(a).y, coarse.PositionOf(b).y, 1e-2f);
    EXPECT_EQ(a.lifetime, b.lifetime);
  }
  EXPECT_FALSE(fine.isEmitting());
  EXPECT_TRUE(fine.isPlaying());  // the live ones finish
  // The last birth is at 0.9 s and the longest life is 6 s, so by 7.5 s nothing can be left.
  Advance(fine, 6.0, 6);
  EXPECT_EQ(fine.particleCount(), 0u);
  EXPECT_FALSE(fine.isPlaying());
}

TEST(ParticleSimulationTest, BurstsFireAtTheirTimesAndRepeatEachCycleWhenLooping) {
  ParticleSettings s;
  s.rateOverTime = 0.0f;
  s.duration = 1.0f;
  s.startLifetime = FloatRange::Constant(10.0f);
  // Seven particles at 0.5 s, fired three times 0.1 s apart: 0.5, 0.6 and 0.7, which makes 21 per
  // cycle.
  s.bursts = {ParticleBurst{0.5f, 7, 3, 0.1f}};
  struct Case {
    bool looping;
    double at;
    std::size_t born;
  };
  // Looping at 1.55 s has one full cycle of 21 plus the first shot of the second at 1.5 s, 28 in
  // all. At 2.95 s three cycles are complete: 63.
  for (const Case c : {Case{false, 0.45, 0}, Case{false, 0.5, 7}, Case{false, 0.65, 14}, Case{false, 3.0, 21},
                       Case{true, 1.55, 28}, Case{true, 2.95, 63}}) {
    // With 37 steps the shots fall inside steps and not neatly on their ends; a single step has to
    // find them all at once.
    for (int steps : {1, 37}) {
      s.looping = c.looping;
      ParticleSimulation sim(s);
      sim.Play();
      Advance(sim, c.at, steps);
      EXPECT_EQ(sim.bornCount(), c.born) << "looping " << c.looping << " at " << c.at << " in " << steps;
    }
  }
}

TEST(ParticleSimulationTest, ParticlesFollowGravityAndTheirSizeAndColourOverLife) {
  ParticleSettings s;
  s.rateOverTime = 0.0f;
  s.bursts = {ParticleBurst{0.0f, 1, 1, 0.0f}};
  s.startLifetime = FloatRange::Constant(2.0f);
  s.startSpeed = FloatRange::Constant(50.0f);
  s.startSize = FloatRange::Constant(20.0f);
  s.angularVelocity = FloatRange::Constant(90.0f);
  s.spread = 0.0f;  // straight up
  s.gravity = {0.0f, -100.0f};
  s.startColorA = s.startColorB = Color{1.0f, 0.5f, 0.0f, 1.0f};
  s.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  s.colorOverLifetime = ColorGradient::Between(Color::White(), Color{1.0f, 1.0f, 1.0f, 0.0f});
  ParticleSimulation sim(s);
  sim.Play();
  // This is the first step, so the birth at time 0 takes the emitter position given here, x = 10,
  // and with no spread it keeps that x.
  sim.Step(1.0, Vector2{10.0f, 0.0f});
  ASSERT_EQ(sim.particleCount(), 1u);
  const auto& p = sim.particles()[0];
  EXPECT_NEAR(sim.PositionOf(p).x, 10.0f, 1e-3f);
  EXPECT_NEAR(sim.PositionOf(p).y, 50.0f - 50.0f, 1e-3f);  // 50 t - 100 t^2 / 2 at t = 1
  // At age 1 of a 2 s life both curves are half way: size 20 * 0.5 = 10 and alpha 0.5. The
  // rotation follows age in seconds, 90 * 1.
  EXPECT_NEAR(sim.SizeOf(p), 10.0f, 1e-3f);
  EXPECT_NEAR(sim.RotationOf(p), 90.0f, 1e-3f);
  EXPECT_TRUE(Color::Approximately(sim.ColorOf(p), Color{1.0f, 0.5f, 0.0f, 0.5f}));
}

TEST(ParticleSimulationTest, SheetFramesPlayOverEachParticlesLife) {
  ParticleSettings s;
  s.rateOverTime = 0.0f;
  s.bursts = {ParticleBurst{0.0f, 1, 1, 0.0f}};
  s.startLifetime = FloatRange::Constant(1.0f);
  s.sheetColumns = 4;
  s.sheetRows = 2;
  s.sheetFrames = 6;  // the last two cells unused
  struct Case {
    double age;
    Vector2 topLeft;
  };
  // The frame is the whole part of age * 6 for a life of 1 s, counted along the rows. Age 0.7
  // gives 4.2, so frame 4: first column, second row, at (0, 0.5).
  for (const Case c : {Case{0.0, {0.0f, 0.0f}}, Case{0.2, {0.25f, 0.0f}}, Case{0.55, {0.75f, 0.0f}}, Case{0.7, {0.0f, 0.5f}},
                       Case{0.99, {0.25f, 0.5f}}}) {
    ParticleSimulation sim(s);
    sim.Play();
    sim.Step(c.age);
    ASSERT_EQ(sim.particleCount(), 1u) << c.age;
    const auto [uv0, uv1] = sim.SheetCellOf(sim.particles()[0]);
    EXPECT_NEAR(uv0.x, c.topLeft.x, 1e-6f) << c.age;
    EXPECT_NEAR(uv0.y, c.topLeft.y, 1e-6f) << c.age;
    EXPECT_NEAR(uv1.x - uv0.x, 0.25f, 1e-6f);
    EXPECT_NEAR(uv1.y - uv0.y, 0.5f, 1e-6f);
  }
  ParticleSettings plain;
  ParticleSimulation sim(plain);
  sim.Play();
  sim.Step(0.5);
  ASSERT_FALSE(sim.particles().empty());
  EXPECT_EQ(sim.SheetCellOf(sim.particles()[0]).second, (Vector2{1.0f, 1.0f}));  // the whole picture
}

TEST(ParticleSimulationTest, StopClearDelayAndTheCapBehave) {
  ParticleSettings s = Spray();
  s.looping = true;
  s.startDelay = 0.5f;
  // The cap is what limits the count later on: with lives of 10 s nothing dies to make room, and
  // 35 births would be due by 3.95 s.
  s.maxParticles = 12;
  s.startLifetime = FloatRange::Constant(10.0f);
  ParticleSimulation sim(s);
  sim.Play();
  Advance(sim, 0.45, 9);
  EXPECT_EQ(sim.particleCount(), 0u);  // still in the start delay
  Advance(sim, 0.5, 10);
  EXPECT_EQ(sim.particleCount(), 5u);  // births at 0.5 + 0, 0.1, ... 0.4
  Advance(sim, 3.0, 30);
  EXPECT_EQ(sim.particleCount(), 12u);  // held at the cap
  sim.Stop();
  Advance(sim, 1.0, 10);
  EXPECT_EQ(sim.particleCount(), 12u);  // none born, none old enough to die yet
  // Stop ends the births, but the simulation counts as playing while particles are alive.
  EXPECT_TRUE(sim.isPlaying());
  sim.Clear();
  EXPECT_EQ(sim.particleCount(), 0u);
  // Once cleared there is nothing left to finish, so this short step brings playback to its end.
  sim.Step(0.01);
  EXPECT_FALSE(sim.isPlaying());
}

TEST(ParticleSimulationTest, AJumpOfTheClockLeavesWhatALongRunWould) {
  ParticleSettings s;
  s.looping = true;
  s.rateOverTime = 8.0f;
  s.startLifetime = FloatRange::Constant(1.0f);
  s.bursts = {ParticleBurst{0.25f, 3, 1, 0.0f}};
  s.duration = 2.0f;
  ParticleSimulation jumped(s);
  ParticleSimulation stepped(s);
  jumped.Play();
  stepped.Play();
  jumped.Step(600.125);  // ten minutes in one frame
  // 4801 steps of exactly 1/8 s, a fraction that binary floating point holds without error, so the
  // births land on the same instants in both runs.
  Advance(stepped, 600.125, 4801);
  EXPECT_EQ(jumped.particleCount(), stepped.particleCount());
  // Births at 599.25, 599.375, ... 600.125 are alive. The one at 599.125 has just reached its full
  // life of 1 s and is gone.
  EXPECT_EQ(jumped.particleCount(), 8u);  // one life's worth of births; the last burst was at 598.25
  for (const auto& p : jumped.particles()) EXPECT_LT(p.age, 1.0f);
}

TEST(ParticleSimulationTest, BirthsDuringAStepAreSpreadAlongTheEmittersPath) {
  ParticleSettings s;
  s.rateOverTime = 10.0f;
  s.duration = 1.0f;
  s.startSpeed = FloatRange::Constant(0.0f);
  s.startLifetime = FloatRange::Constant(5.0f);
  ParticleSimulation sim(s);
  sim.Play();
  sim.Step(0.0, Vector2{0.0f, 0.0f});  // the emitter starts at the origin; the birth at 0 is here
  // The emitter moves 100 units in 1 s, so the birth at 0.1 * i belongs at x = 10 * i. With no
  // speed the particles stay where they were born.
  sim.Step(1.0, Vector2{100.0f, 0.0f});
  ASSERT_EQ(sim.particleCount(), 10u);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_NEAR(sim.PositionOf(sim.particles()[i]).x, 10.0f * static_cast<float>(i), 1e-3f);
}

}  // namespace

namespace {

TEST(ParticleSettingsTest, ReadFromAnEffectAssetWithDefaultsForWhatIsLeftOut) {
  const auto s = ParticleSettings::FromJson(nlohmann::json::parse(R"({
    "duration": 2, "looping": true, "rateOverTime": 0, "bursts": [{"time": 0.1, "count": 12}],
    "startLifetime": [0.5, 0.8], "startSpeed": 300, "startColor": ["#FF0000", "#FFFF00"],
    "gravity": [0, -50], "shape": "Ring", "radius": 20, "space": "World", "blend": "Additive",
    "texture": "Pictures/Effects/Spark", "sheet": {"columns": 2, "rows": 2},
    "sizeOverLifetime": [{"time": 0, "value": 1}, {"time": 1, "value": 0}],
    "colorOverLifetime": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#FFFFFF00"}], "seed": 9})"));
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->looping);
  EXPECT_EQ(s->bursts.size(), 1u);
  EXPECT_EQ(s->bursts[0].count, 12);
  EXPECT_EQ(s->bursts[0].cycles, 1);  // left out: the default
  EXPECT_FLOAT_EQ(s->startLifetime.max, 0.8f);
  // A plain number stands for a range, where startLifetime above gives a pair.
  EXPECT_FLOAT_EQ(s->startSpeed.min, 300.0f);
  EXPECT_EQ(s->startColorB, (Color{1.0f, 1.0f, 0.0f, 1.0f}));
  EXPECT_EQ(s->shape, engine::EmitterShape::Ring);
  EXPECT_EQ(s->space, engine::SimulationSpace::World);
  EXPECT_EQ(s->blend, engine::BlendMode::Additive);
  EXPECT_EQ(s->texturePath, "Pictures/Effects/Spark");
  EXPECT_EQ(s->sheetRows, 2);
  ASSERT_TRUE(s->sizeOverLifetime && s->colorOverLifetime);
  EXPECT_FLOAT_EQ(s->colorOverLifetime->Evaluate(0.5f).a, 0.5f);
  EXPECT_EQ(s->seed, 9u);
  // A key that is left out keeps the value of a default-constructed ParticleSettings.
  EXPECT_FLOAT_EQ(s->startSize.min, ParticleSettings{}.startSize.min);

  // Unknown keys such as "rate" and "amount" are refused just like wrong types, pairs of the wrong
  // length, a fractional column count and a negative seed.
  for (const char* bad : {R"([])", R"({"rate": 5})", R"({"duration": "long"})", R"({"looping": 1})",
                          R"({"startSize": [1]})", R"({"startColor": "red"})", R"({"shape": "Cone"})",
                          R"({"bursts": [{"time": 0, "amount": 3}]})", R"({"bursts": {"time": 0}})",
                          R"({"sizeOverLifetime": 3})", R"({"colorOverLifetime": [{"time": 0}]})",
                          R"({"sheet": {"columns": 2.5}})", R"({"seed": -1})", R"({"gravity": [0]})"}) {
    // A fresh capture per case, so an error logged for an earlier text cannot pass for this one.
    engine::LogCapture capture;
    EXPECT_FALSE(ParticleSettings::FromJson(nlohmann::json::parse(bad))) << bad;
    EXPECT_TRUE(capture.Contains("ParticleSettings", spdlog::level::err)) << bad;
  }
}

}  // namespace
