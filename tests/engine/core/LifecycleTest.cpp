#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/RoutineFramePool.h"
#include "engine/log/LogCapture.h"
#include "support/EngineHarness.h"
#include "support/LifecycleTracker.h"

namespace {

using engine::GameObject;
using Log = vestrel::test::LifecycleTracker::Log;

using Tracker = vestrel::test::LifecycleTracker;

class Lifecycle : public testing::Test {
protected:
  Log log;  // declared first: the harness's teardown still writes to it
  vestrel::test::EngineHarness h;
  GameObject* Make(const char* name, GameObject* parent = nullptr) { return h.scene().CreateGameObject(name, parent); }
};

TEST_F(Lifecycle, AddedMidFrameWakesAtOnceAndStartsNextFrame) {
  auto* host = Make("Host")->AddComponent<Tracker>(log, "host");
  Tracker* late = nullptr;
  h.Frame();
  host->onUpdate = [&] {
    if (late == nullptr) late = Make("Late")->AddComponent<Tracker>(log, "late");
  };
  log.clear();
  h.Frame();
  EXPECT_EQ(log, (Log{"host.update", "late.awake", "late.enable"}));
  log.clear();
  h.Frame();
  EXPECT_EQ(log, (Log{"late.start", "host.update", "late.update"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
  GameObject* go = Make("Sleeper");
  go->SetActive(false);
  go->AddComponent<Tracker>(log, "t");
  h.Frame();
  EXPECT_TRUE(log.empty());

  go->SetActive(true);
  EXPECT_EQ(log, (Log{"t.awake", "t.enable"}));
  h.Frame();
  go->SetActive(false);
  go->SetActive(true);
  h.Frame();
  EXPECT_EQ(log, (Log{"t.awake", "t.enable", "t.start", "t.update", "t.disable", "t.enable", "t.update"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
  GameObject* go = Make("Go");
  go->SetActive(false);
  auto* t = go->AddComponent<Tracker>(log, "t");
  t->SetEnabled(false);
  go->SetActive(true);
  h.Frames(2);
  EXPECT_EQ(log, (Log{"t.awake"}));
  EXPECT_FALSE(t->isActiveAndEnabled());

  t->SetEnabled(true);
  h.Frame();
  t->SetEnabled(false);
  h.Frame();
  EXPECT_EQ(log, (Log{"t.awake", "t.enable", "t.start", "t.update", "t.disable"}));
  EXPECT_EQ(t->updates, 1);
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheSubtree) {
  GameObject* parent = Make("Parent");
  GameObject* child = Make("Child", parent);
  GameObject* hidden = Make("Hidden", child);
  hidden->SetActive(false);
  child->AddComponent<Tracker>(log, "child");
  hidden->AddComponent<Tracker>(log, "hidden");
  h.Frame();
  log.clear();

  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(log, (Log{"child.disable"}));

  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_FALSE(hidden->activeInHierarchy());
  EXPECT_EQ(log, (Log{"child.disable", "child.enable"}));
}

TEST_F(Lifecycle, DestroyIsVisibleAtOnceAndRunsHooksAtTheEndOfTheFrame) {
  GameObject* parent = Make("Parent");
  GameObject* child = Make("Child", parent);
  auto* first = Make("First")->AddComponent<Tracker>(log, "first");
  parent->AddComponent<Tracker>(log, "parent");
  child->AddComponent<Tracker>(log, "child");
  engine::Ref<GameObject> parentRef(parent);
  engine::Ref<Tracker> childTracker(child->GetComponent<Tracker>());
  h.Frame();
  log.clear();

  first->onUpdate = [&] {
    GameObject::Destroy(parent);
    GameObject::Destroy(parent);  // a second destroy is ignored
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(childTracker.get(), nullptr);
    EXPECT_TRUE(childTracker.expired());
    // Still in the tree until the end of the frame.
    EXPECT_EQ(h.scene().Find("Parent"), nullptr);
    EXPECT_EQ(h.scene().rootCount(), 2);
  };
  h.Frame();
  // Destroyed objects get no more updates, even later in the same frame.
  EXPECT_EQ(log, (Log{"first.update", "parent.disable", "child.disable", "parent.destroy", "child.destroy"}));
  EXPECT_EQ(h.scene().rootCount(), 1);
}

// An object's liveness is made on the first reference to it: a reference made at any moment of its
// life (or after its destroy) reads what a reference made at its birth would.
TEST_F(Lifecycle, ReferencesMadeLateSeeTheEndToo) {
  GameObject* early = Make("Early");
  GameObject* late = Make("Late");
  auto* component = late->AddComponent<Tracker>(log, "t");
  engine::Ref<GameObject> fromBirth(early);
  h.Frame();

  GameObject::Destroy(late);
  engine::Ref<GameObject> afterDestroy(late);
  engine::Ref<Tracker> componentAfterDestroy(component);
  EXPECT_EQ(afterDestroy.get(), nullptr);
  EXPECT_TRUE(afterDestroy.expired());
  EXPECT_EQ(componentAfterDestroy.get(), nullptr);
  h.Frame();
  EXPECT_TRUE(afterDestroy.expired());

  // Freed without a destroy, with the scene: the references still read none.
  engine::Ref<GameObject> again(early);
  EXPECT_EQ(again.get(), early);
  h.scenes().RegisterScene("Next", [](engine::Scene&) {});
  h.LoadSceneNow("Next");
  EXPECT_EQ(fromBirth.get(), nullptr);
  EXPECT_EQ(again.get(), nullptr);
  EXPECT_TRUE(again.expired());
}

TEST_F(Lifecycle, ADestroyedChildCannotBeMovedOutOfItsDyingParent) {
  GameObject* holder = Make("Holder");
  GameObject* card = Make("Card", holder);
  card->AddComponent<Tracker>(log, "card");
  engine::Ref<GameObject> cardRef(card);
  h.Frame();
  log.clear();

  GameObject::Destroy(holder);
  engine::LogCapture capture;
  EXPECT_FALSE(card->SetParent(nullptr));
  EXPECT_TRUE(capture.Contains("destroyed", spdlog::level::warn));
  EXPECT_EQ(card->parent(), holder);
  h.Frame();
  // Freed with its parent, hooks and all, instead of lingering as a destroyed root.
  EXPECT_EQ(log, (Log{"card.disable", "card.destroy"}));
  EXPECT_EQ(h.scene().rootCount(), 0);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
  GameObject* effect = Make("Effect");
  effect->AddComponent<Tracker>(log, "effect");
  GameObject* mark = Make("Mark");
  auto* markTracker = mark->AddComponent<Tracker>(log, "mark");
  h.Frame(0.125);
  GameObject::Destroy(effect, 0.5);
  GameObject::Destroy(markTracker, 0.25);
  h.time().SetTimeScale(0.5f);
  h.Frames(3, 0.125);  // 0.1875 scaled seconds
  EXPECT_FALSE(effect->IsDestroyed());
  EXPECT_FALSE(markTracker->IsDestroyed());
  h.Frame(0.125);  // 0.25: the component goes, the object stays
  EXPECT_EQ(mark->GetComponent<Tracker>(), nullptr);
  engine::Ref<GameObject> effectRef(effect);
  EXPECT_TRUE(h.JumpToNextWake());  // straight to the object's due time
  EXPECT_FALSE(effectRef);
  EXPECT_EQ(h.scene().Find("Effect"), nullptr);
}

TEST_F(Lifecycle, DestroyingAComponentKeepsItsObject) {
  GameObject* go = Make("Go");
  auto* t = go->AddComponent<Tracker>(log, "t");
  h.Frame();
  log.clear();
  GameObject::Destroy(t);
  EXPECT_EQ(go->GetComponent<Tracker>(), nullptr);
  h.Frame();
  EXPECT_EQ(log, (Log{"t.disable", "t.destroy"}));
  EXPECT_FALSE(go->IsDestroyed());
  EXPECT_TRUE(go->components().empty());
}

TEST_F(Lifecycle, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
  auto* bad = Make("Bad")->AddComponent<Tracker>(log, "bad");
  auto* good = Make("Good")->AddComponent<Tracker>(log, "good");
  bad->onUpdate = [] { throw std::runtime_error("broken card"); };
  engine::LogCapture capture;
  h.Frames(2);
  EXPECT_EQ(good->updates, 2);
  EXPECT_TRUE(capture.Contains("broken card", spdlog::level::err));
}

TEST_F(Lifecycle, GetComponentInChildrenSkipsInactiveUnlessAsked) {
  GameObject* root = Make("Root");
  GameObject* a = Make("A", root);
  GameObject* b = Make("B", a);
  auto* deep = b->AddComponent<Tracker>(log, "deep");
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Tracker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Tracker>(true), deep);
  EXPECT_EQ(b->GetComponentInParent<Tracker>(), deep);
  auto* second = b->AddComponent<Tracker>(log, "second");
  EXPECT_EQ(b->GetComponents<Tracker>(), (std::vector<Tracker*>{deep, second}));
  EXPECT_EQ(root->GetComponentsInChildren<Tracker>(true).size(), 2u);
  EXPECT_EQ(h.scene().Find("Root/A/B"), b);
  EXPECT_EQ(h.scene().Find("B"), b);
  EXPECT_EQ(root->FindChild("A/B"), b);
  EXPECT_EQ(root->FindChild("A/C"), nullptr);
}

// Objects, components, transforms and weak references keep their blocks for the next ones: a
// battle's hundred objects built and freed again cost the general allocator nothing once the
// first battle is over, whatever mix of sizes.
struct Bulky : engine::Component {
  char payload[700] = {};
};

TEST_F(Lifecycle, FreedObjectsLeaveTheirBlocksToTheNextOnes) {
  const auto round = [this] {
    std::vector<GameObject*> parents;
    std::vector<engine::Ref<GameObject>> children;
    for (int i = 0; i < 60; ++i) {
      GameObject* parent = Make("Parent");
      GameObject* child = Make("Child with a name too long to be kept inside the string", parent);
      child->AddComponent<Bulky>();
      parent->AddComponent<Tracker>(log, "tracked");
      parents.push_back(parent);
      children.emplace_back(child);
    }
    h.Frame();
    for (GameObject* parent : parents) GameObject::Destroy(parent);
    h.Frame();
    for (const auto& child : children) EXPECT_FALSE(child);
    log.clear();
  };
  // Under the address sanitizer the pool keeps nothing; otherwise a freed block stays with it.
  engine::detail::RoutineFramePool::Trim();
  engine::detail::RoutineFramePool::Free(engine::detail::RoutineFramePool::Allocate(64), 64);
  const bool pooled = engine::detail::RoutineFramePool::keptBlocks() == 1;
  engine::detail::RoutineFramePool::Trim();
  round();
  const std::size_t kept = engine::detail::RoutineFramePool::keptBlocks();
  // Two objects, two transforms, two components and a weak reference's liveness per pair.
  if (pooled) {
    EXPECT_GE(kept, 60u * 7u);
  }
  for (int i = 0; i < 3; ++i) {
    round();
    EXPECT_EQ(engine::detail::RoutineFramePool::keptBlocks(), kept);
  }
}

}  // namespace
