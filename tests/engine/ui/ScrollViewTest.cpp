#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SwipeArea.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::uitest {
namespace {

// A canvas at half scale (1080 x 1920 units on the 540 x 960 output), a 600 x 800 unit view in
// its centre (screen 120..420 x 280..680) and 20 rows of 100 units, each a button.
class ScrollViewTest : public UIFixture {
protected:
  ScrollViewTest() {
    canvas = MakeCanvas("Canvas");
    canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({1080.0f, 1920.0f});
    view = MakeRect(canvas, "View", {}, {600.0f, 800.0f});
    view->AddComponent<Image>()->SetColor(Color{0.1f, 0.1f, 0.1f, 1.0f});
    view->AddComponent<RectMask>();
    content = MakeRect(view, "Content", {}, {0.0f, 2000.0f});
    RectTransform* cr = content->rectTransform();
    cr->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    cr->SetPivot({0.5f, 1.0f});
    cr->SetAnchoredPosition({0.0f, 0.0f});
    for (int i = 0; i < 20; ++i) {
      GameObject* row = MakeRect(content, "Row " + std::to_string(i), {}, {0.0f, 100.0f});
      RectTransform* rr = row->rectTransform();
      rr->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
      rr->SetPivot({0.5f, 1.0f});
      rr->SetAnchoredPosition({0.0f, -100.0f * static_cast<float>(i)});
      row->AddComponent<Image>();
      row->AddComponent<Button>()->onClick.Add([this, i] { clicked.push_back(i); });
    }
    scroll = view->AddComponent<ScrollView>();
    scroll->SetContent(content->rectTransform());
    h.Frame();
    scroll->FitLimitsToContent();
  }

  // Screen y of the middle of row i at the current scroll position.
  float RowScreenY(int i) const { return 280.0f + (50.0f * static_cast<float>(i) + 25.0f) - scroll->scrollPosition() * 0.5f; }

  GameObject* canvas = nullptr;
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  ScrollView* scroll = nullptr;
  std::vector<int> clicked;
};

TEST_F(ScrollViewTest, LimitsComeFromTheContentAndOnlyVisibleRowsDraw) {
  EXPECT_FLOAT_EQ(scroll->motion().min(), 0.0f);
  EXPECT_FLOAT_EQ(scroll->motion().max(), 1200.0f);
  h.Frame();
  // 8 rows fit in 800 units; the view's surface is the ninth quad.
  int quads = 0;
  for (const auto& cmd : renderer.displayList()) quads += cmd.kind == DrawCommand::Kind::Quad ? 1 : 0;
  EXPECT_EQ(quads, 9);
  EXPECT_EQ(ui->culledGraphicCount(), 12);
}

TEST_F(ScrollViewTest, RealDragMovesInCanvasUnitsAndGlidesOn) {
  // 200 pixels up over 6 frames = 400 canvas units at this scale.
  script.Drag({270.0f, 600.0f}, {270.0f, 400.0f}, 6);
  h.Frames(6);  // the press, then five moves: the content follows the finger from the press
  EXPECT_NEAR(scroll->scrollPosition(), 400.0f * 5.0f / 6.0f, 1e-3f);
  EXPECT_TRUE(scroll->motion().isDragging());
  h.Frame();  // the last move and the release: 5 frames of drag time, step 400 x 0.05 / (5/60) = 240
  ASSERT_TRUE(scroll->motion().isGliding());
  EXPECT_NEAR(scroll->scrollPosition(), 400.0f + 240.0f * (1.0f - 10.0f / 60.0f), 0.05f);
  h.Frames(120);
  EXPECT_FALSE(scroll->motion().isGliding());
  EXPECT_FLOAT_EQ(scroll->scrollPosition(), 1200.0f);  // the glide stops at the limit
  EXPECT_TRUE(clicked.empty());                      // a drag that began on a row clicks nothing
}

TEST_F(ScrollViewTest, PulledBeyondTheTopSpringsBackAndAFrozenGameDoesNotGlide) {
  h.time().SetTimeScale(0.0f);
  script.Drag({270.0f, 400.0f}, {270.0f, 600.0f}, 4);  // down: beyond the top limit
  h.Frames(5);
  EXPECT_FLOAT_EQ(scroll->scrollPosition(), -50.0f);  // held at the band
  EXPECT_FALSE(scroll->motion().isGliding());
  h.Frames(10);
  EXPECT_FLOAT_EQ(scroll->scrollPosition(), -50.0f);  // nothing moves at time scale 0
  h.time().SetTimeScale(1.0f);
  h.Frames(4);
  EXPECT_FLOAT_EQ(scroll->scrollPosition(), 0.0f);
}

TEST_F(ScrollViewTest, TapOnAScrolledRowClicksThatRow) {
  scroll->SetScrollPosition(500.0f);
  h.Frame();
  script.Tap({270.0f, RowScreenY(7)});
  h.Frames(3);
  EXPECT_EQ(clicked, (std::vector<int>{7}));
  // Row 2 is scrolled out of the view: a tap at its place hits nothing of it.
  EXPECT_LT(RowScreenY(2), 280.0f);
}

// The drag surface lies over the content and passes taps on.
class PassThroughTest : public ScrollViewTest {
protected:
  PassThroughTest() {
    GameObject::Destroy(scroll);
    receiver = MakeImage(view, "Receiver", {}, {600.0f, 800.0f});
    receiver->SetColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
    auto* over = receiver->gameObject().AddComponent<ScrollView>();
    over->SetContent(content->rectTransform());
    over->SetPassTapsThrough(true);
    // Row 1 carries a label that takes hits itself.
    Image* label = MakeImage(content->GetChild(1), "Label", {}, {100.0f, 40.0f});
    label->SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    h.Frame();
    over->FitLimitsToContent();
    scroll = over;
  }
  Image* receiver = nullptr;
};

TEST_F(PassThroughTest, TapReachesTheFirstHitOnlyAndDragsStillScroll) {
  script.Tap({150.0f, RowScreenY(3)});
  h.Frames(3);
  EXPECT_EQ(clicked, (std::vector<int>{3}));
  EXPECT_TRUE(receiver->raycastTarget());  // the surface takes hits again
  script.Tap({270.0f, RowScreenY(1)});     // on the label: not clickable, the row below stays untouched
  h.Frames(3);
  EXPECT_EQ(clicked, (std::vector<int>{3}));
  script.Drag({270.0f, 600.0f}, {270.0f, 500.0f}, 10);
  h.Frames(12);
  EXPECT_GT(scroll->scrollPosition(), 150.0f);
  EXPECT_EQ(clicked, (std::vector<int>{3}));
}

TEST_F(UIFixture, SwipeAreaSwipesInCanvasUnitsAndPassesTapsOn) {
  GameObject* root = MakeCanvas("Canvas");
  root->AddComponent<CanvasScaler>()->SetReferenceResolution({1080.0f, 1920.0f});  // 2 units a pixel
  Image* target = MakeImage(root, "Target", {}, {400.0f, 400.0f});
  int taps = 0;
  target->gameObject().AddComponent<Button>()->onClick.Add([&] { ++taps; });
  Image* surface = MakeImage(root, "Surface", {}, {1000.0f, 1000.0f});
  auto* swipe = surface->gameObject().AddComponent<SwipeArea>();
  swipe->SetPassTapsThrough(true);
  int left = 0;
  int right = 0;
  swipe->onSwipeLeft = [&] { ++left; };
  swipe->onSwipeRight = [&] { ++right; };
  h.Frame();

  script.Drag({300.0f, 480.0f}, {250.0f, 480.0f}, 5);  // 50 px = exactly 100 units: no swipe
  h.Frames(7);
  EXPECT_EQ(left + right, 0);
  EXPECT_EQ(taps, 1);  // it was a tap, passed to the button below
  script.Drag({300.0f, 480.0f}, {249.5f, 480.0f}, 5);  // 101 units to the left
  h.Frames(7);
  EXPECT_EQ(left, 1);
  script.Drag({250.0f, 480.0f}, {310.0f, 480.0f}, 5);
  h.Frames(7);
  EXPECT_EQ(right, 1);
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace engine::uitest
