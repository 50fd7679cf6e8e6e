#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "app/DemoController.h"
#include "app/DemoScene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "sdl/OffscreenSceneTest.h"

namespace {

using engine::Color;
using engine::PixelBuffer;
using engine::Rect;

// How many pixels of a rect are within a few steps of a colour.
int CountNear(const PixelBuffer& pixels, const Rect& area, const char* hex, int tolerance = 12) {
  Color want = Color::FromHex(hex).value();
  int count = 0;
  for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
    for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
      if (!pixels.Contains(x, y)) continue;
      const std::uint8_t* p = pixels.At(x, y);
      if (std::abs(p[0] - static_cast<int>(want.r * 255)) <= tolerance &&
          std::abs(p[1] - static_cast<int>(want.g * 255)) <= tolerance &&
          std::abs(p[2] - static_cast<int>(want.b * 255)) <= tolerance) {
        ++count;
      }
    }
  }
  return count;
}

float Luminance(const std::uint8_t* p) { return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]; }

// The demo scene on the software renderer, offscreen: no display needed.
class DemoScreenshot : public vestrel::test::OffscreenSceneTest {
protected:
  void SetUp() override {
    StartRendering();
    if (HasFatalFailure()) return;
    vestrel::RegisterDemoScene(h.scenes(), vestrel::DemoServices{&audio, clips.get(), &input});
    ASSERT_TRUE(h.LoadSceneNow(vestrel::DEMO_SCENE_NAME));
    controller = h.scene().FindObjectOfType<vestrel::DemoController>();
    ASSERT_TRUE(controller);
  }

  vestrel::DemoController* controller = nullptr;
};

TEST_F(DemoScreenshot, ShowsTextPictureAndButton) {
  h.Frames(10);
  PixelBuffer pixels = Shot("demo.png");
  ASSERT_EQ(pixels.width, WIDTH);
  ASSERT_EQ(pixels.height, HEIGHT);

  // Not blank: many distinct colours (text edges, the picture, the button).
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i + 3 < pixels.rgba.size(); i += 4) {
    colours.insert((pixels.rgba[i] >> 3) << 10 | (pixels.rgba[i + 1] >> 3) << 5 | (pixels.rgba[i + 2] >> 3));
  }
  EXPECT_GT(colours.size(), 50u);

  // Background, the emblem's orange around the centre, the button's blue below it.
  EXPECT_GT(CountNear(pixels, Rect{0, 0, 40, 40}, "#1B2A41"), 1500);
  EXPECT_GT(CountNear(pixels, Rect{150, 300, 240, 240}, "#F39C12"), 4000);
  EXPECT_GT(CountNear(pixels, Rect{105, 650, 330, 80}, "#2E86C1"), 10000);
  // The title's coloured run (the "<color=#F39C12>" tag) in the top band.
  EXPECT_GT(CountNear(pixels, Rect{0, 50, 540, 100}, "#F39C12", 40), 200);

  // The title band has contrast: light glyphs on the dark background.
  float darkest = 255.0f;
  float lightest = 0.0f;
  for (int y = 60; y < 130; ++y) {
    for (int x = 20; x < 520; ++x) {
      float l = Luminance(pixels.At(x, y));
      darkest = std::min(darkest, l);
      lightest = std::max(lightest, l);
    }
  }
  EXPECT_LT(darkest, 60.0f);
  EXPECT_GT(lightest, 200.0f);
}

TEST_F(DemoScreenshot, ButtonCountsClicksAndTheEmblemKeepsTurning) {
  h.Frames(2);
  engine::GameObject* emblem = h.scene().Find("Canvas/Emblem");
  ASSERT_TRUE(emblem);
  float before = emblem->transform().localEulerAngles().z;
  PixelBuffer first = Shot("demo-before-click.png");

  // The button's centre: canvas (0, -420) at half scale, below the screen's centre.
  script.Tap({270.0f, 480.0f + 210.0f});
  h.Frames(30);
  EXPECT_EQ(controller->clickCount(), 1);
  auto* label = h.scene().Find("Canvas/Button/Label")->GetComponent<engine::Text>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "Clicked <b>1</b> time");
  EXPECT_EQ(audio.OneShots(), (std::vector<std::string>{"click"}));

  PixelBuffer second = Shot("demo-after-click.png");
  EXPECT_GT(CountNear(second, Rect{105, 650, 330, 80}, "#27AE60"), 10000);
  EXPECT_LT(CountNear(second, Rect{105, 650, 330, 80}, "#2E86C1"), 100);

  // Half a second later the emblem has turned, on screen as well.
  float after = emblem->transform().localEulerAngles().z;
  EXPECT_GT(std::abs(after - before), 20.0f);
  int changed = 0;
  for (int y = 300; y < 540; ++y) {
    for (int x = 150; x < 390; ++x) {
      if (std::memcmp(first.At(x, y), second.At(x, y), 3) != 0) ++changed;
    }
  }
  EXPECT_GT(changed, 2000);

  // A tap beside the button does nothing.
  script.Tap({20.0f, 690.0f});
  h.Frames(3);
  EXPECT_EQ(controller->clickCount(), 1);
}

TEST_F(DemoScreenshot, EscapeQuits) {
  h.Frame();
  EXPECT_FALSE(h.engine.quitRequested());
  script.PressKey(engine::Key::Escape);
  h.Frame();
  EXPECT_TRUE(h.engine.quitRequested());
}

TEST(DemoController, LabelsAndColours) {
  EXPECT_EQ(vestrel::DemoController::LabelFor(0), "Tap me");
  EXPECT_EQ(vestrel::DemoController::LabelFor(1), "Clicked <b>1</b> time");
  EXPECT_EQ(vestrel::DemoController::LabelFor(12), "Clicked <b>12</b> times");
  // The colour comes round again after the palette.
  EXPECT_EQ(vestrel::DemoController::ButtonColorFor(0), vestrel::DemoController::ButtonColorFor(4));
  EXPECT_NE(vestrel::DemoController::ButtonColorFor(0), vestrel::DemoController::ButtonColorFor(1));
}

}  // namespace
