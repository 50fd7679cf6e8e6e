// The engine passes each frame only over the components whose type has something to run in that
// pass. These pin down that nothing changes for the components that do: which hooks are found,
// the order of calls across types, and what happens to a component enabled, disabled, destroyed
// or added while a pass runs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "support/EngineHarness.h"

namespace {

using engine::GameObject;
using Log = std::vector<std::string>;

// Writes "tag.update" and friends; the hooks run an optional action after logging.
class Base : public engine::Component {
public:
  Base(Log& log, std::string tag) : _log(&log), _tag(std::move(tag)) {}
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  std::unique_ptr<Component> Clone() const override { return nullptr; }

protected:
  void Start() override { Add("start"); }
  void Add(const char* what) { _log->push_back(_tag + "." + what); }

private:
  Log* _log;
  std::string _tag;
};

// Update only, kept public.
class Updater : public Base {
public:
  using Base::Base;
  void Update() override {
    Add("update");
    if (onUpdate) onUpdate();
  }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Updater>(*this); }
};

// Late update only, kept private: the engine cannot name it from outside and must still call it.
class PrivateLate : public Base {
public:
  using Base::Base;

private:
  void LateUpdate() override {
    Add("late");
    if (onLateUpdate) onLateUpdate();
  }
};

// Every per-frame hook, protected.
class AllHooks : public Base {
public:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<AllHooks>(*this); }

protected:
  void FixedUpdate() override { Add("fixed"); }
  void Update() override {
    Add("update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    Add("late");
    if (onLateUpdate) onLateUpdate();
  }
};

// Overrides nothing itself: its hooks come from the class above.
class InheritsHooks final : public AllHooks {
public:
  using AllHooks::AllHooks;
};

// No per-frame hook at all.
class Quiet final : public Base {
public:
  using Base::Base;
};

class FrameHooks : public testing::Test {
protected:
  Log log;  // first: the harness's teardown still runs hooks
  vestrel::test::EngineHarness h;

  template <class T>
  T* Make(const std::string& tag, GameObject* parent = nullptr) {
    return h.scene().CreateGameObject(tag, parent)->AddComponent<T>(log, tag);
  }
  // One frame that is exactly one fixed step (both exact in binary).
  void Step() {
    h.time().fixedDeltaTime = 0.125;
    log.clear();
    h.Frame(0.125);
  }
};

TEST_F(FrameHooks, EveryOverriddenHookRunsInWakeOrderAcrossTypes) {
  Make<Updater>("a");
  Make<Quiet>("q");
  Make<PrivateLate>("p");
  Make<InheritsHooks>("i");
  Make<AllHooks>("all");
  Make<Updater>("b");
  Step();
  EXPECT_EQ(log, (Log{"a.start", "q.start", "p.start", "i.start", "all.start", "b.start",  //
                      "i.fixed", "all.fixed",                                               //
                      "a.update", "i.update", "all.update", "b.update",                     //
                      "p.late", "i.late", "all.late"}));
  Step();
  EXPECT_EQ(log, (Log{"i.fixed", "all.fixed", "a.update", "i.update", "all.update", "b.update", "p.late", "i.late",
                      "all.late"}));
}

TEST_F(FrameHooks, CopiesKeepTheirHooks) {
  GameObject* original = h.scene().CreateGameObject("Original");
  original->AddComponent<Updater>(log, "u");
  original->AddComponent<AllHooks>(log, "all");
  original->SetActive(false);
  GameObject* copy = GameObject::Instantiate(*original, h.scene());
  ASSERT_NE(copy, nullptr);
  copy->SetActive(true);
  Step();
  EXPECT_EQ(log, (Log{"u.start", "all.start", "all.fixed", "u.update", "all.update", "all.late"}));
}

TEST_F(FrameHooks, EnablingOrDisablingDuringAPass) {
  auto* first = Make<AllHooks>("first");
  auto* later = Make<Updater>("later");
  auto* lateOnly = Make<PrivateLate>("lateOnly");
  auto* earlier = Make<Updater>("earlier");
  Step();

  // Disabled by an earlier component's Update: nothing more this frame.
  first->onUpdate = [&] {
    later->SetEnabled(false);
    lateOnly->SetEnabled(false);
  };
  Step();
  EXPECT_EQ(log, (Log{"first.fixed", "first.update", "earlier.update", "first.late"}));

  // Enabled again by an earlier one during Update: a started component runs later in the same pass
  // and in the passes after it.
  first->onUpdate = [&] {
    later->SetEnabled(true);
    lateOnly->SetEnabled(true);
  };
  Step();
  EXPECT_EQ(log, (Log{"first.fixed", "first.update", "later.update", "earlier.update", "first.late", "lateOnly.late"}));

  // Enabled from a component after it in the pass: its Update this frame is already past.
  first->onUpdate = nullptr;
  later->SetEnabled(false);
  earlier->onUpdate = [&] { later->SetEnabled(true); };
  Step();
  EXPECT_EQ(log, (Log{"first.fixed", "first.update", "earlier.update", "first.late", "lateOnly.late"}));
  earlier->onUpdate = nullptr;
  Step();
  EXPECT_EQ(log, (Log{"first.fixed", "first.update", "later.update", "earlier.update", "first.late", "lateOnly.late"}));
}

TEST_F(FrameHooks, AComponentNeverStartedWaitsForTheNextFramesStartEvenWhenEnabledMidPass) {
  auto* first = Make<Updater>("first");
  auto* sleeper = Make<AllHooks>("sleeper");
  sleeper->SetEnabled(false);
  Step();
  EXPECT_EQ(log, (Log{"first.start", "first.update"}));

  first->onUpdate = [&] { sleeper->SetEnabled(true); };
  Step();
  EXPECT_EQ(log, (Log{"first.update"}));
  first->onUpdate = nullptr;
  Step();
  EXPECT_EQ(log, (Log{"sleeper.start", "sleeper.fixed", "first.update", "sleeper.update", "sleeper.late"}));
}

TEST_F(FrameHooks, DestroyedDuringAPass) {
  auto* first = Make<AllHooks>("first");
  auto* victim = Make<AllHooks>("victim");
  auto* objectVictim = Make<Updater>("objectVictim");
  auto* last = Make<AllHooks>("last");
  Step();

  // The component and another object go in Update (after the fixed step): neither gets another
  // hook; the survivors keep their order in this and later frames.
  first->onUpdate = [&] {
    GameObject::Destroy(victim);
    GameObject::Destroy(&objectVictim->gameObject());
  };
  Step();
  EXPECT_EQ(log, (Log{"first.fixed", "victim.fixed", "last.fixed", "first.update", "last.update", "first.late",
                      "last.late"}));
  first->onUpdate = nullptr;
  Step();
  EXPECT_EQ(log, (Log{"first.fixed", "last.fixed", "first.update", "last.update", "first.late", "last.late"}));

  // Destroyed in LateUpdate, after its own Update ran; and a component destroying itself.
  first->onLateUpdate = [&] { GameObject::Destroy(last); };
  Step();
  EXPECT_EQ(log, (Log{"first.fixed", "last.fixed", "first.update", "last.update", "first.late"}));
  first->onLateUpdate = nullptr;
  first->onUpdate = [&] { GameObject::Destroy(first); };
  Step();
  EXPECT_EQ(log, (Log{"first.fixed", "first.update"}));
  Step();
  EXPECT_TRUE(log.empty());
}

TEST_F(FrameHooks, AddedDuringAPassRunsFromTheNextFrame) {
  auto* first = Make<AllHooks>("first");
  Step();
  AllHooks* fromUpdate = nullptr;
  AllHooks* fromLate = nullptr;
  first->onUpdate = [&] {
    if (fromUpdate == nullptr) fromUpdate = Make<AllHooks>("fromUpdate");
  };
  first->onLateUpdate = [&] {
    if (fromLate == nullptr) fromLate = Make<AllHooks>("fromLate");
  };
  Step();
  EXPECT_EQ(log, (Log{"first.fixed", "first.update", "first.late"}));
  Step();
  EXPECT_EQ(log, (Log{"fromUpdate.start", "fromLate.start", "first.fixed", "fromUpdate.fixed", "fromLate.fixed",
                      "first.update", "fromUpdate.update", "fromLate.update", "first.late", "fromUpdate.late",
                      "fromLate.late"}));
}

TEST_F(FrameHooks, ManyComingAndGoingKeepTheListsSound) {
  // Components made and destroyed over many frames, some destroyed the frame they were made, some
  // while inactive; under the sanitizer a stale entry in a pass would read freed memory.
  std::vector<Updater*> alive;
  auto* keeper = Make<Updater>("keeper");
  int made = 0;
  for (int frame = 0; frame < 30; ++frame) {
    for (int k = 0; k < 3; ++k) alive.push_back(Make<Updater>("u" + std::to_string(made++)));
    GameObject* hidden = h.scene().CreateGameObject("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<AllHooks>(log, "hidden");
    GameObject::Destroy(hidden);
    GameObject::Destroy(&Make<AllHooks>("brief")->gameObject());
    if (frame % 2 == 1) {
      for (Updater* u : alive) GameObject::Destroy(&u->gameObject());
      alive.clear();
    }
    Step();
  }
  Step();
  EXPECT_EQ(log, (Log{"keeper.update"}));
  EXPECT_EQ(h.scene().rootCount(), 1);
  (void)keeper;
}

}  // namespace
