#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/scenes/ShellPopup.h"
#include "game/support/ProfileFixture.h"
#include "game/ui/DeckSelectionDisplay.h"
#include "game/ui/general/FadePanel.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

// Screens whose backdrop tap closes them, built as the scenes build them: the component is added
// to an object that is already active (so it is enabled before Setup hands it the backdrop), then
// set up and switched off until first shown.
class BackdropWiringTest : public test::ProfileTest {
protected:
  struct Case {
    std::string name;
    std::function<CanvasDisplay*(engine::GameObject* canvas, FadePanel* backdrop)> build;
    std::function<bool(CanvasDisplay*)> isOpen;
  };

  static std::vector<Case> Cases() {
    return {
        {"deck list",
         [](engine::GameObject* canvas, FadePanel* backdrop) -> CanvasDisplay* {
           auto* list = canvas->AddComponent<DeckSelectionDisplay>();
           list->Setup(canvas, backdrop);
           list->SetParts(nullptr, {});
           return list;
         },
         [](CanvasDisplay* d) { return static_cast<DeckSelectionDisplay*>(d)->isOpen(); }},
        {"shell popup",
         [](engine::GameObject* canvas, FadePanel* backdrop) -> CanvasDisplay* {
           auto* popup = canvas->AddComponent<ShellPopup>();
           popup->Setup(canvas, backdrop);
           return popup;
         },
         [](CanvasDisplay* d) { return static_cast<ShellPopup*>(d)->isOpen(); }},
    };
  }

  test::EngineHarness h;
};

TEST_F(BackdropWiringTest, AnEnableBeforeSetupStillWiresTheBackdropExactlyOnce) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    engine::GameObject* canvas = h.scene().CreateUIObject(c.name);
    engine::GameObject* backdropObject = h.scene().CreateUIObject("Backdrop", canvas);
    auto* image = backdropObject->AddComponent<engine::Image>();
    auto* backdrop = backdropObject->AddComponent<FadePanel>();
    backdrop->Setup(image);
    CanvasDisplay* display = c.build(canvas, backdrop);
    canvas->SetActive(false);
    h.Frame();

    // Opened and closed a few times: one listener, never one per opening.
    for (int round = 0; round < 3; ++round) {
      display->Show();
      h.Frame();
      ASSERT_TRUE(c.isOpen(display));
      EXPECT_EQ(backdrop->_OnClick.listenerCount(), 1u) << "round " << round;
      backdrop->_OnClick.Invoke();
      h.Frame();
      EXPECT_FALSE(c.isOpen(display)) << "a tap on the backdrop closes it, round " << round;
    }
  }
}

}  // namespace
}  // namespace vestrel
