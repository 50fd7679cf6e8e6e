// One frame of a scrolling list of 500 rows (a picture, a label and a button each) on a
// 540 x 960 output with a headless renderer: pointer events, layout, clipping and drawing. Only the
// rows inside the view are drawn; the counters show how many were drawn and left out.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

constexpr int ROWS = 500;
constexpr float ROW_HEIGHT = 160.0f;
constexpr double FRAME = 1.0 / 60.0;

// The whole interface the benchmarks run on, built once per benchmark so that setup stays out of
// the timed loops. Members are destroyed in reverse order, so the clock, resources and engine
// outlive the systems declared after them.
struct ListScene {
  engine::TestClock clock;
  engine::Resources resources{"."};
  engine::Engine engine{clock, resources};
  engine::NullRenderer renderer{engine::Vector2{540.0f, 960.0f}};
  engine::Input input;
  engine::ScriptedInput script;
  engine::InputSystem inputSystem{input, script};
  engine::RenderSystem renderSystem{renderer};
  std::unique_ptr<engine::UISystem> ui;
  // Points at the component added to the view object; not owned here.
  engine::ScrollView* scroll = nullptr;

  ListScene() {
    engine::Log::Init(spdlog::level::warn);
    engine.AddSystem(inputSystem);
    engine.AddSystem(renderSystem);
    ui = std::make_unique<engine::UISystem>(engine, renderer, &input);
    engine::Scene& scene = engine.scenes().activeScene();
    engine::GameObject* canvas = scene.CreateUIObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The 540 x 960 output is half the reference in both directions, so width and height give the
    // same scale of 0.5.
    canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1080.0f, 1920.0f});
    engine::GameObject* view = scene.CreateUIObject("View", canvas);
    view->rectTransform()->SetSizeDelta({1000.0f, 1600.0f});
    view->AddComponent<engine::Image>();
    view->AddComponent<engine::RectMask>();
    engine::GameObject* content = scene.CreateUIObject("Content", view);
    engine::RectTransform* cr = content->rectTransform();
    // Anchored to the view's top edge over its full width with the pivot at the top, so position 0
    // shows the first row and the content extends downwards.
    cr->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    cr->SetPivot({0.5f, 1.0f});
    // 160 x 500 gives 80000 units of content for a view 1600 high, so only ten or eleven rows
    // reach into it at a time.
    cr->SetSizeDelta({0.0f, ROW_HEIGHT * ROWS});
    cr->SetAnchoredPosition({0.0f, 0.0f});
    for (int i = 0; i < ROWS; ++i) {
      engine::GameObject* row = scene.CreateUIObject("Row", content);
      engine::RectTransform* rr = row->rectTransform();
      rr->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
      rr->SetPivot({0.5f, 1.0f});
      // The width is relative to the stretched anchors, 20 less than the content; the height of
      // 150 leaves a gap of 10 before the next row.
      rr->SetSizeDelta({-20.0f, ROW_HEIGHT - 10.0f});
      // Rows are placed by hand from the top, y going down as negative: row 3 sits at -480.
      rr->SetAnchoredPosition({0.0f, -ROW_HEIGHT * static_cast<float>(i)});
      row->AddComponent<engine::Image>();
      row->AddComponent<engine::Button>();
      engine::GameObject* label = scene.CreateUIObject("Label", row);
      label->rectTransform()->Stretch();
      auto* text = label->AddComponent<engine::Text>();
      text->SetText("Row " + std::to_string(i) + " <b>reward</b>");
      // The label covers its whole row, so it is left out of raycasts to let the pointer reach the
      // button.
      text->SetRaycastTarget(false);
    }
    scroll = view->AddComponent<engine::ScrollView>();
    scroll->SetContent(cr);
    // One frame runs before the limits are fitted, so they are taken from a list that has already
    // been ticked.
    Step();
    scroll->FitLimitsToContent();
  }
  ~ListScene() {
    // The UI system refers to the engine, renderer and input, so it goes first; the other two
    // leave the engine before they are destroyed, which happens ahead of the engine itself.
    ui.reset();
    engine.RemoveSystem(renderSystem);
    engine.RemoveSystem(inputSystem);
  }
  void Step() {
    // The clock moves before the tick, so each frame sees 1/60 s pass.
    clock.Advance(FRAME);
    engine.Tick();
    renderer.EndFrame();
  }
};

// The list gliding after a flick: the content moves every frame, so every row's place changes.
void BM_ScrollViewFrame500Rows(benchmark::State& state) {
  ListScene list;
  float position = 0.0f;
  for (auto _ : state) {
    position += 37.0f;
    // Past the end the list jumps back to the top, so it keeps moving however many iterations run.
    if (position > list.scroll->motion().max()) position = 0.0f;
    list.scroll->SetScrollPosition(position);
    list.Step();
  }
  // Read after the loop, so the counters describe the last frame, not an average.
  state.counters["drawn"] = static_cast<double>(list.ui->drawnGraphicCount());
  state.counters["culled"] = static_cast<double>(list.ui->culledGraphicCount());
}
BENCHMARK(BM_ScrollViewFrame500Rows)->Unit(benchmark::kMicrosecond);

// The same list dragged by a held pointer: raycasts and drag events on top.
void BM_ScrollViewDragFrame500Rows(benchmark::State& state) {
  ListScene list;
  float y = 800.0f;
  // The press gets its own untimed frame and is never released, so every timed move belongs to one
  // drag.
  list.script.PointerDown({270.0f, y});
  list.Step();
  for (auto _ : state) {
    // The pointer goes from 800 to 200 in 200 steps of 3, then jumps back to 800 while still held.
    y = y > 200.0f ? y - 3.0f : 800.0f;
    list.script.MoveTo({270.0f, y});
    list.Step();
  }
  state.counters["drawn"] = static_cast<double>(list.ui->drawnGraphicCount());
}
BENCHMARK(BM_ScrollViewDragFrame500Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
