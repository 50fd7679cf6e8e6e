#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeAreaInset.h"
#include "engine/ui/UIFixture.h"
#include "game/battle/view/FieldCanvas.h"
#include "game/ui/general/CanvasAspectRatioManager.h"

namespace vestrel::test {
namespace {

using engine::GameObject;
using engine::Vector2;

// The board canvas's reference follows the battlefield picture, and grows with screens taller
// than the highest ratio the layout is drawn for.
TEST(FieldCanvasFit, ReferenceFollowsThePictureAndTallScreens) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float ratio, backgroundHeight, referenceHeight;
    bool safeArea;
  } cases[] = {
      {1.778f, 1920.0f, 1920.0f, true},        // a 16:9 phone: the plain reference
      {1.778f, 2400.0f, 1536.0f, true},        // a taller picture shrinks the reference
      {2.0f, 2160.0f, 1706.67f, true},         // tall, still inside the drawn band
      {2.1f, 1920.0f, 1920.0f, true},          // exactly the highest ratio counts as inside
      {2.4f, 1920.0f, 2194.29f, false},        // 2.4 x 1920 / 2.1, no safe-area inset
      {2.222f, 2400.0f, 2031.54f, false},      // a 1080 x 2400 phone
      {0.5625f, 1920.0f, 1920.0f, true},       // a landscape desktop window
      {1.333f, 0.0f, 1920.0f, true},           // a picture not laid out yet keeps the reference
      {1.778f, nan, 1920.0f, true},
      {1.778f, -20.0f, 1920.0f, true},
      {nan, 1920.0f, 1920.0f, true},           // no ratio: nothing is boxed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ratio " << c.ratio << ", picture " << c.backgroundHeight);
    const FieldCanvas::Fit fit = FieldCanvas::ComputeFit(c.ratio, CanvasAspectRatioManager::MAX_AR, c.backgroundHeight);
    EXPECT_FLOAT_EQ(fit.referenceResolution.x, 1080.0f);
    EXPECT_NEAR(fit.referenceResolution.y, c.referenceHeight, 0.01f);
    EXPECT_EQ(fit.safeArea, c.safeArea);
  }
}

class FieldCanvasTest : public engine::uitest::UIFixture {
protected:
  FieldCanvasTest() {
    CanvasAspectRatioManager::ResetStatics();
    canvas = MakeCanvas("Board Canvas");
    scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    background = MakeRect(canvas, "Battlefield", {}, {});
    background->rectTransform()->Stretch();
    GameObject* safe = MakeRect(canvas, "Safe Area", {}, {});
    safe->rectTransform()->Stretch();
    inset = safe->AddComponent<engine::SafeAreaInset>();
  }
  ~FieldCanvasTest() override { CanvasAspectRatioManager::ResetStatics(); }

  FieldCanvas* AddFieldCanvas() {
    auto* field = canvas->AddComponent<FieldCanvas>();
    field->Setup(scaler, nullptr, inset);
    field->SetBattlefieldBackground(background);
    return field;
  }

  GameObject* canvas = nullptr;
  GameObject* background = nullptr;
  engine::CanvasScaler* scaler = nullptr;
  engine::SafeAreaInset* inset = nullptr;
};

// The fit waits for the frame's layout, then sets the reference and the inset; a fit asked for
// while the scene is still being built runs once the canvas starts.
TEST_F(FieldCanvasTest, AFitWaitsForTheFramesLayoutAndAnEarlyOneRunsAtStart) {
  FieldCanvas* field = AddFieldCanvas();
  auto* manager = h.scene().CreateGameObject("Aspect")->AddComponent<CanvasAspectRatioManager>();
  manager->SetAspectRatioFitters({field});
  manager->FitAspectRatios();  // 540 x 960: a 16:9 phone
  EXPECT_EQ(field->fitsApplied(), 0) << "not started yet";
  h.Frame();
  EXPECT_EQ(field->fitsApplied(), 1);
  EXPECT_EQ(scaler->referenceResolution(), Vector2(1080.0f, 1920.0f)) << "the picture fills the 1080 x 1920 canvas";
  EXPECT_TRUE(inset->enabled());

  field->FitAspectRatio(2.4f, CanvasAspectRatioManager::MIN_AR, CanvasAspectRatioManager::MAX_AR,
                        CanvasAspectRatioManager::IDEAL_AR_INV);
  EXPECT_EQ(field->fitsApplied(), 1) << "the fit waits for the end of the frame";
  EXPECT_EQ(scaler->referenceResolution(), Vector2(1080.0f, 1920.0f));
  h.Frame();
  EXPECT_EQ(field->fitsApplied(), 2);
  EXPECT_NEAR(scaler->referenceResolution().y, 2.4f * 1920.0f / 2.1f, 0.01f);
  EXPECT_FALSE(inset->enabled());
}

}  // namespace
}  // namespace vestrel::test
