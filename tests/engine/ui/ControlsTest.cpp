/*
 * Drives a push button and an on/off switch through scripted pointer input: each test queues
 * input, advances frames with the harness, then reads the selection state, tint, value and
 * callback results. Both fixtures place their control at (270, 480), so one point hits it in every
 * test. Scripted input is handled as frames run, whereas direct calls such as a submit take effect
 * at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::uitest {
namespace {

class ButtonTest : public UIFixture {
protected:
  ButtonTest() {
    canvas = MakeCanvas("Canvas");
    image = MakeImage(canvas, "Button", {}, {200.0f, 80.0f});
    button = image->gameObject().AddComponent<Button>();
    ColorBlock colors;
    colors.normalColor = Color{1.0f, 1.0f, 1.0f, 1.0f};
    colors.highlightedColor = Color{0.9f, 0.9f, 0.9f, 1.0f};
    colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
    colors.disabledColor = Color{0.7f, 0.7f, 0.7f, 0.5f};
    // At 60 frames a second this is 6 frames, which is why the tests let 6 to 8 frames pass before
    // comparing tints.
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    button->onClick.Add([this] { ++clicks; });
  }

  GameObject* canvas = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  const Vector2 centre{270.0f, 480.0f};
};

TEST_F(ButtonTest, TintFollowsHoverAndPressOverTheFadeTime) {
  h.Frame();
  EXPECT_EQ(image->tint(), Color::White());
  script.MoveTo(centre);
  h.Frame();  // hover starts, the fade begins
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
  h.Frames(6);  // 0.1 s real time
  EXPECT_TRUE(Color::Approximately(image->tint(), Color{0.9f, 0.9f, 0.9f, 1.0f}));

  script.PointerDown(centre);
  // One frame delivers the press and starts the fade, and six more cover its 0.1 s.
  h.Frames(7);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_TRUE(Color::Approximately(image->tint(), Color{0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(image->color(), Color::White());  // the tint never overwrites the graphic's own colour

  // Transitions run on real time: a paused game still fades its buttons.
  h.time().SetTimeScale(0.0f);
  script.PointerUp();
  // The pointer still rests on the button after the release, so the tint goes back to the
  // highlighted colour, not the normal one.
  h.Frames(7);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Color::Approximately(image->tint(), Color{0.9f, 0.9f, 0.9f, 1.0f}));
}

TEST_F(ButtonTest, NotInteractableShowsDisabledTintAndIgnoresClicks) {
  button->SetInteractable(false);
  h.Frames(8);
  EXPECT_TRUE(Color::Approximately(image->tint(), Color{0.7f, 0.7f, 0.7f, 0.5f}));
  script.Tap(centre);
  h.Frames(3);
  EXPECT_EQ(clicks, 0);

  // The tap made while disabled is not kept for later: the count below reaches 1, not 2.
  button->SetInteractable(true);
  script.Tap(centre);
  h.Frames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, CanvasGroupAboveCanLockTheButton) {
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  script.Tap(centre);
  h.Frames(8);
  EXPECT_EQ(clicks, 0);
  // The button's own flag was never touched, so this answer also takes in the group above it.
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_TRUE(Color::Approximately(image->tint(), Color{0.7f, 0.7f, 0.7f, 0.5f}));

  // Not blocking raycasts lets the tap through to what is behind, which is nothing here.
  group->SetInteractable(true);
  group->SetBlocksRaycasts(false);
  script.Tap(centre);
  h.Frames(3);
  EXPECT_EQ(clicks, 0);
  group->SetBlocksRaycasts(true);
  script.Tap(centre);
  h.Frames(3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, OnClickHasManyListenersAndSubmitPressesToo) {
  int second = 0;
  const int owner = 0;
  // The address of owner is the key that Remove needs below; its value plays no part. The
  // fixture's listener was added without that key and therefore stays.
  button->onClick.Add(&owner, [&] { ++second; });
  script.Tap(centre);
  h.Frames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(second, 1);

  button->onClick.Remove(&owner);
  EXPECT_TRUE(ui->SendSubmit(&button->gameObject()));
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(ui->SendClick(&button->gameObject()));
  EXPECT_EQ(clicks, 3);
  // The canvas object has no button to press, which the return value reports.
  EXPECT_FALSE(ui->SendSubmit(canvas));
}

TEST_F(ButtonTest, PressThenDragAwayIsNoClick) {
  script.PointerDown(centre);
  // The waits put press, move and release in separate frames. The target of the move, (10, 10),
  // lies well outside the button's 170..370 x 440..520.
  script.Wait(0);  // next frame
  script.MoveTo({10.0f, 10.0f});
  script.Wait(0);  // next frame
  script.PointerUp();
  h.Frames(4);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isPointerDown());
}

class ToggleTest : public UIFixture {
protected:
  ToggleTest() {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* background = MakeImage(canvas, "Toggle", {}, {80.0f, 80.0f});
    checkmark = MakeImage(&background->gameObject(), "Checkmark", {}, {60.0f, 60.0f});
    // The checkmark covers the middle of the background, so it must not be a raycast target if
    // taps are to land on the toggle beneath it.
    checkmark->SetRaycastTarget(false);
    toggle = background->gameObject().AddComponent<Toggle>();
    toggle->SetGraphic(checkmark);
    toggle->onValueChanged.Add([this](bool on) { changes.push_back(on); });
  }

  Image* checkmark = nullptr;
  Toggle* toggle = nullptr;
  std::vector<bool> changes;
};

TEST_F(ToggleTest, TapFlipsTheValueAndTheCheckmark) {
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(checkmark->enabled());
  script.Tap({270.0f, 480.0f});
  h.Frames(3);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(checkmark->enabled());
  script.Tap({270.0f, 480.0f});
  h.Frames(3);
  EXPECT_TRUE(toggle->isOn());
  // Each event carries the new value. The toggle starts on, so the first tap reports false.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, SettingTheValue) {
  toggle->SetIsOn(true);  // unchanged: no event
  // Value and checkmark change but no event is sent; the SetIsOn(true) further down is then a real
  // change and reports exactly once.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(checkmark->enabled());
  EXPECT_TRUE(changes.empty());
  toggle->SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<bool>{true}));

  toggle->SetInteractable(false);
  script.Tap({270.0f, 480.0f});
  h.Frames(3);
  EXPECT_TRUE(toggle->isOn());
}

}  // namespace
}  // namespace engine::uitest
