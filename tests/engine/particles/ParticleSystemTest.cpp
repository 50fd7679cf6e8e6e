/*
 * Runs the particle component inside a UI canvas, advancing the fixture frame by frame, and checks
 * its clock, its coordinate space, its reach over child emitters and what it draws. Frames last
 * 1/8 s and emitters give 8 births a second, so at normal speed a running emitter gains one
 * particle per frame and the counts can be exact.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "../ui/UIFixture.h"

namespace {

using engine::BlendMode;
using engine::DrawCommand;
using engine::FloatRange;
using engine::GameObject;
using engine::ParticleSettings;
using engine::ParticleSystem;
using engine::SimulationSpace;
using engine::Vector3;

// With lives of 10 s nothing dies during a test, so the live count equals the births. With no
// speed, a particle shifts only if its emitter carries it along.
ParticleSettings Embers(SimulationSpace space = SimulationSpace::Local) {
  ParticleSettings s;
  s.rateOverTime = 8.0f;  // one birth every 1/8 s: exact in binary
  s.duration = 1.0f;
  s.looping = true;
  s.startLifetime = FloatRange::Constant(10.0f);
  s.startSpeed = FloatRange::Constant(0.0f);
  s.space = space;
  s.blend = BlendMode::Additive;
  return s;
}

class ParticleSystemTest : public engine::uitest::UIFixture {};

TEST_F(ParticleSystemTest, RunsOnTheScaledClock) {
  GameObject* canvas = MakeCanvas("Canvas");
  auto* ps = MakeRect(canvas, "Embers", {0, 0}, {10, 10})->AddComponent<ParticleSystem>(Embers());
  h.Frames(8, 1.0 / 8);  // births at 0, 1/8, ... 1: the first step takes the birth at its start
  EXPECT_EQ(ps->particleCount(), 9u);
  h.time().SetTimeScale(0.0f);
  h.Frames(8, 1.0 / 8);
  EXPECT_EQ(ps->particleCount(), 9u);  // frozen with the battle
  EXPECT_NEAR(ps->simulation().particles()[0].age, 1.0f, 1e-5f);
  h.time().SetTimeScale(2.0f);
  // Four frames of 1/8 s at double speed make 1 s, so eight births are added to the nine.
  h.Frames(4, 1.0 / 8);  // one more scaled second
  EXPECT_EQ(ps->particleCount(), 17u);

  ParticleSettings real = Embers();
  real.useUnscaledTime = true;
  ps->SetSettings(real);
  // Clearing removes the particles but does not bring back the extra birth at time 0: four frames
  // give 4, not 5.
  ps->Clear();
  h.time().SetTimeScale(0.0f);
  h.Frames(4, 1.0 / 8);
  EXPECT_EQ(ps->particleCount(), 4u);  // real time ignores the freeze
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAndLocalOnesRideAlong) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* mover = MakeRect(canvas, "Mover", {0, 0}, {10, 10});
  auto* local = mover->AddComponent<ParticleSystem>(Embers(SimulationSpace::Local));
  // The trail hangs under the mover, so its emitter moves too; what differs is where its older
  // particles stay.
  auto* trail = MakeRect(mover, "Trail", {0, 0}, {10, 10})->AddComponent<ParticleSystem>(Embers(SimulationSpace::World));
  h.Frame(1.0 / 8);  // births at 0 and 1/8
  ASSERT_EQ(local->particleCount(), 2u);
  ASSERT_EQ(trail->particleCount(), 2u);
  const Vector3 start = mover->transform().position();
  mover->transform().SetPosition(start + Vector3{200.0f, 0.0f, 0.0f});
  h.Frame(1.0 / 8);
  EXPECT_NEAR(local->WorldPositionOf(local->simulation().particles()[0]).x, start.x + 200.0f, 1e-3f);
  EXPECT_NEAR(trail->WorldPositionOf(trail->simulation().particles()[0]).x, start.x, 1e-3f);
  // The trail's next particle was born at the emitter's new place.
  ASSERT_EQ(trail->particleCount(), 3u);
  // This birth falls at the very end of the frame, so it lies at the full 200 and not part of the
  // way there.
  EXPECT_NEAR(trail->WorldPositionOf(trail->simulation().particles()[2]).x, start.x + 200.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheEmittersBelowAndCopiesKeepTheirSettings) {
  GameObject* canvas = MakeCanvas("Canvas");
  ParticleSettings idle = Embers();
  idle.playOnAwake = false;
  GameObject* root = MakeRect(canvas, "Effect", {0, 0}, {10, 10});
  auto* parent = root->AddComponent<ParticleSystem>(idle);
  auto* child = MakeRect(root, "Sparks", {0, 0}, {10, 10})->AddComponent<ParticleSystem>(idle);
  h.Frame(1.0 / 8);
  EXPECT_FALSE(child->isPlaying());
  // Played and stopped through the parent alone; the child's state shows that the call travels
  // down the hierarchy.
  parent->Play();
  h.Frame(1.0 / 8);
  EXPECT_TRUE(child->isEmitting());
  // Playback begins with this frame, which takes the births at its start and at its end.
  EXPECT_EQ(child->particleCount(), 2u);
  parent->Stop();
  h.Frame(1.0 / 8);
  EXPECT_FALSE(child->isEmitting());
  EXPECT_EQ(child->particleCount(), 2u);  // live ones finish their lives

  GameObject* copy = GameObject::Instantiate(*root, canvas);
  h.Frame(1.0 / 8);
  auto* copied = copy->GetComponent<ParticleSystem>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->settings().rateOverTime, 8.0f);
  // The copy must not take hits either, or it would block what lies beneath it.
  EXPECT_FALSE(copied->raycastTarget());
}

TEST_F(ParticleSystemTest, DrawsOneBatchOfQuadsInItsBlendAndNeverTakesHits) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeImage(canvas, "Under", {0, 0}, {300, 300});
  auto* ps = MakeRect(canvas, "Embers", {0, 0}, {10, 10})->AddComponent<ParticleSystem>(Embers());
  h.Frames(3, 1.0 / 8);
  ASSERT_EQ(ps->particleCount(), 4u);
  const auto& list = renderer.displayList();
  // One command for the image and one for all the particles together.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].kind, DrawCommand::Kind::Triangles);
  EXPECT_EQ(list[1].blend, BlendMode::Additive);
  // Six vertices per particle: two triangles with no shared corners.
  EXPECT_EQ(list[1].vertices.size(), 4u * 6u);
  // The image under the particles still takes the tap.
  const auto hits = ui->RaycastAll({270.0f, 480.0f});
  // Must hold before front() is called, which is undefined on an empty list.
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject->name(), "Under");

  // A material reaches particles too: the enraged border wipes in.
  auto wipe = std::make_shared<engine::Material>("Wipe", engine::Material::Kind::Wipe);
  wipe->SetFloat("_Wipe", 1.0f);
  ps->SetMaterial(wipe);
  h.Frame(1.0 / 8);
  // The command left is the image; a particle batch with nothing visible is dropped from the list.
  EXPECT_EQ(renderer.displayList().size(), 1u);  // fully wiped out
}

}  // namespace
