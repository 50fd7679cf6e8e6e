/*
 * Checks two static helpers of Utilities, one that finds a rect's centre and one that copies a
 * transform's values. Both tests put the object under a parent scaled by 2, so a helper that mixed
 * up local and world space would give other numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "game/cards/Utilities.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

// Allows 0.001 on each axis, because angles and scales that pass through a parent pick up float
// rounding.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(UtilitiesTransformTest, CentreOfARectIsInWorldSpaceAtItsOwnDepth) {
  test::EngineHarness h;
  engine::GameObject* canvas = h.scene().CreateUIObject("Canvas");
  // The expected centre comes from these values: 100 + 2 * 20 = 140 across and 50 + 2 * 10 = 70
  // up.
  canvas->transform().SetLocalPosition({100.0f, 50.0f, 0.0f});
  canvas->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  engine::GameObject* panel = h.scene().CreateUIObject("Panel", canvas);
  engine::RectTransform& rect = *panel->rectTransform();
  rect.SetSizeDelta({40.0f, 20.0f});
  rect.SetPivot({0.0f, 0.0f});  // the centre lies 20, 10 from the pivot
  rect.SetLocalPosition({0.0f, 0.0f, 5.0f});
  // Depth 5 under the canvas's scale of 2.
  ExpectNear(Utilities::GetCenterPosition(rect), {140.0f, 70.0f, 10.0f});
}

TEST(UtilitiesTransformTest, CopyTransformValuesMatchesPlaceRotationAndWorldScale) {
  test::EngineHarness h;
  engine::GameObject* from = h.scene().CreateGameObject("From");
  from->transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
  from->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
  from->transform().SetLocalScale({3.0f, 3.0f, 3.0f});
  engine::GameObject* parent = h.scene().CreateGameObject("Parent");
  parent->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  engine::GameObject* to = h.scene().CreateGameObject("To", parent);

  Utilities::CopyTransformValues(from->transform(), to->transform());
  ExpectNear(to->transform().position(), {3.0f, 4.0f, 0.0f});
  ExpectNear(to->transform().eulerAngles(), {0.0f, 0.0f, 30.0f});
  ExpectNear(to->transform().lossyScale(), {3.0f, 3.0f, 3.0f});
  // The local scale must cancel the parent's: 3 / 2 = 1.5. Copying the local value 3 across would
  // give a world scale of 6.
  ExpectNear(to->transform().localScale(), {1.5f, 1.5f, 1.5f});
}

}  // namespace
}  // namespace vestrel
