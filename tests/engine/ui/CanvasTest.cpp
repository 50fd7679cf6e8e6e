/*
 * Checks how canvases are sized, laid out, ordered and faded, mostly by comparing rectangles,
 * drawn texts or quad vertices with values worked out by hand. Tests build a small hierarchy, run
 * a frame so that layout and drawing take place, and then read the results; after any change they
 * run another frame first. Three spaces meet here: canvas units, which the scaler relates to
 * pixels, world corners with y up, and screen points with y down. The scale factor formula also
 * has a table of its own that needs no scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DrawCommand.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeAreaInset.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::uitest {
namespace {

using Match = CanvasScaler::ScreenMatchMode;

struct ScalerCase {
  Vector2 screen;
  Match mode;
  // Counts only for MatchWidthOrHeight, where 0 takes the width ratio and 1 the height ratio; the
  // Expand and Shrink rows leave it at 0.
  float match;
  float expected;
};

class CanvasScalerTable : public testing::TestWithParam<ScalerCase> {};

TEST_P(CanvasScalerTable, FactorFromScreenSize) {
  const ScalerCase& c = GetParam();
  EXPECT_NEAR(CanvasScaler::ComputeScaleFactor(c.screen, {1080.0f, 1920.0f}, c.mode, c.match), c.expected, 1e-4f);
}

// The ratios are screen over reference, for 1080 x 2400 1.0 and 1.25. A match of 0.5 gives their
// geometric mean, sqrt(1.0 x 1.25), about 1.118, not the average 1.125. Expand takes the smaller
// ratio and Shrink the larger: for 1536 x 2048 about 1.07 and 1.42. An empty screen gives 1, so
// nothing is divided by a zero factor.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalerTable,
    testing::Values(ScalerCase{{540.0f, 960.0f}, Match::MatchWidthOrHeight, 0.0f, 0.5f},      // half the reference
                    ScalerCase{{1080.0f, 2400.0f}, Match::MatchWidthOrHeight, 0.0f, 1.0f},    // width decides
                    ScalerCase{{1080.0f, 2400.0f}, Match::MatchWidthOrHeight, 1.0f, 1.25f},   // height decides
                    ScalerCase{{1080.0f, 2400.0f}, Match::MatchWidthOrHeight, 0.5f, std::sqrt(1.25f)},
                    ScalerCase{{1080.0f, 2400.0f}, Match::Expand, 0.0f, 1.0f},
                    ScalerCase{{1536.0f, 2048.0f}, Match::Expand, 0.0f, 2048.0f / 1920.0f},
                    ScalerCase{{1536.0f, 2048.0f}, Match::Shrink, 0.0f, 1536.0f / 1080.0f},
                    ScalerCase{{0.0f, 0.0f}, Match::Expand, 0.0f, 1.0f}));  // minimised window

class CanvasTest : public UIFixture {};

TEST_F(CanvasTest, ScalerSizesTheCanvasInReferenceUnitsAndFollowsTheScreen) {
  GameObject* canvasGo = MakeCanvas("Canvas");
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({1080.0f, 1920.0f});
  h.Frame();
  auto* canvas = canvasGo->GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_TRUE(Vector2::Approximately(canvasGo->rectTransform()->size(), {1080.0f, 1920.0f}));

  renderer.SetOutputSize({1080.0f, 2400.0f});
  scaler->SetMatchWidthOrHeight(1.0f);
  h.Frame();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.25f);
  // Height decides, so the canvas keeps 2400 / 1.25 = 1920 units of height and its width shrinks
  // to 1080 / 1.25 = 864.
  EXPECT_TRUE(Vector2::Approximately(canvasGo->rectTransform()->size(), {864.0f, 1920.0f}));
}

TEST_F(CanvasTest, AnchoredChildLandsWhereItsAnchorsSay) {
  GameObject* canvasGo = MakeCanvas("Canvas");
  canvasGo->AddComponent<CanvasScaler>()->SetReferenceResolution({1080.0f, 1920.0f});
  // Top-right corner, 20 units in from both edges, 200 x 100.
  GameObject* badge = canvasGo->scene().CreateUIObject("Badge", canvasGo);
  RectTransform* rt = badge->rectTransform();
  rt->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  // With anchor and pivot both at the top right, the anchored position is the offset between the
  // two corners; negative values move the badge inwards.
  rt->SetPivot({1.0f, 1.0f});
  rt->SetSizeDelta({200.0f, 100.0f});
  rt->SetAnchoredPosition({-20.0f, -20.0f});
  // A bar stretched along the bottom edge, 40 units in from the sides, 80 high.
  GameObject* bar = canvasGo->scene().CreateUIObject("Bar", canvasGo);
  RectTransform* bt = bar->rectTransform();
  bt->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  bt->SetPivot({0.5f, 0.0f});
  // Between spread anchors the size delta is added to the anchored span, so the width is 1080 - 80
  // = 1000, 40 in on each side. The vertical anchors coincide, so there 80 is the height itself.
  bt->SetSizeDelta({-80.0f, 80.0f});
  bt->SetAnchoredPosition({0.0f, 0.0f});
  auto* image = badge->AddComponent<Image>();
  h.Frame();

  // Canvas units are half a pixel: the badge's top right is 10 px in from the screen's.
  const auto corners = image->ScreenCorners(960.0f);
  // Corner 1 is the top right, 540 - 10 = 530. Corner 3 is the bottom left, 200 units or 100
  // pixels further left at 430, and 10 + 50 = 60 down.
  EXPECT_TRUE(Vector2::Approximately(corners[1], {530.0f, 10.0f})) << corners[1].x << "," << corners[1].y;
  EXPECT_TRUE(Vector2::Approximately(corners[3], {430.0f, 60.0f})) << corners[3].x << "," << corners[3].y;

  const auto world = bt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  // World corners are in pixels with y up, so at a factor of 0.5 the 40-unit margin reads 20 and
  // the height of 80 reads 40.
  EXPECT_TRUE(Vector3::Approximately(world[0], {20.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Vector3::Approximately(world[2], {520.0f, 40.0f, 0.0f}));
}

TEST_F(CanvasTest, ScreenAndCanvasPointsConvertThroughTheScale) {
  GameObject* canvasGo = MakeCanvas("Canvas");
  canvasGo->AddComponent<CanvasScaler>()->SetReferenceResolution({1080.0f, 1920.0f});
  h.Frame();
  auto* canvas = canvasGo->GetComponent<Canvas>();
  // Screen centre is the canvas origin; the top-left pixel is (-540, 960) in canvas units.
  EXPECT_TRUE(Vector2::Approximately(canvas->ScreenToCanvasPoint({270.0f, 480.0f}), {0.0f, 0.0f}));
  EXPECT_TRUE(Vector2::Approximately(canvas->ScreenToCanvasPoint({0.0f, 0.0f}), {-540.0f, 960.0f}));
  // The point scales to (50, -100) pixels from the centre; y flips, so it lands at 270 + 50 and
  // 480 + 100.
  EXPECT_TRUE(Vector2::Approximately(canvas->CanvasToScreenPoint({100.0f, -200.0f}), {320.0f, 580.0f}));
}

TEST_F(CanvasTest, ComponentsFindTheUISystemOfTheirEngine) {
  GameObject* canvasGo = MakeCanvas("Canvas");
  EXPECT_EQ(UISystem::For(*canvasGo->GetComponent<Canvas>()), ui.get());
  // The system goes while its canvas is still in the scene, so lookups must give null and the next
  // frame must not call into it.
  ui.reset();
  EXPECT_EQ(UISystem::For(h.engine), nullptr);
  h.Frame();  // nothing left registered with the engine
}

TEST_F(CanvasTest, SafeAreaIsTheOutputUnlessOverridden) {
  EXPECT_EQ(ui->safeArea(), (Rect{0.0f, 0.0f, 540.0f, 960.0f}));
  // Larger than the 540 x 960 output on purpose: an override is handed back as given, not clipped
  // to the screen.
  ui->SetSafeAreaOverride(Rect{0.0f, 60.0f, 1080.0f, 2280.0f});
  EXPECT_EQ(ui->safeArea(), (Rect{0.0f, 60.0f, 1080.0f, 2280.0f}));
  ui->SetSafeAreaOverride(std::nullopt);
  EXPECT_EQ(ui->safeArea().height, 960.0f);
}

TEST_F(CanvasTest, DrawOrderIsSortingOrderThenHierarchy) {
  GameObject* top = MakeCanvas("Top", 5);
  GameObject* bottom = MakeCanvas("Bottom", 0);
  GameObject* alsoBottom = MakeCanvas("AlsoBottom", 0);
  // The text doubles as the object's name, so the drawn texts read as a list of the objects drawn.
  auto label = [](GameObject* parent, const std::string& text) {
    GameObject* go = parent->scene().CreateUIObject(text, parent);
    go->rectTransform()->SetSizeDelta({300.0f, 50.0f});
    go->AddComponent<Text>()->SetText(text);
    return go;
  };
  label(top, "top");
  GameObject* first = label(bottom, "b1");
  label(first, "b1child");
  label(bottom, "b2");
  label(alsoBottom, "c");
  h.Frame();
  // Top is created first but has the highest sorting order, so it comes last. The two canvases at
  // 0 fall back to hierarchy order, and within a canvas a parent draws before its children and a
  // child before its parent's next sibling.
  EXPECT_EQ(renderer.DrawnTexts(), (std::vector<std::string>{"b1", "b1child", "b2", "c", "top"}));

  // Sorting order changes at run time; siblings reorder with their index.
  top->GetComponent<Canvas>()->SetSortingOrder(-1);
  first->SetAsLastSibling();
  h.Frame();
  // Moving b1 to the end takes b1child along with it.
  EXPECT_EQ(renderer.DrawnTexts(), (std::vector<std::string>{"top", "b2", "b1", "b1child", "c"}));

  // Inactive objects, disabled graphics and fully faded groups draw nothing.
  alsoBottom->SetActive(false);
  first->GetComponent<Text>()->SetEnabled(false);
  GameObject* faded = label(top, "faded");
  faded->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
  h.Frame();
  // Disabling b1's Text hides that graphic alone, so its child still draws. A group alpha of 0
  // drops the text altogether rather than drawing it transparent.
  EXPECT_EQ(renderer.DrawnTexts(), (std::vector<std::string>{"top", "b2", "b1child"}));
}

TEST_F(CanvasTest, NestedCanvasDrawsInlineUnlessItOverridesSorting) {
  GameObject* root = MakeCanvas("Root", 0);
  GameObject* other = MakeCanvas("Other", 1);
  GameObject* nested = MakeRect(root, "Nested", {}, {100.0f, 100.0f});
  auto* nestedCanvas = nested->AddComponent<Canvas>();
  nested->AddComponent<Text>()->SetText("nested");
  MakeRect(root, "After", {}, {100.0f, 100.0f})->AddComponent<Text>()->SetText("after");
  MakeRect(other, "Other", {}, {100.0f, 100.0f})->AddComponent<Text>()->SetText("other");
  h.Frame();
  // Without the override, the nested canvas keeps its place among its siblings, so it comes before
  // "after".
  EXPECT_EQ(renderer.DrawnTexts(), (std::vector<std::string>{"nested", "after", "other"}));
  nestedCanvas->SetOverrideSorting(true);
  // 2 is above Other's 1, so the nested canvas leaves its parent's run and draws last.
  nestedCanvas->SetSortingOrder(2);
  h.Frame();
  EXPECT_EQ(renderer.DrawnTexts(), (std::vector<std::string>{"after", "other", "nested"}));
}

TEST_F(CanvasTest, AlphaIsColourTimesEveryGroupAbove) {
  GameObject* canvasGo = MakeCanvas("Canvas");
  GameObject* panel = MakeRect(canvasGo, "Panel", {}, {200.0f, 200.0f});
  panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* inner = MakeRect(panel, "Inner", {}, {200.0f, 200.0f});
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* image = MakeImage(inner, "Image");
  image->SetColor(Color{1.0f, 0.0f, 0.0f, 0.8f});
  h.Frame();
  ASSERT_EQ(renderer.displayList().size(), 1u);
  const DrawCommand& quad = renderer.displayList()[0];
  ASSERT_EQ(quad.vertices.size(), 4u);
  // 0.8 x 0.5 x 0.5 = 0.2; the groups scale alpha only, so red stays at 1.
  EXPECT_NEAR(quad.vertices[0].color.a, 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(quad.vertices[0].color.r, 1.0f);
  // Screen corners of a 100 x 100 image at the centre, top-left first.
  EXPECT_TRUE(Vector2::Approximately(quad.vertices[0].position, {220.0f, 430.0f}));
  EXPECT_TRUE(Vector2::Approximately(quad.vertices[2].position, {320.0f, 530.0f}));

  // A group that ignores its parents starts over.
  inner->GetComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
  h.Frame();
  // Only the inner group still counts: 0.8 x 0.5 = 0.4.
  EXPECT_NEAR(renderer.displayList()[0].vertices[0].color.a, 0.4f, 1e-5f);
}

TEST_F(CanvasTest, SafeAreaInsetFollowsTheSafeAreaWhileEnabled) {
  GameObject* canvasGo = MakeCanvas("Canvas");
  GameObject* safe = MakeRect(canvasGo, "Safe", {}, {10.0f, 10.0f});
  auto* inset = safe->AddComponent<SafeAreaInset>();
  ui->SetSafeAreaOverride(Rect{0.0f, 48.0f, 540.0f, 864.0f});  // 48 px bands top and bottom
  h.Frame();
  auto corners = safe->rectTransform()->GetWorldCorners();
  // There is no scaler, so a unit is a pixel. The lower band is 960 - 48 - 864 = 48, and the safe
  // top is at 960 - 48 = 912 with y up.
  EXPECT_TRUE(Vector3::Approximately(corners[0], {0.0f, 48.0f, 0.0f}));
  EXPECT_TRUE(Vector3::Approximately(corners[2], {540.0f, 912.0f, 0.0f}));
  inset->SetEnabled(false);
  h.Frame();
  corners = safe->rectTransform()->GetWorldCorners();
  // Switched off, the inset leaves the rectangle over the full canvas; it does not go back to the
  // 10 x 10 it was made with.
  EXPECT_TRUE(Vector3::Approximately(corners[0], {0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Vector3::Approximately(corners[2], {540.0f, 960.0f, 0.0f}));
}

TEST_F(CanvasTest, AspectRatioFitterBoxesTheLayout) {
  GameObject* canvasGo = MakeCanvas("Canvas");
  canvasGo->AddComponent<CanvasScaler>()->SetReferenceResolution({1080.0f, 1920.0f});
  renderer.SetOutputSize({1080.0f, 2400.0f});  // taller than 1 : 2.1
  GameObject* box = MakeRect(canvasGo, "Box", {}, {10.0f, 10.0f});
  auto* fitter = box->AddComponent<AspectRatioFitter>();
  fitter->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
  fitter->SetAspectRatio(1.0f / 2.1f);
  h.Frame();
  // Full width, bands above and below.
  const Vector2 size = box->rectTransform()->size();
  EXPECT_NEAR(size.x, 1080.0f, 1e-2f);
  // The full width of 1080 needs 1080 x 2.1 = 2268 of the 2400 units of height, so width is the
  // limit.
  EXPECT_NEAR(size.y, 1080.0f * 2.1f, 1e-2f);
  renderer.SetOutputSize({1536.0f, 2048.0f});  // squatter than 9 : 16
  fitter->SetAspectRatio(0.5625f);
  h.Frame();
  const Vector2 canvasSize = canvasGo->rectTransform()->size();
  // The screen is 0.75 as wide as it is high, wider than the 0.5625 box, so now height is the
  // limit and the bands move to the sides.
  EXPECT_NEAR(box->rectTransform()->size().y, canvasSize.y, 1e-2f);
  EXPECT_NEAR(box->rectTransform()->size().x, canvasSize.y * 0.5625f, 1e-2f);
  // The box stays centred; world points are pixels, so this is half of 1536 x 2048.
  EXPECT_TRUE(Vector3::Approximately(box->rectTransform()->worldCenter(), {768.0f, 1024.0f, 0.0f}, 1e-2f));
}

}  // namespace
}  // namespace engine::uitest
