/*
 * Drives a tutorial part step by step on a small hand-built screen with two buttons, without
 * loading a game scene. The fixture builds the overlay (a fade panel, a text box and a cut-out
 * mask) and hands the pieces to the manager. Each test then passes a task list through Run and
 * plays it with direct taps, button presses and stepped frames. The step index, the saving switch
 * and the player data show how far the part got. Setup has to come before Run, because the manager
 * works on the parts it is given there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/LogCapture.h"
#include "engine/core/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/general/TutorialTaskList.h"
#include "game/saving/data/PlayerData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"
#include "game/support/ProfileFixture.h"
#include "game/tutorial/InstructionTextMask.h"
#include "game/tutorial/TutorialCanvas.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialTextBox.h"
#include "game/ui/general/FadePanel.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

using engine::GameObject;
using Special = TutorialTask::SpecialFunctionality;
using Type = TutorialTask::TaskType;

// A small home part on a scene of its own: a talking step, a pointer at one of two buttons, a
// step that goes on by itself, on the stepped clock.
class TutorialStepsTest : public test::ProfileTest {
protected:
  void SetUp() override {
    test::ProfileTest::SetUp();
    // The saving switch is static and a running part turns it on, so every test begins with it
    // cleared.
    SaveMaster::DisableSaving(false);
    GameObject* screen = h.scene().CreateUIObject("Screen");
    screen->rectTransform()->PlaceByCenter({540.0f, 960.0f}, {1080.0f, 1920.0f});
    target = MakeButton(screen, "Target", {200.0f, 300.0f});
    other = MakeButton(screen, "Other", {-200.0f, -300.0f});
    // The button's own action, separate from the listener the manager adds while a step points
    // here. The count shows that both run on one press.
    target->onClick.Add([this] { ++targetPresses; });

    canvas = h.scene().CreateUIObject("Tutorial");
    canvas->rectTransform()->PlaceByCenter({540.0f, 960.0f}, {1080.0f, 1920.0f});
    GameObject* fadeObject = h.scene().CreateUIObject("Fade", canvas);
    fadeObject->rectTransform()->Stretch();
    auto* fadeImage = fadeObject->AddComponent<engine::Image>();
    fadeImage->SetRaycastTarget(true);
    fade = fadeObject->AddComponent<FadePanel>();
    fade->Setup(fadeImage);
    GameObject* character = h.scene().CreateUIObject("Character", canvas);
    text = character->AddComponent<engine::Text>();
    box = character->AddComponent<TutorialTextBox>();
    box->Setup(text);
    mask = tutorial_canvas::BuildInstructionTextMask(canvas, "Mask");
    manager = canvas->AddComponent<TutorialManager>();
    TutorialManager::Parts parts;
    parts.tutorialCanvas = canvas;
    parts.instructionTextMask = mask;
    parts.tutorialTextBox = box;
    parts.characterExplanationParent = character;
    parts.fadePanel = fade;
    manager->Setup(parts);
  }
  void TearDown() override {
    // A test may end with its part still running, as the missing-button one does, which leaves
    // saving disabled for whatever test follows.
    SaveMaster::DisableSaving(false);
    test::ProfileTest::TearDown();
  }
  engine::Button* MakeButton(GameObject* parent, const char* name, engine::Vector2 at) {
    GameObject* object = h.scene().CreateUIObject(name, parent);
    object->rectTransform()->PlaceByCenter(at, {300.0f, 120.0f});
    object->AddComponent<engine::Image>()->SetRaycastTarget(true);
    return object->AddComponent<engine::Button>();
  }
  // Submits straight to the button, with no hit test. The overlay therefore can't block a press
  // here, and a refused one shows that the manager isn't listening to that button.
  static void Press(engine::Button* button) {
    engine::PointerEventData tap;
    button->OnSubmit(tap);
  }
  // Fills the list, hands it over and runs one frame, so the checks that follow see a started
  // part. The same list serves as both arguments.
  void Run(std::vector<TutorialTask> tasks, int part = 1) {
    list.Set(part, std::move(tasks));
    manager->SetTaskLists(&list, &list);
    h.Frame();
  }

  test::EngineHarness h;
  // The pointers below are borrowed: the objects and components belong to the scene inside the
  // harness.
  GameObject* canvas = nullptr;
  engine::Button* target = nullptr;
  engine::Button* other = nullptr;
  int targetPresses = 0;
  FadePanel* fade = nullptr;
  engine::Text* text = nullptr;
  TutorialTextBox* box = nullptr;
  InstructionTextMask* mask = nullptr;
  TutorialManager* manager = nullptr;
  // A member because the manager gets its address: a local in Run would be gone before the test
  // plays the steps.
  TutorialTaskList list;
};

TEST_F(TutorialStepsTest, TalkThenPointThenGoOnAloneWithWrongTapsRefused) {
  Run({TutorialTask(Type::CharacterTalks, "id_tutorial_welcome"),
       TutorialTask::Click("Screen/Target", "id_tutorial_inventory", TutorialTask::TextPosition::Down),
       TutorialTask(Type::AwaitSpecial, {}, Special::AutoComplete)});
  ASSERT_TRUE(manager->running());
  EXPECT_TRUE(SaveMaster::savingDisabled());
  EXPECT_EQ(manager->taskIndex(), 0);
  EXPECT_TRUE(fade->gameObject().activeSelf());
  EXPECT_FALSE(mask->gameObject().activeSelf());

  // The text types on real time, so a frozen game still types; the first tap completes it.
  h.time().SetTimeScale(0.0f);
  h.Frames(6, 1.0 / 60.0);  // 0.1 s: five characters
  EXPECT_NEAR(box->visibleCharacters(), 5, 1);
  fade->OnPointerDown();
  EXPECT_EQ(box->visibleCharacters(), TutorialTextBox::ALL_CHARACTERS);
  EXPECT_EQ(manager->taskIndex(), 0);
  fade->OnPointerDown();
  ASSERT_EQ(manager->taskIndex(), 1);

  // The pointer: the fade panel gives way to the cut-out over the target, the text below it.
  EXPECT_FALSE(fade->gameObject().activeSelf());
  ASSERT_TRUE(mask->gameObject().activeSelf());
  h.Frame();
  const engine::Rect hole = mask->cutOutRect();
  // The button's centre is in world space and the hole in the mask's own space, so the centre is
  // converted before the two are compared.
  const engine::Vector3 centre = mask->gameObject().transform().InverseTransformPoint(target->gameObject().rectTransform()->worldCenter());
  EXPECT_NEAR(hole.x + hole.width * 0.5f, centre.x, 0.5f);
  EXPECT_NEAR(hole.y + hole.height * 0.5f, centre.y, 0.5f);
  EXPECT_NEAR(hole.width, 300.0f + InstructionTextMask::ADDITIONAL_MASK_SIZE.x, 0.5f);
  EXPECT_NEAR(hole.height, 120.0f + InstructionTextMask::ADDITIONAL_MASK_SIZE.y, 0.5f);
  const GameObject* below = mask->instructionText(TutorialTask::TextPosition::Down);
  EXPECT_TRUE(below->activeSelf());
  EXPECT_FALSE(mask->instructionText(TutorialTask::TextPosition::Up)->activeSelf());
  // Y grows upward here, so a text under the hole lies below its lower edge.
  EXPECT_LT(below->rectTransform()->anchoredPosition().y, hole.yMin());

  Press(other);
  fade->OnPointerDown();
  EXPECT_EQ(manager->taskIndex(), 1) << "only the pointed button goes on";
  Press(target);
  EXPECT_EQ(targetPresses, 1) << "the button's own action runs too";
  ASSERT_EQ(manager->taskIndex(), 2);
  // This press still reaches the button's own action; only the manager no longer reacts to it.
  Press(target);
  EXPECT_EQ(manager->taskIndex(), 2) << "its listener is gone";

  // Auto-complete counts game time: frozen, it waits; four seconds after unfreezing it goes on.
  h.time().SetTimeScale(0.0f);
  // 300 frames at 1/60 s are 5 s of real time, longer than the delay, so a timer on real time
  // would already have ended the part.
  h.Frames(300, 1.0 / 60.0);
  EXPECT_TRUE(manager->running());
  h.time().SetTimeScale(1.0f);
  // 230 frames make about 3.83 s, just short of the four seconds; the 20 after them bring it to
  // about 4.17 s.
  h.Frames(230, 1.0 / 60.0);
  EXPECT_TRUE(manager->running());
  h.Frames(20, 1.0 / 60.0);
  EXPECT_FALSE(manager->running());
  EXPECT_EQ(SaveMaster::playerData().tutorialPartsCompleted(), 1);
  EXPECT_FALSE(SaveMaster::playerData().tutorialCompleted()) << "part 1 does not end the tutorial";
  EXPECT_FALSE(SaveMaster::savingDisabled());
  EXPECT_FALSE(canvas->activeSelf());
}

// A step that goes on by a timer and by a tap goes on once: the second action is stale.
TEST_F(TutorialStepsTest, AStepLeftByATapIsNotLeftAgainByItsTimer) {
  // The first step can end in two ways, by tap or by timer. The second has no timer, so an index
  // that moves later could only come from the first step's leftover one.
  Run({TutorialTask(Type::CharacterTalks, "id_tutorial_welcome", Special::AutoComplete),
       TutorialTask(Type::CharacterTalks, "id_tutorial_village"),
       TutorialTask(Type::CharacterTalks, "id_tutorial_farewell")},
      3);
  // With the typing already finished, a single tap moves on instead of only completing the text.
  box->SkipTextAnimation();
  fade->OnPointerDown();
  ASSERT_EQ(manager->taskIndex(), 1);
  h.Frames(300, 1.0 / 60.0);  // the first step's four seconds run out
  EXPECT_EQ(manager->taskIndex(), 1);
  // Each talking step types its own text from the start, so the skip is repeated before each tap.
  box->SkipTextAnimation();
  fade->OnPointerDown();
  box->SkipTextAnimation();
  fade->OnPointerDown();
  EXPECT_FALSE(manager->running());
  EXPECT_TRUE(SaveMaster::playerData().tutorialCompleted()) << "the last part ends the tutorial";
  EXPECT_EQ(SaveMaster::playerData().tutorialPartsCompleted(), 3);
  EXPECT_TRUE(SaveMaster::settingsData().enableHighlightPlayableActions());
}

// A pointer at a button the scene lacks (a list the check would refuse) does not strand the player.
TEST_F(TutorialStepsTest, APointerAtAMissingButtonIsSkippedWithAnError) {
  // Created before Run, since the error is logged while the first step is being started.
  engine::LogCapture log;
  Run({TutorialTask::Click("Screen/Gone", "id_tutorial_inventory"), TutorialTask(Type::CharacterTalks, "id_tutorial_gift")});
  // SetUp makes no "Gone" button, so step 0 is passed over within Run's single frame and the
  // talking step is current, with no tap made.
  EXPECT_EQ(manager->taskIndex(), 1);
  EXPECT_TRUE(log.Contains("no button here", spdlog::level::err));
}

}  // namespace
}  // namespace vestrel
