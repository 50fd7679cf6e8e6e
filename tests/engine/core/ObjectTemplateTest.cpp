/*
 * Exercises copying of game object trees, from a template's dormant prototype and from live
 * objects. The fixture builds one card whose components hold plain state, references inside the
 * tree and one reference to an outside object. Instantiating clones the components, remaps their
 * references and then wakes them; the tests read back that inner references land in the copy and
 * the outer one stays shared. The last test covers sources and parents that are missing or
 * destroyed, where null comes back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/log/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineHarness.h"

namespace engine {
namespace {

// A component with state, a reference into its own tree and one to the outside.
class Counter : public Component {
public:
  // The copy constructor carries over the fields below, counters included, so a copy's awakeCount
  // continues from its source's value. The two references still point at the source's objects
  // until RemapReferences runs.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Counter>(*this); }
  // `label` lies inside the cloned tree and is redirected to the cloned text; `outside` has no
  // counterpart in the copy and keeps its target. Both are passed in, so the component need not
  // know which of its references are inner.
  void RemapReferences(const CloneMap& map) override {
    map.Remap(label);
    map.Remap(outside);
  }

  int value = 0;
  std::vector<int> history;
  Ref<Text> label;
  Ref<GameObject> outside;
  int awakeCount = 0;
  bool labelSeenAtAwake = false;
  int updates = 0;

protected:
  void Awake() override {
    ++awakeCount;
    // Awake sees references already pointing into its own copy.
    labelSeenAtAwake = label && label->gameObject().IsChildOf(&gameObject());
  }
  void Update() override { ++updates; }
};

// Cannot be copied: the copy goes without it.
class Unique : public Component {};

class ObjectTemplateTest : public testing::Test {
protected:
  ObjectTemplateTest() {
    world = h.scene().CreateGameObject("World");
    card = ObjectTemplate::Build(h.scene(), "Card", true, [this](GameObject& root) {
      root.rectTransform()->SetSizeDelta({120.0f, 180.0f});
      root.rectTransform()->SetPivot({0.5f, 0.0f});
      root.transform().SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
      root.SetLayer(5);
      auto* frame = root.AddComponent<Image>();
      frame->SetColor(Color{0.5f, 0.2f, 0.1f, 1.0f});
      auto* button = root.AddComponent<Button>();
      GameObject* nameObject = root.scene().CreateUIObject("Name", &root);
      nameObject->rectTransform()->SetAnchoredPosition({0.0f, 60.0f});
      auto* name = nameObject->AddComponent<Text>();
      name->SetText("Jaguar");
      GameObject* stats = root.scene().CreateUIObject("Stats", &root);
      stats->SetActive(false);
      stats->AddComponent<Image>();
      // A reference held by an engine component and pointing into a child, so remapping is tested
      // beyond Counter.
      button->SetTargetGraphic(name);
      auto* counter = root.AddComponent<Counter>();
      counter->value = 3;
      counter->history = {1, 2};
      counter->label = name;
      counter->outside = world;
      root.AddComponent<Unique>();
    });
  }

  // Declared before `card`, so it is destroyed after it: the template was built in this harness's
  // scene.
  vestrel::test::EngineHarness h;
  GameObject* world = nullptr;
  ObjectTemplate card;
};

TEST_F(ObjectTemplateTest, PrototypeNeverRunsCopiesAreDeepAndWake) {
  // Gives the prototype a full frame in which it could wake or update, so the zero counts below
  // mean something.
  h.Frame();
  Counter* original = card.prototype()->GetComponent<Counter>();
  EXPECT_EQ(original->awakeCount, 0);
  EXPECT_EQ(original->updates, 0);
  EXPECT_FALSE(card.prototype()->activeInHierarchy());

  LogCapture log;
  GameObject* copy = card.Instantiate(world);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(log.Contains("cannot be copied", spdlog::level::warn));
  EXPECT_EQ(copy->GetComponent<Unique>(), nullptr);
  EXPECT_EQ(copy->parent(), world);
  EXPECT_TRUE(copy->activeInHierarchy());
  EXPECT_EQ(copy->name(), "Card");
  EXPECT_EQ(copy->layer(), 5);
  EXPECT_EQ(copy->rectTransform()->sizeDelta(), (Vector2{120.0f, 180.0f}));
  EXPECT_EQ(copy->rectTransform()->pivot(), (Vector2{0.5f, 0.0f}));
  EXPECT_EQ(copy->transform().localEulerAngles(), (Vector3{0.0f, 200.0f, 0.0f}));  // as authored
  ASSERT_EQ(copy->childCount(), 2);
  EXPECT_EQ(copy->FindChild("Name")->rectTransform()->anchoredPosition(), (Vector2{0.0f, 60.0f}));
  EXPECT_FALSE(copy->FindChild("Stats")->activeSelf());
  EXPECT_EQ(copy->GetComponent<Image>()->color(), (Color{0.5f, 0.2f, 0.1f, 1.0f}));

  Counter* counter = copy->GetComponent<Counter>();
  ASSERT_NE(counter, nullptr);
  EXPECT_NE(counter, original);
  EXPECT_EQ(counter->value, 3);
  EXPECT_EQ(counter->history, (std::vector<int>{1, 2}));
  // The prototype's count was 0 when cloned, so 1 means a single Awake, and it has already run
  // when Instantiate returns, before the next frame.
  EXPECT_EQ(counter->awakeCount, 1);
  EXPECT_TRUE(counter->labelSeenAtAwake);
  Text* copiedName = copy->FindChild("Name")->GetComponent<Text>();
  EXPECT_EQ(counter->label.get(), copiedName);
  EXPECT_EQ(counter->outside.get(), world);  // outside the tree: shared
  EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic(), copiedName);
  h.Frame();
  EXPECT_EQ(counter->updates, 1);
  EXPECT_EQ(original->updates, 0);
}

TEST_F(ObjectTemplateTest, CopiesHaveIndependentState) {
  GameObject* a = card.Instantiate(world);
  GameObject* b = card.Instantiate(world);
  a->GetComponent<Counter>()->value = 10;
  a->GetComponent<Counter>()->history.push_back(9);
  a->FindChild("Name")->GetComponent<Text>()->SetText("Eagle");
  a->rectTransform()->SetAnchoredPosition({40.0f, 0.0f});
  EXPECT_EQ(b->GetComponent<Counter>()->value, 3);
  EXPECT_EQ(b->GetComponent<Counter>()->history, (std::vector<int>{1, 2}));
  EXPECT_EQ(b->FindChild("Name")->GetComponent<Text>()->text(), "Jaguar");
  EXPECT_EQ(card.prototype()->FindChild("Name")->GetComponent<Text>()->text(), "Jaguar");
  EXPECT_EQ(b->rectTransform()->anchoredPosition(), (Vector2{0.0f, 0.0f}));

  // A copy of a live copy carries its current state, and its own references.
  GameObject* c = GameObject::Instantiate(*a, h.scene());
  EXPECT_EQ(c->parent(), nullptr);
  EXPECT_EQ(c->GetComponent<Counter>()->value, 10);
  EXPECT_EQ(c->GetComponent<Counter>()->label.get(), c->FindChild("Name")->GetComponent<Text>());

  // If the label of `c` still pointed into the tree of `a`, destroying `a` and running a frame
  // would leave that reference dead.
  GameObject::Destroy(a);
  h.Frame();
  EXPECT_EQ(c->GetComponent<Counter>()->label.get(), c->FindChild("Name")->GetComponent<Text>());
  EXPECT_EQ(b->GetComponent<Counter>()->value, 3);
}

TEST_F(ObjectTemplateTest, GoneOrDestroyedSourcesAreRefused) {
  LogCapture log;
  ObjectTemplate empty;
  EXPECT_EQ(empty.Instantiate(world), nullptr);
  GameObject* doomed = h.scene().CreateGameObject("Doomed");
  // No frame runs between this Destroy and the two calls after it, so a doomed object must be
  // refused as parent and as source as soon as it is marked.
  GameObject::Destroy(doomed);
  EXPECT_EQ(card.Instantiate(doomed), nullptr);
  EXPECT_EQ(GameObject::Instantiate(*doomed, h.scene()), nullptr);
  GameObject::Destroy(card.prototype());
  h.Frame();
  EXPECT_FALSE(card.isValid());
  EXPECT_EQ(card.Instantiate(world), nullptr);
  EXPECT_TRUE(log.Contains("prototype is gone", spdlog::level::err));
}

}  // namespace
}  // namespace engine
