#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "support/EngineHarness.h"

namespace engine::tweentest {

// A headless engine and its tween runner. Long single frames in these tests are meant as they
// are, not cut to the scaled-delta cap.
class TweenFixture : public ::testing::Test {
protected:
  static constexpr float EPS = 1e-4f;

  TweenFixture() { h.time().maximumDeltaTime = 1000.0; }

  static float X(const GameObject* o) { return o->transform().localPosition().x; }
  // Linear, so mid values are easy to read off.
  Tween MoveX(GameObject* o, float to, double duration) {
    return tweens.Move(o->transform(), {to, 0, 0}, duration).SetEase(Ease::Linear);
  }

  vestrel::test::EngineHarness h;
  Tweens& tweens = Tweens::For(h.engine);
};

}  // namespace engine::tweentest
