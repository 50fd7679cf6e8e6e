// Costs of the battle's presentation pieces: stepping particle emitters, drawing a board of card
// pictures that stand still (kept meshes) or all move, and drawing pictures through materials.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// A looping emitter holding about 600 live particles.
void BM_ParticleStep(benchmark::State& state) {
  engine::ParticleSettings s;
  s.looping = true;
  // At 300 births a second and a mean life of 2 s, about 300 * 2 = 600 particles are alive. Even
  // if all lived the full 2.5 s there would be 750, so the cap of 1000 does not limit the count.
  s.rateOverTime = 300.0f;
  s.startLifetime = {1.5f, 2.5f};
  s.maxParticles = 1000;
  s.gravity = {0.0f, -200.0f};
  s.sizeOverLifetime = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  engine::ParticleSimulation sim(s);
  sim.Play();
  // 180 steps are 3 s of simulated time, longer than the longest life of 2.5 s, so births and
  // deaths already balance when timing starts. Without this the first passes would step a
  // half-filled emitter.
  for (int i = 0; i < 180; ++i) sim.Step(FRAME);
  for (auto _ : state) {
    sim.Step(FRAME);
    benchmark::DoNotOptimize(sim.particleCount());
  }
  state.counters["particles"] = static_cast<double>(sim.particleCount());
}
BENCHMARK(BM_ParticleStep);

// 120 card pictures of six images each, as two boards, hands and piles hold; arg 1 moves them all.
void BM_BoardFrame(benchmark::State& state) {
  engine::Log::Init(spdlog::level::warn);
  engine::TestClock clock;
  engine::Resources resources{"."};
  engine::Engine engine{clock, resources};
  engine::NullRenderer renderer;
  engine::RenderSystem render(renderer);
  engine.AddSystem(render);
  auto ui = std::make_unique<engine::UISystem>(engine, renderer);
  engine::Scene& scene = engine.scenes().activeScene();
  engine::GameObject* canvas = scene.CreateUIObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  std::vector<engine::GameObject*> cards;
  for (int i = 0; i < 120; ++i) {
    engine::GameObject* card = scene.CreateUIObject("Card", canvas);
    card->rectTransform()->SetSizeDelta({120.0f, 170.0f});
    // Twelve columns 40 apart and ten rows 90 apart; i / 12 is integer division on purpose. Card
    // 25 is column 1, row 2, at (-180, -220). The steps are smaller than the 120 x 170 card, so
    // neighbours overlap.
    card->rectTransform()->SetAnchoredPosition({static_cast<float>(i % 12) * 40.0f - 220.0f, static_cast<float>(i / 12) * 90.0f - 400.0f});
    for (int part = 0; part < 6; ++part) {
      engine::GameObject* image = scene.CreateUIObject("Part", card);
      image->rectTransform()->SetSizeDelta({100.0f - part * 10.0f, 60.0f});
      image->AddComponent<engine::Image>();
    }
    cards.push_back(card);
  }
  const bool moving = state.range(0) != 0;
  double t = 0.0;
  for (auto _ : state) {
    if (moving) {
      // Only this call differs between the two cases. The angle grows by 30 degrees a second, half
      // a degree a frame, so every card's transform gets a new value each frame after the first.
      for (engine::GameObject* card : cards) card->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(t * 30.0)});
    }
    // Time runs on in the still case too, so both cases tick the engine with the same frame
    // length.
    t += FRAME;
    clock.Set(t);
    engine.Tick();
    renderer.EndFrame();
  }
  // Read while the UISystem still exists, since the next line destroys it.
  state.counters["graphics"] = ui->drawnGraphicCount();
  ui.reset();
  // The engine is declared before the render system and so outlives it; removing the system here
  // keeps the engine from holding on to a destroyed object.
  engine.RemoveSystem(render);
}
BENCHMARK(BM_BoardFrame)->Arg(0)->Arg(1);

// One card-sized picture through each material kind.
void BM_MaterialDraw(benchmark::State& state) {
  engine::Log::Init(spdlog::level::warn);
  engine::NullRenderer renderer;
  engine::MaterialRenderer materials;
  // Sixteen bytes are 2 x 2 pixels of four bytes each; a change of size has to change the byte
  // count with it.
  auto texture = renderer.CreateTexture("art", 2, 2, std::vector<std::uint8_t>(16, 200));
  const std::vector<engine::Vertex> quad{engine::Vertex{{0, 0}, {0, 0}}, engine::Vertex{{200, 0}, {1, 0}},
                                         engine::Vertex{{200, 280}, {1, 1}}, engine::Vertex{{0, 280}, {0, 1}}};
  // Two triangles that share the diagonal from corner 0 to corner 2 make up the rectangle.
  const std::vector<int> indices{0, 1, 2, 0, 2, 3};
  const auto kind = static_cast<engine::Material::Kind>(state.range(0));
  engine::Material material("m", kind);
  material.SetFloat("_FullGlowDissolveFade", 0.5f);
  material.SetFloat("_Wipe", 0.5f);
  material.SetFloat("_DirectionalAlphaFadeFade", 0.5f);
  material.SetFloat("_DirectionalGlowFadeFade", 0.5f);
  double time = 0.0;
  for (auto _ : state) {
    renderer.BeginFrame(engine::Color::Black());
    materials.Draw(renderer, texture, quad, indices, engine::BlendMode::Alpha, &material, time);
    time += FRAME;
    benchmark::DoNotOptimize(renderer.displayList().size());
  }
  state.SetLabel(std::string(engine::Material::KindName(kind)));
}
// DenseRange includes both ends, so this makes seven runs, and each number is cast straight to a
// Material::Kind. The range has to follow the enum when kinds are added or removed.
BENCHMARK(BM_MaterialDraw)->DenseRange(0, 6);

}  // namespace

BENCHMARK_MAIN();
