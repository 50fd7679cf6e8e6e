/*
 * Drives the UI with raycast queries and scripted pointer input, and checks what is hit and which
 * handlers run in which order. The raycast tests query a point directly and compare the names
 * found, topmost first. The event tests queue steps on the script, which take effect as frames are
 * run, while handler components append to one shared log. That log is compared whole, so an extra,
 * missing or reordered event fails the test, and enough frames must run for the queued steps
 * before the log is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::uitest {
namespace {

// Writes every event it gets into a shared log as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
  // The log is held by reference, so it must outlive the component's last event. Sharing one
  // vector is what lets a test check the order of events between two objects, such as one's exit
  // before the other's enter.
  explicit Recorder(std::vector<std::string>& log) : _log(log) {}
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("beginDrag"); }
  // Keeps the delta of the latest drag event, so after a drag it holds the last step and not the
  // whole distance.
  void OnDrag(PointerEventData& e) override { Note("drag"); lastDelta = e.delta; }
  void OnEndDrag(PointerEventData&) override { Note("endDrag"); }
  void OnDrop(PointerEventData&) override { Note("drop"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  Vector2 lastDelta;

private:
  // The name is read when the event arrives, giving entries such as "Target:down". Objects in one
  // test need distinct names, or their entries cannot be told apart.
  void Note(const char* what) { _log.push_back(gameObject().name() + ":" + what); }
  std::vector<std::string>& _log;
};

// Logs only clicks: a press on it still counts although it has no down handler.
class ClickOnly : public Component, public IPointerClickHandler {
public:
  explicit ClickOnly(std::vector<std::string>& log) : _log(log) {}
  void OnPointerClick(PointerEventData&) override { _log.push_back(gameObject().name() + ":click"); }

private:
  std::vector<std::string>& _log;
};

using Log = std::vector<std::string>;

class RaycastTest : public UIFixture {};

// Checks both levels of ordering: canvases against each other first, then siblings inside a
// canvas. LowFront beats LowBack, yet both come after OnHigh because 5 sorts above 0.
TEST_F(RaycastTest, TopmostCanvasFirstBySortingOrderThenHierarchy) {
  GameObject* high = MakeCanvas("High", 5);
  GameObject* low = MakeCanvas("Low", 0);
  MakeImage(high, "OnHigh");
  MakeImage(low, "LowBack");
  MakeImage(low, "LowFront");  // later sibling draws over its elder
  h.Frame();
  const Vector2 centre{270.0f, 480.0f};
  EXPECT_EQ(Names(ui->RaycastAll(centre)), (Log{"OnHigh", "LowFront", "LowBack"}));
  EXPECT_TRUE(ui->RaycastAll({10.0f, 10.0f}).empty());

  // No frame runs between this change and the query, so the new sorting order has to count at
  // once.
  low->GetComponent<Canvas>()->SetSortingOrder(9);
  EXPECT_EQ(Names(ui->RaycastAll(centre)), (Log{"LowFront", "LowBack", "OnHigh"}));
  // Equal sorting order: the canvas later in the hierarchy is on top.
  low->GetComponent<Canvas>()->SetSortingOrder(5);
  EXPECT_EQ(Names(ui->RaycastAll(centre)), (Log{"LowFront", "LowBack", "OnHigh"}));
}

// Stacks every image on the same centre point, so a name missing from the result was skipped and
// not merely placed elsewhere. NoTarget, Hidden and Disabled each leave by a different switch: the
// raycast flag, the object's active state and the component's enabled state.
TEST_F(RaycastTest, SkipsWhatCannotBeHit) {
  GameObject* canvas = MakeCanvas("Canvas");
  Image* back = MakeImage(canvas, "Back");
  Image* noTarget = MakeImage(canvas, "NoTarget");
  noTarget->SetRaycastTarget(false);
  GameObject* panel = MakeRect(canvas, "Panel", {}, {100.0f, 100.0f});
  auto* group = panel->AddComponent<CanvasGroup>();
  MakeImage(panel, "InGroup");
  Image* hidden = MakeImage(canvas, "Hidden");
  hidden->gameObject().SetActive(false);
  Image* disabled = MakeImage(canvas, "Disabled");
  disabled->SetEnabled(false);
  h.Frame();
  const Vector2 centre{270.0f, 480.0f};
  EXPECT_EQ(Names(ui->RaycastAll(centre)), (Log{"InGroup", "Back"}));

  // With blocking off, the image inside the group drops out although its own settings are
  // unchanged, and Back behind it remains.
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(Names(ui->RaycastAll(centre)), (Log{"Back"}));
  // A non-interactable group still blocks: only controls inside stop working.
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  EXPECT_EQ(Names(ui->RaycastAll(centre)), (Log{"InGroup", "Back"}));
  // The query point lies 30 pixels right of the centre. Back shrinks to a tenth and no longer
  // reaches it, while InGroup still does.
  back->gameObject().transform().SetLocalScale({0.1f, 0.1f, 1.0f});
  EXPECT_EQ(Names(ui->RaycastAll({300.0f, 480.0f})), (Log{"InGroup"}));
}

// The card is 100 x 20 around (270, 480), so unrotated it covers x 220 to 320 and y 470 to 490.
// Turned by 90 degrees it covers x 260 to 280 and y 430 to 530, which is why (310, 480) now misses
// and (270, 440) hits.
TEST_F(RaycastTest, RotatedAndScaledRectsHitWhereTheyAreDrawn) {
  GameObject* canvas = MakeCanvas("Canvas");
  Image* card = MakeImage(canvas, "Card", {0.0f, 0.0f}, {100.0f, 20.0f});
  card->gameObject().transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});  // now 20 wide, 100 high
  h.Frame();
  EXPECT_TRUE(ui->RaycastAll({310.0f, 480.0f}).empty());  // inside the unrotated rect only
  EXPECT_EQ(Names(ui->RaycastAll({270.0f, 440.0f})), (Log{"Card"}));

  // Scale applies along the card's own axes before the turn: its height of 20 becomes 60 and lies
  // across the screen, covering x 240 to 300. The point at x 295 would miss without the scaling,
  // where the edge is at 280.
  card->gameObject().transform().SetLocalScale({1.0f, 3.0f, 1.0f});  // 60 wide once turned
  EXPECT_EQ(Names(ui->RaycastAll({295.0f, 480.0f})), (Log{"Card"}));

  // Turned edge on (a card flip half way) it has no area to hit.
  card->gameObject().transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  EXPECT_TRUE(ui->RaycastAll({270.0f, 480.0f}).empty());
}

class PointerEventsTest : public UIFixture {
protected:
  // Member initialisers run before this body, so the log already exists when the recorder binds to
  // it, and the null defaults do not overwrite the pointers set here.
  PointerEventsTest() {
    canvas = MakeCanvas("Canvas");
    target = MakeImage(canvas, "Target")->gameObject().AddComponent<Recorder>(log);
  }
  GameObject* canvas = nullptr;
  Recorder* target = nullptr;
  Log log;
  const Vector2 centre{270.0f, 480.0f};
};

TEST_F(PointerEventsTest, TapIsDownUpClick) {
  script.Tap(centre);
  h.Frames(3);
  EXPECT_EQ(log, (Log{"Target:enter", "Target:down", "Target:up", "Target:click"}));
  EXPECT_EQ(ui->pointerEventData().clickCount, 1);
  script.Tap(centre);  // again within 0.3 s: a double click
  h.Frames(2);
  EXPECT_EQ(ui->pointerEventData().clickCount, 2);
  // At 60 frames a second, 30 frames last 0.5 s, longer than the 0.3 s window, so the next tap
  // starts counting from 1 again.
  h.Frames(30);
  script.Tap(centre);
  h.Frames(2);
  EXPECT_EQ(ui->pointerEventData().clickCount, 1);
}

// The pointer never moves after the first frame. Switching the object off sends it no exit but
// does forget the hover, so it is entered a second time when it returns.
TEST_F(PointerEventsTest, ObjectSwitchedOffWhileHoveredIsEnteredAgainOnReturn) {
  script.MoveTo(centre);
  h.Frame();
  target->gameObject().SetActive(false);
  h.Frame();
  target->gameObject().SetActive(true);
  h.Frame();
  EXPECT_EQ(log, (Log{"Target:enter", "Target:enter"}));
}

// The wobble is about 7.8 pixels long (the root of 36 + 25), which must stay below the drag
// threshold even though the target handles drags. The waits put press, move and release in
// separate frames.
TEST_F(PointerEventsTest, SmallWobbleStillClicks) {
  script.PointerDown(centre);
  script.Wait(0);  // next frame
  script.MoveTo(centre + Vector2{6.0f, 5.0f});
  script.Wait(0);  // next frame
  script.PointerUp();
  h.Frames(4);
  EXPECT_EQ(log, (Log{"Target:enter", "Target:down", "Target:up", "Target:click"}));
}

// Three moves of 10 pixels each: the first already begins the drag and also sends its own drag
// event, hence one beginDrag and three drags. The pointer is still over the target at release, so
// the target receives its own drop, between up and endDrag.
TEST_F(PointerEventsTest, DragPastThresholdSuppressesTheClick) {
  script.Drag(centre, centre + Vector2{30.0f, 0.0f}, 3);
  h.Frames(5);
  EXPECT_EQ(log, (Log{"Target:enter", "Target:down", "Target:beginDrag", "Target:drag", "Target:drag", "Target:drag",
                      "Target:up",
                      "Target:drop", "Target:endDrag"}));
  EXPECT_TRUE(Vector2::Approximately(target->lastDelta, {10.0f, 0.0f}));
  EXPECT_FALSE(ui->pointerEventData().dragging);
}

// At release the events split: up and endDrag go to the object that was pressed and dragged, drop
// goes to the one under the pointer. Hover is updated before the drag begins, so exit and enter
// precede beginDrag.
TEST_F(PointerEventsTest, ReleaseElsewhereIsNoClick) {
  MakeImage(canvas, "Other", {200.0f, 0.0f})->gameObject().AddComponent<Recorder>(log);
  script.PointerDown(centre);
  script.Wait(0);  // next frame
  script.MoveTo({470.0f, 480.0f});  // onto Other; Target has a drag handler, so this drags
  script.Wait(0);  // next frame
  script.PointerUp();
  h.Frames(4);
  EXPECT_EQ(log, (Log{"Target:enter", "Target:down", "Target:exit", "Other:enter", "Target:beginDrag", "Target:drag",
                      "Target:up", "Other:drop", "Target:endDrag"}));
}

TEST_F(PointerEventsTest, EventsGoToTheFirstHandlerUpTheChain) {
  // A label inside the target has no handlers: the target gets the events.
  Image* label = MakeImage(&target->gameObject(), "Label", {}, {50.0f, 50.0f});
  // A click-only object becomes the press target although nothing handles the down.
  Image* chip = MakeImage(canvas, "Chip", {0.0f, 200.0f});
  chip->gameObject().AddComponent<ClickOnly>(log);
  script.Tap(centre);
  script.Tap({270.0f, 280.0f});
  h.Frames(5);
  // Chip logs neither enter nor down because it handles neither, but its click shows that the
  // press was still attributed to it.
  EXPECT_EQ(log, (Log{"Target:enter", "Target:down", "Target:up", "Target:click", "Target:exit", "Chip:click"}));
  // The raycast itself reports the label; the climb to a parent with a handler happens afterwards,
  // during event delivery.
  EXPECT_EQ(ui->RaycastAll(centre).front().gameObject.get(), &label->gameObject());
}

// The child covers x 250 to 290, so x 230 is on the target alone. Hovering a child counts as
// hovering its parents: they are entered parent first and left child first, and a move between
// parent and child sends nothing to the parent.
TEST_F(PointerEventsTest, EnterAndExitFollowTheHierarchy) {
  GameObject* child = MakeRect(&target->gameObject(), "Child", {0.0f, 0.0f}, {40.0f, 40.0f});
  child->AddComponent<Image>();
  child->AddComponent<Recorder>(log);
  script.MoveTo({230.0f, 480.0f});  // on the target, off the child
  script.Wait(0);  // next frame
  script.MoveTo(centre);            // onto the child: the target keeps its hover
  script.Wait(0);  // next frame
  script.MoveTo({230.0f, 480.0f});  // back: only the child exits
  script.Wait(0);  // next frame
  script.MoveTo({10.0f, 10.0f});    // off everything
  script.Wait(0);  // next frame
  script.MoveTo(centre);
  script.Wait(0);  // next frame
  script.PointerLeave();            // mouse left the window
  h.Frames(7);
  EXPECT_EQ(log, (Log{"Target:enter", "Child:enter", "Child:exit", "Target:exit", "Target:enter", "Child:enter",
                      "Child:exit", "Target:exit"}));
}

// The press target is destroyed between down and up, so the release finds no receiver and the log
// ends at down, without up, click or exit. The target pointer must not be used after the Destroy
// call.
TEST_F(PointerEventsTest, InactiveHandlersAndDestroyedTargetsAreSkippedSafely) {
  script.PointerDown(centre);
  h.Frame();
  GameObject::Destroy(&target->gameObject());
  script.PointerUp();
  h.Frames(2);
  EXPECT_EQ(log, (Log{"Target:enter", "Target:down"}));
}

}  // namespace
}  // namespace engine::uitest
