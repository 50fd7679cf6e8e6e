// Costs of playing a skill's effect: without a window (the timing only, as headless battles play
// it), and with the window's effects root (the copy built: parts, particle emitters, marks), each
// from play to impact on the stepped clock, over the shipped templates.
//   build/release/bin/VFXPlayBench
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestClock.h"
#include "engine/ui/Canvas.h"
#include "game/battle/view/IDamageable.h"
#include "game/battle/view/VFXAnimator.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/vfx/ImpactParticle.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;
const char* const TEMPLATES[] = {"RangedAttack", "FrostTrap", "Healing", "MagmaEruption"};

// arg 0: the template (RangedAttack, FrostTrap, Healing, MagmaEruption); arg 1: with the effects root.
void BM_PlayToImpact(benchmark::State& state) {
  engine::Log::Init(spdlog::level::err);
  engine::TestClock clock;
  engine::Resources resources{VESTREL_ASSETS_DIR};
  engine::Engine engine{clock, resources};
  engine::Scene& scene = engine.scenes().activeScene();
  engine::GameObject* canvas = scene.CreateUIObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* animator = scene.CreateGameObject("Effects")->AddComponent<vestrel::VFXAnimator>();
  engine::GameObject* root = scene.CreateUIObject("Effects Root", canvas);
  const bool drawn = state.range(1) != 0;
  if (drawn) animator->SetEffectsRoot(root);
  std::vector<vestrel::IDamageable*> targets;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* card = scene.CreateUIObject("Card", canvas);
    card->transform().SetPosition({static_cast<float>(i - 1) * 300.0f, 470.0f, 0.0f});
    targets.push_back(card->AddComponent<vestrel::VestrelCard>());
  }
  engine::GameObject* source = scene.CreateUIObject("Source", canvas);
  source->transform().SetPosition({0.0f, -80.0f, 0.0f});
  const std::string name = TEMPLATES[state.range(0)];
  double t = 0.0;
  long frames = 0;
  for (auto _ : state) {
    bool landed = false;
    animator->PlayTemplate(name, source, targets, nullptr, [&landed](const auto&) { landed = true; });
    while (!landed) {
      t += FRAME;
      clock.Set(t);
      engine.Tick();
      ++frames;
    }
    // Kept copies and long-lived ones go, so every play starts from the same scene.
    state.PauseTiming();
    for (const auto& child : root->children()) engine::GameObject::Destroy(child.get());
    t += FRAME;
    clock.Set(t);
    engine.Tick();
    state.ResumeTiming();
  }
  state.counters["frames_per_play"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.SetLabel(name + (drawn ? " drawn" : " headless"));
}
BENCHMARK(BM_PlayToImpact)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
