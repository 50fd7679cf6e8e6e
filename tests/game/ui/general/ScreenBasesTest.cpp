/*
 * Checks the shared building blocks of screens: input blocking, backdrop fades, popups, canvas
 * switching and the loading icon. Tests start an action, step frames with a chosen length, and
 * then read colours, scales, enabled flags and callback counts. Setting the time scale to zero
 * separates the two clocks: fades and popups must go on in real time, while the loading icon must
 * stop. Several cases repeat a call while an animation is running, or once its work is done, to
 * pin down which requests are ignored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/events/Callback.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/ui/general/CanvasSelector.h"
#include "game/ui/general/FadePanel.h"
#include "game/ui/general/InputBlocker.h"
#include "game/ui/general/LoadingIcon.h"
#include "game/ui/general/PopupBackground.h"
#include "game/support/ShellFixture.h"

namespace vestrel::test {
namespace {

using engine::GameObject;

class ScreenBasesTest : public ShellFixture {
protected:
  // The colour's alpha matters to the fade tests: a panel darkens to the alpha its image was
  // given, not to full black.
  engine::Image* MakeImage(const char* name, engine::Color color, GameObject* parent = nullptr) {
    GameObject* object = h.scene().CreateUIObject(name, parent);
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
  }
};

TEST_F(ScreenBasesTest, InputBlockCountsRequestsAndNeverGoesBelowZero) {
  engine::Image* picture = MakeImage("Block", engine::Color::Black());
  auto* blocker = picture->gameObject().AddComponent<InputBlocker>();
  blocker->Setup(picture);
  int started = 0;
  int finished = 0;
  blocker->BlockingStarted = [&] { ++started; };
  blocker->BlockingFinished = [&] { ++finished; };
  EXPECT_FALSE(picture->enabled());

  blocker->BlockInput();
  blocker->BlockInput();
  EXPECT_TRUE(picture->enabled());
  // Disable hides the picture but leaves the count at 2, so the general query stays true while the
  // real-time duel query turns false.
  blocker->Disable();  // the battle's target choice: picture off, keys still blocked
  EXPECT_FALSE(picture->enabled());
  EXPECT_TRUE(blocker->blockingActive());
  EXPECT_FALSE(blocker->blockingActiveRealtimeDuel());
  blocker->Enable();
  EXPECT_TRUE(picture->enabled());
  blocker->DeblockInput();
  blocker->DeblockInput();
  // Two blocks and two releases raise each event once, on the first block and the last release;
  // Disable and Enable raise neither.
  EXPECT_EQ(started, 1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(picture->enabled());

  // An unpaired release is refused: the next request still blocks.
  blocker->DeblockInput();
  // The count stays at 0. Were it to fall to -1, the next BlockInput would only bring it back to 0
  // and input would stay open.
  EXPECT_EQ(blocker->blockingAmount(), 0);
  EXPECT_TRUE(capture.Contains("DeblockInput without a matching BlockInput", spdlog::level::err));
  EXPECT_EQ(finished, 1);
  blocker->BlockInput();
  EXPECT_TRUE(blocker->blockingActive());
  EXPECT_TRUE(picture->enabled());
  EXPECT_EQ(started, 2);
}

TEST_F(ScreenBasesTest, FadesCountRealTimeCappedPerFrameAndDarkenOnlyFromHidden) {
  engine::Image* image = MakeImage("Backdrop", engine::Color{0.0f, 0.0f, 0.0f, 0.8f});
  image->SetEnabled(false);
  auto* panel = image->gameObject().AddComponent<FadePanel>();
  panel->Setup(image);
  int deactivated = 0;
  panel->_OnDeactivate.Add([&] { ++deactivated; });
  h.Frame();

  h.time().SetTimeScale(0.0f);  // interface fades ignore the time scale
  panel->Darken();              // first step runs now, with this frame's delta (1/60 s)
  // Read after Darken has made its first step, so the difference below measures the long frame
  // alone.
  const float first = image->color().a;
  h.Frame(0.5);  // a long frame moves the fade by 0.05 s only
  // The full fade to 0.8 takes 0.25 s, so a capped 0.05 s step adds 0.8 * 0.05 / 0.25 = 0.16.
  EXPECT_NEAR(image->color().a - first, 0.8f * 0.05f / 0.25f, 1e-4f);
  EXPECT_TRUE(panel->animationBusy());
  h.RunUntil([&] { return !panel->animationBusy(); }, 1.0);
  EXPECT_FLOAT_EQ(image->color().a, 0.8f);
  EXPECT_TRUE(image->enabled());

  panel->Darken();  // already dark: nothing
  EXPECT_FALSE(panel->animationBusy());

  panel->Brighten();
  h.RunUntil([&] { return !panel->animationBusy(); }, 1.0);
  // The deactivate event comes once, at the end of brightening, when the image is switched off.
  EXPECT_EQ(deactivated, 1);
  EXPECT_FALSE(image->enabled());

  // Brighten on a hidden backdrop shows it dark first.
  panel->Brighten();
  EXPECT_TRUE(image->enabled());
  // The first step has already run: one of 1/60 s takes off about 0.053 and leaves about 0.747,
  // hence a bound below 0.8.
  EXPECT_GT(image->color().a, 0.7f);
}

TEST_F(ScreenBasesTest, TapsOnABackdropAreIgnoredWhileItFadesOrWhenSwitchedOff) {
  engine::Image* image = MakeImage("Backdrop", engine::Color::Black());
  // Darken does nothing on a visible backdrop, so the image has to start hidden for the fade to
  // begin.
  image->SetEnabled(false);
  auto* panel = image->gameObject().AddComponent<FadePanel>();
  panel->Setup(image, false, /*brightenOnClick=*/true);
  int clicks = 0;
  panel->_OnClick.Add([&] { ++clicks; });
  panel->Darken();
  panel->OnPointerDown();  // fading
  EXPECT_EQ(clicks, 0);
  h.RunUntil([&] { return !panel->animationBusy(); }, 1.0);
  // The fade is over by now, so this switch alone is what blocks the tap.
  panel->DisablePointerDown(true);
  panel->OnPointerDown();
  EXPECT_EQ(clicks, 0);
  panel->DisablePointerDown(false);
  panel->OnPointerDown();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(panel->animationBusy());  // brightening on the tap
}

TEST_F(ScreenBasesTest, PopupOpensAndClosesOnRealTimeAndIgnoresRequestsWhileAnimating) {
  GameObject* root = h.scene().CreateUIObject("Popup");
  engine::Image* backdropImage = MakeImage("Backdrop", engine::Color::Black(), root);
  backdropImage->SetEnabled(false);
  auto* backdrop = backdropImage->gameObject().AddComponent<FadePanel>();
  backdrop->Setup(backdropImage);
  GameObject* body = h.scene().CreateUIObject("Body", root);
  auto* popup = root->AddComponent<PopupBackground>();
  popup->Setup(backdrop, body, false);
  h.Frame();

  int opened = 0;
  int closed = 0;
  int closing = 0;
  popup->IsOpened = [&] { ++opened; };
  popup->ClosingStarted = [&] { ++closing; };
  h.time().SetTimeScale(0.0f);
  popup->Show();
  // Show sets the scale to zero at once, before any frame, so the body is never drawn at full size
  // first.
  EXPECT_FLOAT_EQ(body->transform().localScale().x, 0.0f);
  h.Frames(6, 0.05);  // 0.3 s of real time
  EXPECT_EQ(opened, 1);
  EXPECT_NEAR(body->transform().localScale().x, 1.0f, 1e-5f);
  EXPECT_TRUE(backdropImage->enabled());

  popup->IsClosed = [&] { ++closed; };
  popup->Close();
  h.Frame(0.05);
  popup->Close();  // within 0.2 s: ignored
  h.Frames(6, 0.05);
  // Close was called twice but closing started once: the second call came 0.05 s into the
  // animation and was dropped.
  EXPECT_EQ(closing, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_NEAR(body->transform().localScale().x, 0.0f, 1e-5f);
  // One-shot: a later close without a new listener raises nothing.
  popup->Close();
  h.Frames(6, 0.05);
  EXPECT_EQ(closed, 1);
  // ClosingStarted keeps its listener and counts the later close, while IsClosed was used up by
  // the first.
  EXPECT_EQ(closing, 2);
}

TEST_F(ScreenBasesTest, CanvasSelectorCyclesTabsAndWrapsAfterTheLast) {
  std::vector<GameObject*> canvases;
  for (const char* name : {"Canvas0", "Canvas1", "Canvas2"}) canvases.push_back(h.scene().CreateGameObject(name));
  engine::Callback<int> headerClicked;
  std::vector<int> forced;
  auto* selector = h.scene().CreateGameObject("Selector")->AddComponent<CanvasSelector>();
  selector->SetCanvases(canvases);
  // The selector moves the tab bar and learns the result through the same callback a user's click
  // would raise. This lambda must therefore invoke it, or the bar would never report the new tab.
  selector->SetTabBar(&headerClicked, [&](int tab) {
    forced.push_back(tab);
    headerClicked.Invoke(tab);  // the tab bar reports the tab it selected
  });
  h.Frame();
  EXPECT_TRUE(canvases[0]->activeSelf());
  EXPECT_FALSE(canvases[1]->activeSelf());
  EXPECT_TRUE(forced.empty());  // canvas 0 without touching the tab bar

  selector->ShowNextCanvas();
  selector->ShowNextCanvas();
  EXPECT_TRUE(canvases[2]->activeSelf());
  selector->ShowNextCanvas();
  EXPECT_EQ(selector->lastHeaderClicked(), 0);
  EXPECT_TRUE(canvases[0]->activeSelf());
  EXPECT_FALSE(canvases[2]->activeSelf());
  // Each step asks for the next index, and after the last of three canvases it wraps: 1, 2, then
  // 0.
  EXPECT_EQ(forced, (std::vector<int>{1, 2, 0}));
}

TEST_F(ScreenBasesTest, LoadingIconTurnsClockwiseOnGameTime) {
  auto* icon = h.scene().CreateGameObject("Icon")->AddComponent<LoadingIcon>();
  h.Frame(0.125);
  const float start = icon->transform().localEulerAngles().z;
  h.Frames(4, 0.125);
  // Four frames of 0.125 s make 0.5 s, so 100 degrees means 200 degrees per second; clockwise is
  // negative on z.
  EXPECT_NEAR(icon->transform().localEulerAngles().z - start, -100.0f, 1e-3f);
  h.time().SetTimeScale(0.0f);
  h.Frames(4, 0.125);
  // With the time scale at zero the same four frames add nothing, so the angle stays at -100 from
  // the start.
  EXPECT_NEAR(icon->transform().localEulerAngles().z - start, -100.0f, 1e-3f);
}

}  // namespace
}  // namespace vestrel::test
