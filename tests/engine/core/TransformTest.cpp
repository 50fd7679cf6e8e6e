#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/LogCapture.h"
#include "support/EngineHarness.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

MATCHER_P(Near, expected, "") { return Vector3::Approximately(arg, expected, 1e-3f); }

class TransformTest : public testing::Test {
protected:
  vestrel::test::EngineHarness h;
  GameObject* Make(const char* name, GameObject* parent = nullptr) { return h.scene().CreateGameObject(name, parent); }
};

TEST_F(TransformTest, WorldValuesComposeParentAndLocal) {
  GameObject* parent = Make("Parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = Make("Child", parent);
  child->transform().SetLocalPosition({1, 0, 0});
  EXPECT_THAT(child->transform().position(), Near(Vector3(10, 2, 0)));
  EXPECT_THAT(child->transform().lossyScale(), Near(Vector3(2, 2, 2)));
  EXPECT_THAT(child->transform().eulerAngles(), Near(Vector3(0, 0, 90)));

  // Moving the parent later moves the cached child too.
  parent->transform().SetLocalPosition({0, 0, 0});
  EXPECT_THAT(child->transform().position(), Near(Vector3(0, 2, 0)));
  child->transform().SetPosition({0, 4, 0});
  EXPECT_THAT(child->transform().localPosition(), Near(Vector3(2, 0, 0)));
  EXPECT_THAT(child->transform().InverseTransformPoint({0, 4, 0}), Near(Vector3(0, 0, 0)));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldTransform) {
  GameObject* board = Make("Board");
  board->transform().SetLocalPosition({100, 50, 0});
  board->transform().SetLocalEulerAngles({0, 0, 30});
  board->transform().SetLocalScale({0.5f, 0.5f, 0.5f});  // uniform: no shear to lose
  GameObject* top = Make("Top");
  top->transform().SetLocalPosition({-20, 0, 0});
  GameObject* card = Make("Card", board);
  card->transform().SetLocalPosition({10, 20, 0});
  card->transform().SetLocalEulerAngles({0, 200, 10});
  card->transform().SetLocalScale({1, 2, 1});
  const engine::Matrix world = card->transform().localToWorldMatrix();

  ASSERT_TRUE(card->SetParent(top));
  EXPECT_EQ(card->parent(), top);
  EXPECT_EQ(card->siblingIndex(), 0);
  EXPECT_TRUE(engine::Matrix::Approximately(card->transform().localToWorldMatrix(), world, 1e-3f));

  // Between unrotated parents the authored angles survive: 200 does not fold to -160.
  GameObject* other = Make("Other");
  other->transform().SetLocalPosition({5, 5, 5});
  card->transform().SetLocalEulerAngles({0, 200, 10});
  ASSERT_TRUE(card->SetParent(other));
  EXPECT_THAT(card->transform().localEulerAngles(), Near(Vector3(0, 200, 10)));

  // Back to a root without keeping the world: local values stay as they are.
  const Vector3 local = card->transform().localPosition();
  ASSERT_TRUE(card->SetParent(nullptr, false));
  EXPECT_THAT(card->transform().position(), Near(local));
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
  GameObject* parent = Make("Parent");
  parent->transform().SetLocalEulerAngles({0, 0, 45});
  GameObject* effect = Make("Effect", parent);
  effect->transform().SetPosition({1, 1, 0});
  effect->transform().LookAt({1, 5, 0}, {0, 0, -1});
  EXPECT_THAT(effect->transform().TransformVector({0, 0, 1}).normalized(), Near(Vector3(0, 1, 0)));
  effect->transform().LookAt({4, 1, 0});
  EXPECT_THAT(effect->transform().TransformVector({0, 0, 1}).normalized(), Near(Vector3(1, 0, 0)));
  EXPECT_THAT(effect->transform().TransformVector({0, 1, 0}).normalized(), Near(Vector3(0, 1, 0)));
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
  GameObject* a = Make("A");
  GameObject* b = Make("B", a);
  engine::LogCapture log;
  EXPECT_FALSE(a->SetParent(b));
  EXPECT_FALSE(a->SetParent(a));
  EXPECT_EQ(b->parent(), a);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_TRUE(log.Contains("descendant", spdlog::level::err));
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
  GameObject* parent = Make("Parent");
  GameObject* a = Make("A", parent);
  GameObject* b = Make("B", parent);
  GameObject* c = Make("C", parent);
  c->SetAsFirstSibling();
  EXPECT_EQ(parent->GetChild(0), c);
  EXPECT_EQ(parent->GetChild(1), a);
  a->SetAsLastSibling();
  EXPECT_EQ(parent->GetChild(2), a);
  EXPECT_EQ(b->siblingIndex(), 1);
  b->SetSiblingIndex(99);  // clamped
  EXPECT_EQ(parent->GetChild(2), b);
  EXPECT_EQ(parent->GetChild(5), nullptr);
}

TEST_F(TransformTest, ReparentingIntoAnInactiveParentDisablesAndBack) {
  GameObject* hidden = Make("Hidden");
  hidden->SetActive(false);
  GameObject* card = Make("Card");
  ASSERT_TRUE(card->SetParent(hidden));
  EXPECT_FALSE(card->activeInHierarchy());
  ASSERT_TRUE(card->SetParent(nullptr));
  EXPECT_TRUE(card->activeInHierarchy());
}

TEST_F(TransformTest, RectTransformPlacesItselfByAnchorsInItsParent) {
  GameObject* canvas = h.scene().CreateUIObject("Canvas");
  auto* root = canvas->rectTransform();
  ASSERT_NE(root, nullptr);
  root->SetSizeDelta({1080, 1920});

  // Stretched across the top band with 10-unit margins.
  auto* bar = h.scene().CreateUIObject("Bar", canvas)->rectTransform();
  bar->SetAnchors({0, 1}, {1, 1});
  bar->SetPivot({0.5f, 1});
  bar->SetSizeDelta({-20, 200});
  bar->SetAnchoredPosition({0, -10});
  EXPECT_EQ(bar->rect(), engine::Rect(-530, -200, 1060, 200));
  EXPECT_EQ(bar->rectInParentSpace(), engine::Rect(-530, 750, 1060, 200));
  EXPECT_EQ(bar->offsetMin(), Vector2(10, -210));
  EXPECT_EQ(bar->offsetMax(), Vector2(-10, -10));

  // A fixed-size child in the bar's bottom-left corner.
  auto* icon = h.scene().CreateUIObject("Icon", &bar->gameObject())->rectTransform();
  icon->SetAnchors({0, 0}, {0, 0});
  icon->SetPivot({0, 0});
  icon->SetSizeDelta({50, 50});
  const auto corners = icon->GetWorldCorners();
  EXPECT_THAT(corners[0], Near(Vector3(-530, 750, 0)));
  EXPECT_THAT(corners[2], Near(Vector3(-480, 800, 0)));
  EXPECT_THAT(icon->worldCenter(), Near(Vector3(-505, 775, 0)));
  EXPECT_TRUE(icon->ContainsWorldPoint({-500, 760, 0}));
  EXPECT_FALSE(icon->ContainsWorldPoint({-400, 760, 0}));

  // Resizing the canvas moves the children that hang on its anchors.
  root->SetSizeDelta({1080, 2400});
  EXPECT_THAT(icon->GetWorldCorners()[0], Near(Vector3(-530, 990, 0)));

  // Setting the local position moves anchoredPosition, so tweens of position work on rects.
  icon->SetLocalPosition({-500, -190, 5});
  EXPECT_EQ(icon->anchoredPosition(), Vector2(30, 10));
  EXPECT_EQ(icon->localPosition().z, 5.0f);

  icon->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, 80);
  EXPECT_EQ(icon->size(), Vector2(80, 50));
  icon->Stretch();
  EXPECT_EQ(icon->size(), Vector2(1060, 200));
}

// Placing by centre replaces whatever anchors and pivot the rect had, so the centre lands at the
// offset from the chosen anchor point whatever the rect was before.
TEST_F(TransformTest, PlaceByCenterPutsTheCentreAtAnOffsetFromTheAnchor) {
  auto* panel = h.scene().CreateUIObject("Panel")->rectTransform();
  panel->SetPivot({0, 0});  // parent space runs 0..400 x 0..200
  panel->SetSizeDelta({400, 200});

  struct Case {
    Vector2 anchor;
    Vector2 position;
    Vector2 centreInParent;
  };
  const Case cases[] = {
      {{0.5f, 0.5f}, {10, -20}, {210, 80}},   // the default: the parent's centre
      {{0, 0}, {30, 40}, {30, 40}},           // bottom left
      {{1, 1}, {-50, -25}, {350, 175}},       // top right
      {{0.25f, 1}, {0, -30}, {100, 170}},     // a quarter along the top edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y);
    auto* rect = h.scene().CreateUIObject("Rect", &panel->gameObject())->rectTransform();
    // Start stretched with a corner pivot: none of it may survive the placing.
    rect->Stretch();
    rect->SetPivot({1, 0});
    rect->SetOffsetMin({5, 7});
    if (c.anchor == Vector2{0.5f, 0.5f}) {
      rect->PlaceByCenter(c.position, {60, 40});
    } else {
      rect->PlaceByCenter(c.position, {60, 40}, c.anchor);
    }
    EXPECT_EQ(rect->anchorMin(), c.anchor);
    EXPECT_EQ(rect->anchorMax(), c.anchor);
    EXPECT_EQ(rect->pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect->size(), Vector2(60, 40));
    EXPECT_EQ(rect->rectInParentSpace(),
              engine::Rect(c.centreInParent.x - 30, c.centreInParent.y - 20, 60, 40));
  }

  // The parent growing keeps the centre on the same anchor point.
  auto* corner = h.scene().CreateUIObject("Corner", &panel->gameObject())->rectTransform();
  corner->PlaceByCenter({-50, -25}, {60, 40}, {1, 1});
  panel->SetSizeDelta({600, 300});
  EXPECT_EQ(corner->rectInParentSpace().center(), Vector2(550, 275));
}

TEST_F(TransformTest, EnsureRectTransformKeepsLocalValues) {
  GameObject* go = Make("Plain");
  go->transform().SetLocalPosition({3, 4, 5});
  go->transform().SetLocalEulerAngles({0, 0, 45});
  EXPECT_EQ(go->rectTransform(), nullptr);
  engine::RectTransform& rect = go->EnsureRectTransform();
  EXPECT_EQ(go->rectTransform(), &rect);
  EXPECT_THAT(rect.localPosition(), Near(Vector3(3, 4, 5)));
  EXPECT_THAT(rect.localEulerAngles(), Near(Vector3(0, 0, 45)));
}

// Sizes are kept between changes; every change up the chain, a reparent, a plain parent turned
// into a rect or a world move must still reach the rects below.
TEST_F(TransformTest, RectSizesFollowEveryChangeUpTheChain) {
  auto* canvas = h.scene().CreateUIObject("Canvas")->rectTransform();
  canvas->SetSizeDelta({1000, 500});
  auto stretched = [&](const char* name, GameObject* parent) {
    auto* rect = h.scene().CreateUIObject(name, parent)->rectTransform();
    rect->Stretch();
    return rect;
  };
  auto* panel = stretched("Panel", &canvas->gameObject());
  auto* row = stretched("Row", &panel->gameObject());
  auto* cell = stretched("Cell", &row->gameObject());
  cell->SetAnchors({0, 0}, {0.5f, 1});
  EXPECT_EQ(cell->size(), Vector2(500, 500));

  canvas->SetSizeDelta({800, 600});  // grandparent's grandparent
  EXPECT_EQ(cell->size(), Vector2(400, 600));
  panel->SetLocalScale({2, 2, 2});  // does not resize, but the walk must not stop there
  canvas->SetSizeDelta({600, 600});
  EXPECT_EQ(cell->size(), Vector2(300, 600));

  // Under another parent, with or without keeping the world position.
  auto* other = h.scene().CreateUIObject("Other")->rectTransform();
  other->SetSizeDelta({100, 40});
  row->gameObject().SetParent(&other->gameObject(), /*worldPositionStays=*/false);
  EXPECT_EQ(cell->size(), Vector2(50, 40));
  row->gameObject().SetParent(&panel->gameObject(), /*worldPositionStays=*/true);
  EXPECT_EQ(row->size(), Vector2(600, 600) + row->sizeDelta());

  // A plain object between two rects reads as a zero rect until it becomes a rect itself.
  GameObject* plain = Make("Plain", &canvas->gameObject());
  auto* inner = stretched("Inner", plain);
  EXPECT_EQ(inner->size(), Vector2(0, 0));
  plain->EnsureRectTransform().Stretch();
  EXPECT_EQ(inner->size(), Vector2(600, 600));
  canvas->SetSizeDelta({200, 100});
  EXPECT_EQ(inner->size(), Vector2(200, 100));
}

}  // namespace
