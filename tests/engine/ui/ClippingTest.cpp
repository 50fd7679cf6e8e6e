#include <gtest/gtest.h>

#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/render/DrawCommand.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::uitest {
namespace {

// A 200 x 200 view in the screen centre (170..370, 380..580 on screen) that clips its children.
class ClippingTest : public UIFixture {
protected:
  ClippingTest() {
    canvas = MakeCanvas("Canvas");
    view = MakeRect(canvas, "View", {}, {200.0f, 200.0f});
  }

  std::vector<DrawCommand> Commands(DrawCommand::Kind kind) const {
    std::vector<DrawCommand> found;
    for (const auto& cmd : renderer.displayList()) {
      if (cmd.kind == kind) found.push_back(cmd);
    }
    return found;
  }
  int QuadsTinted(const Color& color) const {
    int n = 0;
    for (const auto& cmd : renderer.displayList()) {
      if (cmd.kind == DrawCommand::Kind::Quad && cmd.color == color) ++n;
    }
    return n;
  }

  GameObject* canvas = nullptr;
  GameObject* view = nullptr;
};

TEST_F(ClippingTest, RectMaskClipsDrawingAndCullsWhatLiesOutside) {
  view->AddComponent<RectMask>();
  Image* inside = MakeImage(view, "Inside", {0.0f, 0.0f}, {50.0f, 50.0f});
  Image* straddling = MakeImage(view, "Straddling", {100.0f, 0.0f}, {50.0f, 50.0f});
  Image* outside = MakeImage(view, "Outside", {0.0f, 300.0f}, {50.0f, 50.0f});
  inside->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  straddling->SetColor(Color{0.0f, 1.0f, 0.0f, 1.0f});
  outside->SetColor(Color{0.0f, 0.0f, 1.0f, 1.0f});
  h.Frame();

  const auto pushes = Commands(DrawCommand::Kind::PushClip);
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pushes[0].clip, (Rect{170.0f, 380.0f, 200.0f, 200.0f}));
  EXPECT_EQ(Commands(DrawCommand::Kind::PopClip).size(), 1u);
  EXPECT_EQ(QuadsTinted(inside->color()), 1);
  EXPECT_EQ(QuadsTinted(straddling->color()), 1);  // drawn, the renderer cuts it
  EXPECT_EQ(QuadsTinted(outside->color()), 0);     // never handed to the renderer
  EXPECT_EQ(ui->culledGraphicCount(), 1);
  // The clip is popped right after the clipped children: a later sibling draws unclipped.
  EXPECT_TRUE(renderer.clipStack().empty());
}

TEST_F(ClippingTest, ContentOutsideTheViewIsNotHit) {
  view->AddComponent<RectMask>();
  // The row is half inside the view: its part outside must let taps through to what lies below.
  GameObject* below = MakeRect(canvas, "Below", {160.0f, 0.0f}, {120.0f, 100.0f});  // 370..490
  below->AddComponent<Image>();
  below->SetAsFirstSibling();
  Image* row = MakeImage(view, "Row", {100.0f, 0.0f}, {100.0f, 100.0f});
  auto* button = row->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  h.Frame();

  EXPECT_EQ(Names(ui->RaycastAll({360.0f, 480.0f})), (std::vector<std::string>{"Row"}));
  EXPECT_EQ(Names(ui->RaycastAll({390.0f, 480.0f})), (std::vector<std::string>{"Below"}));
  script.Tap({390.0f, 480.0f});
  h.Frames(3);
  EXPECT_EQ(clicks, 0);
  script.Tap({360.0f, 480.0f});
  h.Frames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ClippingTest, NestedClipsIntersectAndAnEmptyViewShowsNothing) {
  view->AddComponent<RectMask>();
  GameObject* inner = MakeRect(view, "Inner", {100.0f, 0.0f}, {100.0f, 100.0f});  // 320..420 x 430..530
  inner->AddComponent<RectMask>();
  MakeImage(inner, "Leaf", {}, {100.0f, 100.0f});
  h.Frame();
  const auto pushes = Commands(DrawCommand::Kind::PushClip);
  ASSERT_EQ(pushes.size(), 1u);  // the view itself draws nothing, only the leaf is clipped
  EXPECT_EQ(pushes[0].clip, (Rect{320.0f, 430.0f, 50.0f, 100.0f}));
  EXPECT_EQ(Names(ui->RaycastAll({340.0f, 480.0f})), (std::vector<std::string>{"Leaf"}));
  EXPECT_TRUE(ui->RaycastAll({400.0f, 480.0f}).empty());

  view->rectTransform()->SetSizeDelta({0.0f, 0.0f});
  h.Frame();
  EXPECT_TRUE(Commands(DrawCommand::Kind::Quad).empty());
  EXPECT_TRUE(ui->RaycastAll({270.0f, 480.0f}).empty());
}

TEST_F(ClippingTest, MaskShapesHitsByItsGraphicAndCanHideIt) {
  // A round mask picture: 2 x 2 texels, only the top-left one opaque.
  const std::vector<std::uint8_t> rgba{255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  auto* shape = view->AddComponent<Image>();
  shape->SetTexture(renderer.CreateTexture("shape", 2, 2, rgba));
  shape->SetAlphaHitTestMinimumThreshold(0.5f);
  auto* mask = view->AddComponent<Mask>();
  Image* content = MakeImage(view, "Content", {}, {200.0f, 200.0f});
  content->SetRaycastTarget(true);
  h.Frame();

  // Top-left quarter of the view is opaque: the content is hit there only.
  EXPECT_EQ(Names(ui->RaycastAll({200.0f, 420.0f})), (std::vector<std::string>{"Content", "View"}));
  EXPECT_TRUE(ui->RaycastAll({340.0f, 540.0f}).empty());
  EXPECT_EQ(Commands(DrawCommand::Kind::Quad).size(), 2u);

  mask->SetShowMaskGraphic(false);
  h.Frame();
  const auto quads = Commands(DrawCommand::Kind::Quad);
  ASSERT_EQ(quads.size(), 1u);  // only the content; the mask still clips it
  EXPECT_EQ(quads[0].texture, "");
  EXPECT_EQ(Commands(DrawCommand::Kind::PushClip).size(), 1u);
}

TEST(AlphaMask, TextureSamplesAlphaAndRefusesAMaskOfTheWrongSize) {
  Texture texture("t", 2, 1);
  EXPECT_FALSE(texture.AlphaAt({0.5f, 0.5f}).has_value());
  texture.SetAlphaMask({0, 255});
  EXPECT_FLOAT_EQ(*texture.AlphaAt({0.25f, 0.5f}), 0.0f);
  EXPECT_FLOAT_EQ(*texture.AlphaAt({0.75f, 0.5f}), 1.0f);
  EXPECT_FLOAT_EQ(*texture.AlphaAt({2.0f, -1.0f}), 1.0f);  // clamped to the picture
  texture.SetAlphaMask({1, 2, 3});
  EXPECT_FLOAT_EQ(*texture.AlphaAt({0.25f, 0.5f}), 0.0f);  // the old mask stays
}

// A shaped button: a 4 x 4 picture opaque in a plus shape (rows top to bottom).
class AlphaHitTest : public UIFixture {
protected:
  AlphaHitTest() {
    GameObject* canvas = MakeCanvas("Canvas");
    image = MakeImage(canvas, "Round", {}, {200.0f, 200.0f});  // 170..370 x 380..580
    std::vector<std::uint8_t> rgba;
    const int plus[4][4] = {{0, 1, 1, 0}, {1, 1, 1, 1}, {1, 1, 1, 1}, {0, 1, 1, 0}};
    for (const auto& row : plus) {
      for (const int on : row) {
        for (int k = 0; k < 3; ++k) rgba.push_back(255);
        rgba.push_back(on != 0 ? 200 : 40);
      }
    }
    image->SetTexture(renderer.CreateTexture("plus", 4, 4, rgba));
    h.Frame();
  }
  bool Hits(Vector2 p) const { return !ui->RaycastAll(p).empty(); }
  Image* image = nullptr;
};

TEST_F(AlphaHitTest, TransparentCornersLetTapsThroughAboveTheThreshold) {
  const Vector2 corner{180.0f, 390.0f};  // top-left texel, alpha 40/255
  const Vector2 middle{270.0f, 480.0f};
  const Vector2 topEdge{270.0f, 385.0f};  // top row, middle texels
  EXPECT_TRUE(Hits(corner));  // off by default: the rect
  image->SetAlphaHitTestMinimumThreshold(0.5f);
  EXPECT_FALSE(Hits(corner));
  EXPECT_TRUE(Hits(middle));
  EXPECT_TRUE(Hits(topEdge));
  EXPECT_FALSE(Hits({360.0f, 570.0f}));  // bottom-right corner
  image->SetAlphaHitTestMinimumThreshold(0.1f);  // 40/255 = 0.157 passes
  EXPECT_TRUE(Hits(corner));
}

TEST_F(AlphaHitTest, ShapeFollowsKeptAspectAndRotation) {
  image->SetAlphaHitTestMinimumThreshold(0.5f);
  image->rectTransform()->SetSizeDelta({400.0f, 200.0f});  // 70..470 x 380..580
  image->SetPreserveAspect(true);                          // drawn 170..370
  h.Frame();
  EXPECT_FALSE(Hits({100.0f, 480.0f}));  // in the rect, outside the drawn picture
  EXPECT_TRUE(Hits({270.0f, 480.0f}));
  EXPECT_FALSE(Hits({180.0f, 390.0f}));

  image->SetPreserveAspect(false);
  image->rectTransform()->SetSizeDelta({200.0f, 200.0f});
  image->rectTransform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  h.Frame();
  // Rotated 45 degrees, the transparent top-left texel now lies straight left of the centre.
  EXPECT_FALSE(Hits({270.0f - 125.0f, 480.0f}));
  EXPECT_TRUE(Hits({270.0f - 60.0f, 480.0f}));
}

TEST_F(AlphaHitTest, PictureWithoutAlphaFallsBackToItsRect) {
  image->SetTexture(std::make_shared<Texture>("opaque", 4, 4));
  image->SetAlphaHitTestMinimumThreshold(0.5f);
  LogCapture capture;
  EXPECT_TRUE(Hits({180.0f, 390.0f}));
  EXPECT_TRUE(Hits({180.0f, 390.0f}));
  int warnings = 0;
  for (const auto& m : capture.messages()) warnings += m.text.find("has no alpha kept") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace engine::uitest
