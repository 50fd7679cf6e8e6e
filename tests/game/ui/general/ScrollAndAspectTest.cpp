/*
 * Drives drag lists, maps, swipe detectors and the aspect fitting on a simulated screen with
 * hand-stepped frames, then checks positions, limits and callbacks. The fixture builds a canvas
 * and, on request, a list whose receiver takes the pointer while its mover is scrolled. Some tests
 * hand pointer events straight to a controller, others send scripted touches through the whole
 * input path. The screen shape comes from a safe area override, which has to be set before the fit
 * that should see it. The controllers share static state, so it is cleared before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/SafeAreaInset.h"
#include "engine/ui/UIFixture.h"
#include "game/cards/Utilities.h"
#include "game/ui/general/CanvasAspectRatioFitter.h"
#include "game/ui/general/CanvasAspectRatioManager.h"
#include "game/ui/general/DragController.h"
#include "game/ui/general/HorizontalDragController.h"
#include "game/ui/general/KeyInputHandler.h"
#include "game/ui/general/SimulatedDevice.h"
#include "game/ui/general/SwipeDetector.h"
#include "game/ui/general/UiSwipeDetector.h"

namespace vestrel::test {
namespace {

using engine::GameObject;
using engine::Vector2;

// Statics outlive the scene objects of a single test. Without this reset, a forced desktop mode or
// a call such as DisableAllDragControllers would leak into the next test of the same process. The
// nullopt takes the desktop override away; it does not force it to false.
void ResetScrollStatics() {
  DragController::ResetStatics();
  HorizontalDragController::ResetStatics();
  CanvasAspectRatioManager::ResetStatics();
  KeyInputHandler::ResetStatics();
  Utilities::SetPCVersionOverride(std::nullopt);
}

class ScrollAndAspectTest : public engine::uitest::UIFixture {
protected:
  ScrollAndAspectTest() {
    // Comes before the canvas is made, so nothing built by the fixture sees values left by earlier
    // code.
    ResetScrollStatics();
    canvas = MakeCanvas("Canvas");
  }
  // A test that leaves early at a failed ASSERT still passes through here, so its overrides end
  // with it.
  ~ScrollAndAspectTest() override { ResetScrollStatics(); }

  // A list: a view, its content (the mover) and a receiver lying over it.
  DragController* MakeList(float moverHeight = 1000.0f) {
    GameObject* view = MakeRect(canvas, "View", {0, 0}, {400, 600});
    // The content is taller than the 600 high view. The receiver is made after it and is therefore
    // the later sibling, which puts it in front for the pointer.
    mover = MakeRect(view, "Content", {0, 0}, {400, moverHeight});
    receiver = MakeImage(view, "Receiver", {0, 0}, {400, 600});
    auto* controller = view->AddComponent<DragController>();
    controller->Setup(mover, receiver);
    // Given before the first frame, so the controller's start-up fitting already works from 0 and
    // 840. With the default height of 1000 the upper limit stays at 840; taller content lowers it.
    controller->SetLimits(0.0f, 840.0f);
    h.Frame();
    return controller;
  }

  // Mind the order: y comes first, then x, whose default 270 is the middle of a 540 pixel wide
  // screen. Screen y grows downwards, so a drag up the screen has a falling y.
  static engine::PointerEventData At(float screenY, float screenX = 270.0f) {
    engine::PointerEventData data;
    data.position = {screenX, screenY};
    return data;
  }

  // Grows as the content moves up, towards the end of the list. Needs an earlier MakeList, since
  // mover is null until then.
  float MoverY() const { return mover->rectTransform()->anchoredPosition().y; }

  GameObject* canvas = nullptr;
  // The mover and the receiver belong to the latest MakeList and are overwritten by the next one.
  // The scene owns both objects; they are gone once their view is destroyed.
  GameObject* mover = nullptr;
  engine::Image* receiver = nullptr;
};

// ---- aspect bands ----

struct BandCase {
  float width;
  float height;
  // Height / width under 1.5; exactly 1.5 still counts as inside the band.
  bool lower;
  // Height / width over 2.1; exactly 2.1 still counts as inside the band.
  bool higher;
  engine::CanvasScaler::ScreenMatchMode match;
  engine::AspectRatioFitter::AspectMode mode;
  float fitterRatio;  // width / height while boxed
  // Whether the inset component stays enabled. Of the shapes below, just the too tall ones switch
  // it off.
  bool safeArea;
  // Stays 1 unless the screen is too tall, then it is 2.1 divided by the real ratio: 2400 / 1080 =
  // 2.222 gives 0.945.
  float vfxScale;
  // On too tall screens this is 2.1 / (16 / 9) = 1.18125 however tall they are: the rows at 2.222
  // and 2.101 expect the same value.
  float targetScale;
};

TEST_F(ScrollAndAspectTest, AspectBandsAtAndAroundTheirBoundaries) {
  using Match = engine::CanvasScaler::ScreenMatchMode;
  using Mode = engine::AspectRatioFitter::AspectMode;
  // Height / width of the rows in order: 1.778, 2.222, 1.333, 1.5, 2.1, 1.499 and 2.101. The last
  // four pin both boundaries from either side. A boxed screen that is too squat gets 9 / 16 =
  // 0.5625, a too tall one 1 / 2.1.
  const BandCase cases[] = {
      {1080, 1920, false, false, Match::MatchWidthOrHeight, Mode::None, 0.0f, true, 1.0f, 1.0f},
      {1080, 2400, false, true, Match::Expand, Mode::FitInParent, 1.0f / 2.1f, false, 2.1f / (2400.0f / 1080.0f),
       1.18125f},
      {1536, 2048, true, false, Match::Expand, Mode::FitInParent, 0.5625f, true, 1.0f, 1.0f},
      {1000, 1500, false, false, Match::MatchWidthOrHeight, Mode::None, 0.0f, true, 1.0f, 1.0f},  // exactly 1.5
      {1000, 2100, false, false, Match::MatchWidthOrHeight, Mode::None, 0.0f, true, 1.0f, 1.0f},  // exactly 2.1
      {1000, 1499, true, false, Match::Expand, Mode::FitInParent, 0.5625f, true, 1.0f, 1.0f},
      {1000, 2101, false, true, Match::Expand, Mode::FitInParent, 1.0f / 2.1f, false, 2.1f / 2.101f, 1.18125f},
  };
  // The canvas and its scaler live on from case to case. That makes the order matter: the 1.5 row
  // follows a row that left the scaler on Expand, so it also proves that a normal shape puts
  // MatchWidthOrHeight back.
  for (const BandCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    GameObject* root = MakeRect(canvas, "Fitted", {0, 0}, {540, 960});
    auto* scaler = canvas->GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) scaler = canvas->AddComponent<engine::CanvasScaler>();
    auto* fitter = root->AddComponent<engine::AspectRatioFitter>();
    GameObject* inset = MakeRect(root, "Safe", {0, 0}, {540, 960});
    auto* safe = inset->AddComponent<engine::SafeAreaInset>();
    auto* canvasFitter = canvas->AddComponent<CanvasAspectRatioFitter>();
    canvasFitter->Setup(scaler, fitter, safe);
    // This is the size the manager measures, as the currentResolution check below confirms, so it
    // has to be in place before FitAspectRatios.
    ui->SetSafeAreaOverride(engine::Rect{0, 0, c.width, c.height});
    GameObject* managerObject = h.scene().CreateGameObject("Aspect");
    auto* manager = managerObject->AddComponent<CanvasAspectRatioManager>();
    // No row expects -1, so a scale callback that is never called fails the checks instead of
    // passing by luck.
    float vfx = -1.0f;
    float target = -1.0f;
    CanvasAspectRatioManager::SceneParts parts;
    parts.vfxAnimatorSetVFXScale = [&](float s) { vfx = s; };
    parts.targetSelectorSetScale = [&](float s) { target = s; };
    manager->SetSceneParts(parts);
    manager->SetAspectRatioFitters({canvasFitter});
    manager->FitAspectRatios();

    EXPECT_EQ(CanvasAspectRatioManager::lowerThanMinAR(), c.lower);
    EXPECT_EQ(CanvasAspectRatioManager::higherThanMaxAR(), c.higher);
    EXPECT_EQ(scaler->screenMatchMode(), c.match);
    EXPECT_EQ(fitter->aspectMode(), c.mode);
    if (c.mode != Mode::None) {
      EXPECT_NEAR(fitter->aspectRatio(), c.fitterRatio, 1e-5);
    } else {
      // The root was built 540 x 960, so a zero size delta has to come from the fit itself.
      EXPECT_EQ(root->rectTransform()->sizeDelta(), Vector2(0.0f, 0.0f));
    }
    EXPECT_EQ(safe->enabled(), c.safeArea);
    EXPECT_NEAR(vfx, c.vfxScale, 1e-4);
    EXPECT_NEAR(target, c.targetScale, 1e-5);
    EXPECT_EQ(manager->currentResolution(), Vector2(c.width, c.height));
    GameObject::Destroy(managerObject);
    GameObject::Destroy(root);
    // Only the fitter component is destroyed here, because its object is the shared canvas. The
    // frame gives the removals time to happen before the next case adds its own fitter.
    GameObject::Destroy(canvasFitter);
    h.Frame();
  }
}

TEST_F(ScrollAndAspectTest, DesktopRefitsWhenTheWindowTurnsLandscapeAndBack) {
  Utilities::SetPCVersionOverride(true);
  ui->SetSafeAreaOverride(engine::Rect{0, 0, 1080, 1920});
  GameObject* map = MakeRect(canvas, "Map", {0, 0}, {540, 960});
  // Starts 300 to the side, so the 0 expected in landscape is a value the code had to write.
  GameObject* mapContent = MakeRect(map, "MapContent", {300, 0}, {2000, 960});
  engine::Image* surface = MakeImage(map, "MapSurface", {0, 0}, {540, 960});
  auto* homeMap = map->AddComponent<HorizontalDragController>();
  homeMap->Setup(mapContent, surface);
  GameObject* gradients = MakeRect(canvas, "Gradients", {0, 0}, {10, 10});
  auto* manager = h.scene().CreateGameObject("Aspect")->AddComponent<CanvasAspectRatioManager>();
  manager->SetHomeMap(homeMap, gradients);
  manager->FitAspectRatios();
  h.Frame();
  h.Frame();
  EXPECT_TRUE(homeMap->enabled());
  EXPECT_FALSE(gradients->activeSelf());

  ui->SetSafeAreaOverride(engine::Rect{0, 0, 1920, 1080});
  // Nobody calls FitAspectRatios again: on desktop the manager notices the new size by itself
  // within one frame. Landscape gives 1080 / 1920 = 0.5625, far under 1.5, so the map stops
  // scrolling and the gradients appear.
  h.Frame();
  EXPECT_FALSE(homeMap->enabled());
  EXPECT_FALSE(surface->gameObject().activeSelf());
  EXPECT_TRUE(gradients->activeSelf());
  EXPECT_FLOAT_EQ(mapContent->rectTransform()->anchoredPosition().x, 0.0f);
  EXPECT_TRUE(CanvasAspectRatioManager::lowerThanMinAR());

  ui->SetSafeAreaOverride(engine::Rect{0, 0, 1080, 1920});
  h.Frame();
  EXPECT_TRUE(homeMap->enabled());
  EXPECT_TRUE(surface->gameObject().activeSelf());
  EXPECT_FALSE(gradients->activeSelf());
}

TEST_F(ScrollAndAspectTest, PhonesFitOnceAndTheDeviceOptionSetsTheSafeArea) {
  Utilities::SetPCVersionOverride(false);
  ASSERT_TRUE(ApplySimulatedDevice(*ui, "tall-phone"));
  // Set after the device, so the shape to fit is this one: 2400 / 1080 = 2.222, too tall.
  ui->SetSafeAreaOverride(engine::Rect{0, 0, 1080, 2400});
  auto* manager = h.scene().CreateGameObject("Aspect")->AddComponent<CanvasAspectRatioManager>();
  h.Frame();
  EXPECT_TRUE(CanvasAspectRatioManager::higherThanMaxAR());
  // The manager has fitted during its first frame and then switched itself off, which is why the
  // 1.778 shape set further down changes nothing.
  EXPECT_FALSE(manager->enabled());
  EXPECT_FALSE(ApplySimulatedDevice(*ui, "no-such-device"));
  ui->SetSafeAreaOverride(engine::Rect{0, 0, 1080, 1920});
  h.Frame();
  EXPECT_TRUE(CanvasAspectRatioManager::higherThanMaxAR());  // the phone does not follow later changes
}

// ---- vertical list ----

TEST_F(ScrollAndAspectTest, QuickDragGlidesSlowDragDoesNot) {
  struct Case {
    // Frames times dt is the length of the drag: 4 x 0.05 = 0.2 s glides, 31 x 0.01 = 0.31 s does
    // not. The time limit for a glide lies between the two.
    int frames;
    float dt;
    bool glides;
    float step;
  };
  for (const Case c : {Case{4, 0.05f, true, 100.0f}, Case{31, 0.01f, false, 0.0f}}) {
    SCOPED_TRACE(c.frames);
    DragController* list = MakeList();
    const float startY = 700.0f;
    list->UiDrag(At(startY));  // the first move only records
    EXPECT_TRUE(list->isDragging());
    EXPECT_FLOAT_EQ(MoverY(), 0.0f);
    for (int i = 0; i < c.frames; ++i) h.Frame(c.dt);
    // No scaler is on this canvas, so a pixel is one unit. The move is the difference to the
    // recorded point, 700 - 300 = 400.
    list->UiDrag(At(startY - 400.0f));  // 400 pixels up the screen
    EXPECT_FLOAT_EQ(MoverY(), 400.0f);
    list->UiEndDrag(At(startY - 400.0f));
    EXPECT_EQ(list->isGliding(), c.glides);
    EXPECT_NEAR(list->smoothOutAmount(), c.step, 1e-3);
    if (c.glides) {
      // One step a frame, shrinking by 10 x dt first: 100 - 100 x 10 x 0.02 = 80.
      h.Frame(0.02);
      EXPECT_NEAR(list->smoothOutAmount(), 80.0f, 1e-3);
      // The step that is added is the one already shrunk: 400 + 80 = 480.
      EXPECT_NEAR(MoverY(), 480.0f, 1e-3);
    }
    // The controller sits on the view, so this takes the mover and the receiver with it before the
    // next MakeList.
    GameObject::Destroy(&list->gameObject());
    h.Frame();
  }
}

TEST_F(ScrollAndAspectTest, DragThatTookNoTimeDoesNotGlide) {
  DragController* list = MakeList();
  list->UiDrag(At(700.0f));
  list->UiDrag(At(300.0f));
  list->UiEndDrag(At(300.0f));  // same frame: no drag time
  EXPECT_FALSE(list->isGliding());
  EXPECT_FLOAT_EQ(list->smoothOutAmount(), 0.0f);

  // Time scale 0 counts no drag time either.
  h.engine.time().SetTimeScale(0.0);
  list->UiDrag(At(700.0f));
  h.Frames(3);
  list->UiDrag(At(600.0f));
  list->UiEndDrag(At(600.0f));
  EXPECT_FALSE(list->isGliding());
  EXPECT_TRUE(std::isfinite(MoverY()));
  // Time has to run again here, or the last part would pass because of the stopped clock and not
  // because of the switch.
  h.engine.time().SetTimeScale(1.0);

  // Nor while every controller is switched off.
  DragController::DisableAllDragControllers();
  list->UiDrag(At(700.0f));
  h.Frames(3);
  list->UiDrag(At(650.0f));
  list->UiEndDrag(At(650.0f));
  EXPECT_FALSE(list->isGliding());
}

TEST_F(ScrollAndAspectTest, PulledBeyondTheLimitSpringsBackExactlyOntoIt) {
  DragController* list = MakeList();
  list->SetYPosition(840.0f);
  list->UiDrag(At(700.0f));
  list->UiDrag(At(500.0f));  // pulled 200 up: clamped to 50 beyond
  EXPECT_FLOAT_EQ(MoverY(), 890.0f);
  // 20 x 0.02 = 0.4 s of holding. The content stays at 890 all that time, since the spring only
  // pulls once the drag has ended.
  for (int i = 0; i < 20; ++i) h.Frame(0.02);  // slow release: no glide
  list->UiEndDrag(At(500.0f));
  h.Frame(0.02);
  EXPECT_NEAR(MoverY(), 890.0f - 16.0f, 1e-3);  // 800 units/s
  // With 16 units a frame the content goes 874, 858, 842; the fourth step would reach 826 and is
  // cut off at 840.
  h.Frame(0.02);
  h.Frame(0.02);
  h.Frame(0.02);
  EXPECT_FLOAT_EQ(MoverY(), 840.0f);  // stops exactly on the limit
}

TEST_F(ScrollAndAspectTest, KeysMoveAtFifteenHundredAndStopFiftyBeyond) {
  DragController* list = MakeList();
  // Ten short of the limit. The press gives 1500 x 0.01 = 15 and so 845; the spring's 800 x 0.01 =
  // 8 would lead to 837, but it halts at 840.
  list->SetYPosition(830.0f);
  list->DownKeyPressed();
  h.Frame(0.01);  // +15, then back 8 in the same frame, not below the limit
  EXPECT_NEAR(MoverY(), 840.0f, 1e-3);
  list->DownKeyPressed();
  h.Frame(0.01);
  // From the limit the net gain is 15 - 8 = 7 a frame, so the ten presses below would pass 890 if
  // the move were not clamped.
  EXPECT_NEAR(MoverY(), 847.0f, 1e-3);
  for (int i = 0; i < 10; ++i) {
    list->DownKeyPressed();
    h.Frame(0.01);
  }
  EXPECT_LE(MoverY(), 890.0f);
  list->UpKeyPressed();
  h.Frame(0.01);
  EXPECT_LT(MoverY(), 890.0f);
}

TEST_F(ScrollAndAspectTest, LimitsFollowTheContentHeightOnceFromTheOriginals) {
  // Has to come before MakeList, whose frame already computes the limits for this shape.
  ui->SetSafeAreaOverride(engine::Rect{0, 0, 1080, 2376});  // 2.2
  DragController* list = MakeList(1100.0f);
  // The content is 100 taller than the default 1000, so the authored 840 drops by 100.
  EXPECT_FLOAT_EQ(list->GetMaxLocYPos(), 740.0f);
  list->ComputeLimits();
  list->ComputeLimits();
  EXPECT_FLOAT_EQ(list->GetMaxLocYPos(), 740.0f);  // no accumulation
  // A further 1000 over the default would give 840 - 1000 = -160, which is held at 0.
  // RecalulateLimits waits for a later frame, so the old 740 can still be read right after the
  // call.
  mover->rectTransform()->SetSizeDelta({400, 2000});
  list->RecalulateLimits();
  EXPECT_FLOAT_EQ(list->GetMaxLocYPos(), 740.0f);  // a frame later
  h.Frame();
  h.Frame();
  EXPECT_FLOAT_EQ(list->GetMaxLocYPos(), 0.0f);  // not below 0

  // A squat screen keeps the authored limit.
  ui->SetSafeAreaOverride(engine::Rect{0, 0, 1536, 2048});
  auto* manager = h.scene().CreateGameObject("Aspect")->AddComponent<CanvasAspectRatioManager>();
  manager->FitAspectRatios();
  h.Frames(3);
  EXPECT_TRUE(CanvasAspectRatioManager::lowerThanMinAR());
  EXPECT_FLOAT_EQ(list->GetMaxLocYPos(), 840.0f);
  (void)manager;
}

TEST_F(ScrollAndAspectTest, DisableEnablePutsATopListBackACenterMapStays) {
  DragController* list = MakeList();
  list->SetYPosition(300.0f);
  // No frame runs between off and on, so the jump back to the top has to happen in the activation
  // itself.
  list->gameObject().SetActive(false);
  list->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(MoverY(), 0.0f);

  GameObject* mapView = MakeRect(canvas, "MapView", {0, 0}, {540, 400});
  GameObject* mapContent = MakeRect(mapView, "MapContent", {0, 0}, {1000, 400});
  auto* map = mapView->AddComponent<HorizontalDragController>();
  map->Setup(mapContent, MakeImage(mapView, "MapSurface", {0, 0}, {540, 400}));
  map->SetAnchorPoint(HorizontalDragController::AnchorPoint::Center);
  h.Frame();
  map->SetXPosition(-123.0f);
  mapView->SetActive(false);
  mapView->SetActive(true);
  EXPECT_FLOAT_EQ(mapContent->rectTransform()->anchoredPosition().x, -123.0f);
}

TEST_F(ScrollAndAspectTest, LimitsGivenToAnEnabledMapAreFittedToItsContent) {
  GameObject* mapView = MakeRect(canvas, "MapView", {0, 0}, {540, 400});
  GameObject* mapContent = MakeRect(mapView, "MapContent", {0, 0}, {900, 400});
  auto* map = mapView->AddComponent<HorizontalDragController>();
  map->Setup(mapContent, MakeImage(mapView, "MapSurface", {0, 0}, {540, 400}));
  map->SetAnchorPoint(HorizontalDragController::AnchorPoint::Left);
  // Unlike MakeList, this lets the map start first and sets the limits afterwards, so SetLimits
  // itself must do the fitting.
  h.Frame();
  // The content is 100 narrower than the reference width of 1000: the right limit moves by 100.
  map->SetLimits(-500.0f, 0.0f);
  EXPECT_FLOAT_EQ(map->maxLocXpos(), 100.0f);
}

TEST_F(ScrollAndAspectTest, TapPassesThroughToTheFirstHitOnly) {
  DragController* list = MakeList();
  engine::Image* buttonImage = MakeImage(mover, "Button", {0, 0}, {200, 100});
  auto* button = buttonImage->gameObject().AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.Add(this, [&] { ++clicks; });
  // The receiver goes back in front, so the tap lands on it first and reaches the button only by
  // being passed on.
  receiver->gameObject().SetAsLastSibling();
  h.Frame();
  script.Tap({270, 480});
  h.Frames(4);
  EXPECT_EQ(clicks, 1);
  // Passing a tap on must leave the receiver open to the pointer, otherwise the next drag would
  // miss the list.
  EXPECT_TRUE(receiver->raycastTarget());

  // A label lying over the button takes the tap: nothing is pressed.
  MakeImage(mover, "Label", {0, 0}, {200, 100})->gameObject().SetAsLastSibling();
  receiver->gameObject().SetAsLastSibling();
  h.Frame();
  script.Tap({270, 480});
  h.Frames(4);
  // Still the one click from the first tap: the label has no handler, and the tap does not go on
  // to what lies beneath it.
  EXPECT_EQ(clicks, 1);
  (void)list;
}

TEST_F(ScrollAndAspectTest, ScriptedDragScrollsTheListInCanvasUnits) {
  // A scaled canvas: half a unit per pixel on this 540-wide screen.
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  // The reference width of 1080 on 540 pixels makes each pixel worth 1080 / 540 = 2 canvas units.
  scaler->SetReferenceResolution({1080, 1920});
  DragController* list = MakeList();
  h.Frame();
  script.Drag({270, 620}, {270, 420}, 10);
  h.Frames(14);
  // 200 pixels on screen are 400 canvas units; the quick drag then glides on.
  EXPECT_GT(MoverY(), 390.0f);
  EXPECT_LE(MoverY(), 840.0f);
  // The glide may have ended or may still run here, so the test asks only that the content never
  // slides back.
  const float afterDrag = MoverY();
  h.Frames(30);
  EXPECT_GE(MoverY(), afterDrag);
  (void)list;
}

// ---- swipes ----

TEST_F(ScrollAndAspectTest, SwipeNeedsMoreThanTheMinimumDistance) {
  auto* swipe = h.scene().CreateGameObject("Swipe")->AddComponent<SwipeDetector>();
  int left = 0;
  int right = 0;
  swipe->SwipeLeft = [&] { ++left; };
  swipe->SwipeRight = [&] { ++right; };
  const struct {
    float from, to;
    int left, right;
  } cases[] = {{500, 400, 0, 0}, {500, 399, 1, 0}, {500, 600, 1, 0}, {500, 601, 1, 1}};
  // The distance must exceed 100: 500 to 400 is exactly 100 and counts for nothing, 399 is a
  // swipe. The expected counts add up over the rows, which is why left stays 1 in the last two.
  for (const auto& c : cases) {
    swipe->OnMouseDown(c.from);
    swipe->OnMouseUp(c.to);
    EXPECT_EQ(left, c.left) << c.from << "->" << c.to;
    EXPECT_EQ(right, c.right) << c.from << "->" << c.to;
  }
  // No listener: nothing is raised, nothing breaks.
  swipe->SwipeLeft = nullptr;
  // 400 to the left is well over the minimum, so this does reach the point where the empty
  // callback has to be skipped.
  swipe->OnMouseDown(500);
  swipe->OnMouseUp(100);
}

TEST_F(ScrollAndAspectTest, UiSwipeMeasuresInCanvasUnitsAndPassesTaps) {
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution({1080, 1920});
  engine::Image* buttonImage = MakeImage(canvas, "Button", {0, 0}, {300, 300});
  auto* button = buttonImage->gameObject().AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.Add(this, [&] { ++clicks; });
  // Made after the button and therefore in front of it, so the detector gets the pointer first.
  engine::Image* surface = MakeImage(canvas, "Surface", {0, 0}, {1080, 1920});
  auto* swipe = surface->gameObject().AddComponent<UiSwipeDetector>();
  swipe->Setup(surface, true);
  int left = 0;
  swipe->SwipeLeft = [&] { ++left; };
  h.Frame();
  // 60 pixels are 120 canvas units: a swipe.
  script.Drag({300, 480}, {240, 480}, 4);
  h.Frames(8);
  EXPECT_EQ(left, 1);
  // The swipe began over the button, so this shows that a swipe is kept from it.
  EXPECT_EQ(clicks, 0);
  // 40 pixels are 80 units: a tap, passed to the button.
  script.PointerDown({270, 480});
  h.Frame();
  script.PointerUp();
  h.Frames(3);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace vestrel::test
