/*
 * Checks that what a camera shows and what a pointer hits agree, and that the layout pieces for
 * different screen shapes work together. The first test covers the camera's conversions alone.
 * CameraCanvasTest then puts a board canvas in front of a camera and compares the drawn quads with
 * raycasts and taps at the same pixels. AspectFitTest nests a fitter inside a safe-area inset
 * inside a scaled canvas, and switches between simulated devices.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/render/Camera2D.h"
#include "engine/render/DrawCommand.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeAreaInset.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::uitest {
namespace {

TEST(Camera2D, WorldAndScreenConvertBothWays) {
  vestrel::test::EngineHarness h;
  auto* camera = h.scene().CreateGameObject("Camera")->AddComponent<Camera2D>();
  // The orthographic size is half the visible height, so 960 pixels show 960 units, 1 pixel a
  // unit.
  camera->SetOrthographicSize(480.0f);  // 960 world units tall
  const Vector2 screen{540.0f, 960.0f};
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(screen), 1.0f);
  camera->SetPosition({100.0f, 50.0f});
  camera->SetZoom(2.0f);
  EXPECT_FLOAT_EQ(camera->PixelsPerUnit(screen), 2.0f);
  EXPECT_EQ(camera->WorldToScreen({100.0f, 50.0f, 0.0f}, screen), (Vector2{270.0f, 480.0f}));
  // 10 units at 2 pixels each are 20 pixels: 270 + 20 across, and 480 - 20 because screen y runs
  // down.
  EXPECT_EQ(camera->WorldToScreen({110.0f, 60.0f, 0.0f}, screen), (Vector2{290.0f, 460.0f}));  // y up in the world
  const Vector2 back = camera->ScreenToWorld({290.0f, 460.0f}, screen);
  EXPECT_FLOAT_EQ(back.x, 110.0f);
  EXPECT_FLOAT_EQ(back.y, 60.0f);
  const Rect visible = camera->VisibleWorldRect(screen);
  // Zoom 2 halves what is seen: 540 / 2 by 960 / 2.
  EXPECT_FLOAT_EQ(visible.width, 270.0f);
  EXPECT_FLOAT_EQ(visible.height, 480.0f);
  // A zoom of 0 would give 0 pixels a unit, with no way back from screen to world, so the old
  // value stays.
  camera->SetZoom(0.0f);  // refused
  EXPECT_FLOAT_EQ(camera->zoom(), 2.0f);
}

// A board canvas laid out in world units (a 1000 x 1000 board with its centre at the origin),
// shown by a camera.
class CameraCanvasTest : public UIFixture {
protected:
  CameraCanvasTest() {
    camera = h.scene().CreateGameObject("Board Camera")->AddComponent<Camera2D>();
    camera->SetOrthographicSize(480.0f);
    board = h.scene().CreateUIObject("Board");
    auto* canvas = board->AddComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::CameraSpace);
    canvas->SetWorldCamera(camera);
    board->rectTransform()->SetSizeDelta({1000.0f, 1000.0f});
    slot = MakeImage(board, "Slot", {100.0f, 100.0f}, {50.0f, 50.0f});
    slot->gameObject().AddComponent<Button>()->onClick.Add([this] { ++clicks; });
    // Lays out and draws once, so tests can read quads and raycast straight away.
    h.Frame();
  }
  // Keeps only the quads, in drawing order; the copies stay valid when the next frame changes the
  // display list.
  std::vector<DrawCommand> Quads() const {
    std::vector<DrawCommand> quads;
    for (const auto& cmd : renderer.displayList()) {
      if (cmd.kind == DrawCommand::Kind::Quad) quads.push_back(cmd);
    }
    return quads;
  }

  Camera2D* camera = nullptr;
  GameObject* board = nullptr;
  Image* slot = nullptr;
  int clicks = 0;
};

TEST_F(CameraCanvasTest, BoardDrawsWhereTheCameraShowsIt) {
  EXPECT_EQ(board->rectTransform()->sizeDelta(), (Vector2{1000.0f, 1000.0f}));  // not sized to the screen
  auto quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  // Slot centre (100, 100) in the world: screen (370, 380) at 1 pixel a unit.
  EXPECT_FLOAT_EQ(quads[0].vertices[0].position.x, 345.0f);
  // Vertex 0 is the top left, half the 50-unit slot from its centre: 370 - 25 and 380 - 25.
  EXPECT_FLOAT_EQ(quads[0].vertices[0].position.y, 355.0f);

  camera->SetPosition({100.0f, 100.0f});
  camera->SetZoom(2.0f);
  h.Frame();
  quads = Quads();
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_FLOAT_EQ(quads[0].vertices[0].position.x, 270.0f - 50.0f);  // 25 units at 2 pixels each
  // Vertex 2 is the bottom right, so the half size is added, and y grows downwards.
  EXPECT_FLOAT_EQ(quads[0].vertices[2].position.y, 480.0f + 50.0f);
}

TEST_F(CameraCanvasTest, PointerHitsGoThroughTheSameCamera) {
  EXPECT_EQ(Names(ui->RaycastAll({370.0f, 380.0f})), (std::vector<std::string>{"Slot"}));
  camera->SetPosition({100.0f, 100.0f});
  camera->SetZoom(2.0f);
  h.Frame();
  // That pixel is now 100 / 2 = 50 units right of and above the slot's centre, beyond its half
  // size of 25.
  EXPECT_TRUE(ui->RaycastAll({370.0f, 380.0f}).empty());  // the old place shows other world
  EXPECT_EQ(Names(ui->RaycastAll({310.0f, 440.0f})), (std::vector<std::string>{"Slot"}));  // 20 units off centre
  EXPECT_TRUE(ui->RaycastAll({330.0f, 480.0f}).empty());  // 30 units: outside the 25-unit half
  // 15 units right of and 10 below the slot's centre, so inside it.
  script.Tap({300.0f, 500.0f});
  h.Frames(3);
  EXPECT_EQ(clicks, 1);
  const auto local = ui->ScreenPointToLocal(*board->rectTransform(), {310.0f, 440.0f});
  ASSERT_TRUE(local.has_value());
  // The board's centre is at the world origin, so local and world points are equal: 100 + (310 -
  // 270) / 2 = 120.
  EXPECT_FLOAT_EQ(local->x, 120.0f);  // board units: the world under the pointer
  EXPECT_FLOAT_EQ(local->y, 120.0f);
}

// The aspect-ratio pieces: a scaler, a fitter and a safe-area inset on a simulated device.
class AspectFitTest : public UIFixture {
protected:
  AspectFitTest() {
    root = MakeCanvas("Canvas");
    scaler = root->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    safe = MakeRect(root, "Safe Area", {}, {0.0f, 0.0f});
    safe->rectTransform()->Stretch();
    inset = safe->AddComponent<SafeAreaInset>();
    box = MakeRect(safe, "Layout", {}, {0.0f, 0.0f});
    fitter = box->AddComponent<AspectRatioFitter>();
  }
  // The output size and the device must both be set before the frame, since that frame lays out
  // from them. Each caller passes an output with the device's own proportions.
  void Show(const char* device, Vector2 output) {
    renderer.SetOutputSize(output);
    ui->SetSimulatedDevice(DeviceProfile::Parse(device));
    h.Frame();
  }
  GameObject* root = nullptr;
  CanvasScaler* scaler = nullptr;
  GameObject* safe = nullptr;
  SafeAreaInset* inset = nullptr;
  GameObject* box = nullptr;
  AspectRatioFitter* fitter = nullptr;
};

TEST_F(AspectFitTest, SimulatedDevicesGiveTheirSafeAreaAndRatio) {
  struct Case {
    const char* device;
    Vector2 output;
    // Height over width of the safe area, not of the screen: the notched phone gives 1110 / 540,
    // though its screen is 1200 / 540.
    float ratio;
    Rect safeArea;
  };
  // In the written-out form the first two insets come off the height and the last two off the
  // width: 1000 - 50 - 50 = 900 and 600 - 20 - 20 = 560.
  const Case cases[] = {
      {"phone", {540.0f, 960.0f}, 1.7777778f, {0.0f, 0.0f, 540.0f, 960.0f}},
      {"tall-phone", {540.0f, 1200.0f}, 2.2222222f, {0.0f, 0.0f, 540.0f, 1200.0f}},
      {"notched-phone", {540.0f, 1200.0f}, 2.0555556f, {0.0f, 30.0f, 540.0f, 1110.0f}},
      {"tablet", {768.0f, 1024.0f}, 1.3333334f, {0.0f, 0.0f, 768.0f, 1024.0f}},
      {"landscape", {960.0f, 540.0f}, 0.5625f, {0.0f, 0.0f, 960.0f, 540.0f}},
      {"600x1000:50,50,20,20", {600.0f, 1000.0f}, 900.0f / 560.0f, {20.0f, 50.0f, 560.0f, 900.0f}},
  };
  for (const Case& c : cases) {
    Show(c.device, c.output);
    EXPECT_NEAR(ui->safeAreaAspectRatio(), c.ratio, 1e-5f) << c.device;
    EXPECT_EQ(ui->safeArea(), c.safeArea) << c.device;
  }
  // Opened before the bad names are parsed so that it catches their errors.
  LogCapture log;
  EXPECT_FALSE(DeviceProfile::Parse("huge").has_value());
  EXPECT_FALSE(DeviceProfile::Parse("100x0").has_value());
  EXPECT_FALSE(DeviceProfile::Parse("100x100:60,60,0,0").has_value());  // nothing left
  EXPECT_TRUE(log.Contains("not understood", spdlog::level::err));
}

TEST_F(AspectFitTest, TallPhoneBoxesTheLayoutTabletBandsTheSides) {
  // Taller than 2.1: expand, a 1 : 2.1 box, safe-area inset off.
  scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  fitter->SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
  fitter->SetAspectRatio(1.0f / 2.1f);
  inset->SetEnabled(false);
  Show("tall-phone", {540.0f, 1200.0f});
  EXPECT_FLOAT_EQ(root->GetComponent<Canvas>()->scaleFactor(), 0.5f);  // min(540/1080, 1200/1920)
  const Vector2 tall = box->rectTransform()->size();
  EXPECT_FLOAT_EQ(tall.x, 1080.0f);
  // 1080 x 2.1 = 2268, and the canvas is 1200 / 0.5 = 2400 units high, which leaves 132 for the
  // two bands.
  EXPECT_NEAR(tall.y, 2268.0f, 0.05f);  // bands above and below inside 2400 units

  // Squatter than 1.5: a 9 : 16 box with bands at the sides, insets on.
  fitter->SetAspectRatio(0.5625f);
  inset->SetEnabled(true);
  Show("tablet", {768.0f, 1024.0f});
  const float scale = root->GetComponent<Canvas>()->scaleFactor();
  // Expand takes the smaller ratio, here the height's: 768 / 1080 is about 0.71, 1024 / 1920 about
  // 0.53.
  EXPECT_FLOAT_EQ(scale, 1024.0f / 1920.0f);
  const Vector2 wide = box->rectTransform()->size();
  EXPECT_NEAR(wide.y, 1920.0f, 0.05f);
  EXPECT_NEAR(wide.x, 1080.0f, 0.05f);
  // The canvas is 768 / scale = 1440 units wide and the box 1080, so 180 are left on each side.
  EXPECT_GT(safe->rectTransform()->size().x, wide.x);

  // The notch's inset shrinks the middle band's layout.
  scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  fitter->SetAspectMode(AspectRatioFitter::AspectMode::None);
  box->rectTransform()->Stretch();
  Show("notched-phone", {540.0f, 1200.0f});
  // At a factor of 0.5 the safe height of 1110 pixels is 2220 units, out of 2400 for the full
  // screen.
  EXPECT_NEAR(safe->rectTransform()->size().y, 2220.0f, 0.05f);
}

}  // namespace
}  // namespace engine::uitest
