#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "support/EngineHarness.h"

namespace engine::uitest {

// A headless engine with scripted input and the UI on a 540 x 960 null renderer. Canvases without a scaler have a
// scale of 1, so canvas units are pixels and (0, 0) of a centred child is the screen centre
// (270, 480).
class UIFixture : public testing::Test {
protected:
  // Set up as the game does: input first, then the picture's start, then the UI.
  UIFixture() {
    h.engine.AddSystem(inputSystem);
    h.engine.AddSystem(renderSystem);
    ui = std::make_unique<UISystem>(h.engine, renderer, &input);
  }
  ~UIFixture() override {
    ui.reset();
    h.engine.RemoveSystem(renderSystem);
    h.engine.RemoveSystem(inputSystem);
  }

  GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = h.scene().CreateUIObject(name);
    go->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return go;
  }

  // A rect centred on its parent's centre, offset by position (canvas units).
  static GameObject* MakeRect(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject* go = parent->scene().CreateUIObject(name, parent);
    RectTransform* rt = go->rectTransform();
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
    return go;
  }

  static Image* MakeImage(GameObject* parent, const std::string& name, Vector2 position = {0.0f, 0.0f},
                          Vector2 size = {100.0f, 100.0f}) {
    return MakeRect(parent, name, position, size)->AddComponent<Image>();
  }

  static std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit.gameObject ? hit.gameObject->name() : "<none>");
    return names;
  }

  vestrel::test::EngineHarness h;
  NullRenderer renderer{Vector2{540.0f, 960.0f}};
  Input input;
  ScriptedInput script;
  InputSystem inputSystem{input, script};
  RenderSystem renderSystem{renderer};
  std::unique_ptr<UISystem> ui;
};

}  // namespace engine::uitest
