/*
 * Checks that TextLocalizerUI keeps a Text element showing its LocalisedString in the current
 * language. Active localisers stand in the static activeTextLocUIs list, and Init and
 * ChangeLanguage update their texts at once, without a frame in between. A localiser on a
 * deactivated object leaves the list, misses those updates and catches up when it is activated
 * again. The first suite reads the Text component directly; the second looks at what a canvas
 * draws, which takes a frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"
#include "game/localisation/LocalisationSystem.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/support/LocalisationFixture.h"
#include "game/utilities/ColorPalette.h"
#include "support/EngineHarness.h"

namespace vestrel {
namespace {

class TextLocalizerUITest : public test::LocalisationTest {
protected:
  // Both pointers are borrowed from components of an object in the scene, so they must not be used
  // once that object has been destroyed.
  struct Label {
    engine::Text* text;
    TextLocalizerUI* localizer;
  };

  // The initial text is set before the localiser exists, so finding it later shows that the
  // localiser has written nothing. No text field is set: the localiser uses the Text on its own
  // object.
  Label MakeLabel(const std::string& name, LocalisedString string, std::string initial = "placeholder") {
    engine::GameObject* go = h.scene().CreateUIObject(name);
    auto* text = go->AddComponent<engine::Text>();
    text->SetText(std::move(initial));
    auto* localizer = go->AddComponent<TextLocalizerUI>();
    localizer->SetLocalisedString(std::move(string));
    return {text, localizer};
  }

  // As a member of the derived class, the harness is destroyed before the destructor of the
  // LocalisationTest base runs.
  test::EngineHarness h;
};

TEST_F(TextLocalizerUITest, TextsWaitForTheTableThenFollowEveryLanguageChange) {
  stored = 1;
  Label hello = MakeLabel("Hello", LocalisedString("id_hello"));
  Label damage = MakeLabel("Damage", LocalisedString("id_damage", 4.0f));
  h.Frame();
  // Before the table is loaded a label keeps what its text element showed.
  EXPECT_EQ(hello.text->text(), "placeholder");
  // Both labels are listed although there is no table yet, which is how Init can fill them in
  // below.
  EXPECT_EQ(TextLocalizerUI::activeTextLocUIs().size(), 2u);

  LocalisationSystem::Init();
  EXPECT_EQ(hello.text->text(), "Bonjour");
  EXPECT_EQ(damage.text->text(), "Inflige " + ColorPalette::emerald() + "4</color> dégâts");

  LocalisationSystem::ChangeLanguage(static_cast<int>(Language::German));
  EXPECT_EQ(hello.text->text(), "Hallo");
  EXPECT_EQ(damage.text->text(), "Füge " + ColorPalette::emerald() + "4</color> Schaden zu");

  // A new amount rewrites the label at once, in the current language.
  damage.localizer->SetAmount(9);
  EXPECT_EQ(damage.text->text(), "Füge " + ColorPalette::emerald() + "9</color> Schaden zu");
}

TEST_F(TextLocalizerUITest, DisabledLabelsCatchUpWhenEnabledAgain) {
  LocalisationSystem::Init();
  Label hello = MakeLabel("Hello", LocalisedString("id_hello"));
  h.Frame();
  EXPECT_EQ(hello.text->text(), "Hello");

  hello.localizer->gameObject().SetActive(false);
  EXPECT_TRUE(TextLocalizerUI::activeTextLocUIs().empty());
  LocalisationSystem::ChangeLanguage(static_cast<int>(Language::Spanish));
  // The deactivated label still shows the old language here; activating it is what refreshes the
  // text, with no frame needed.
  EXPECT_EQ(hello.text->text(), "Hello");

  hello.localizer->gameObject().SetActive(true);
  EXPECT_EQ(hello.text->text(), "Hola");

  engine::GameObject::Destroy(&hello.localizer->gameObject());
  h.Frame();
  EXPECT_TRUE(TextLocalizerUI::activeTextLocUIs().empty());
  // Switches the language once more after the label is gone. A destroyed localiser left in the
  // list would be written to here.
  LocalisationSystem::ChangeLanguage(static_cast<int>(Language::Italian));
}

TEST_F(TextLocalizerUITest, MissingTextsShowEmptyAndEmptyKeysLeaveTheText) {
  LocalisationSystem::Init();
  Label onlyEnglish = MakeLabel("OnlyEnglish", LocalisedString("id_only_en"));
  Label unkeyed = MakeLabel("Unkeyed", LocalisedString(""), "as authored");
  h.Frame();
  EXPECT_EQ(onlyEnglish.text->text(), "Only in English");
  LocalisationSystem::ChangeLanguage(static_cast<int>(Language::Dutch));
  // A text missing in the new language blanks the label, so the English one does not linger after
  // the switch. A label with an empty key is different: its authored text is never touched.
  EXPECT_EQ(onlyEnglish.text->text(), "");
  EXPECT_EQ(unkeyed.text->text(), "as authored");
}

TEST_F(TextLocalizerUITest, AnExplicitTextFieldAndItsColour) {
  LocalisationSystem::Init();
  engine::GameObject* go = h.scene().CreateUIObject("Target");
  auto* target = go->AddComponent<engine::Text>();
  engine::GameObject* owner = h.scene().CreateUIObject("Owner");
  auto* localizer = owner->AddComponent<TextLocalizerUI>();
  // The owner has no Text of its own, so the target is named here, before the string is set, and
  // the string can be written to it straight away.
  localizer->SetTextField(target);
  localizer->SetLocalisedString(LocalisedString("id_hello"));
  EXPECT_EQ(target->text(), "Hello");
  localizer->SetColor(engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_EQ(target->color(), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // The text element going away leaves a localiser that writes nowhere.
  engine::GameObject::Destroy(go);
  h.Frame();
  LocalisationSystem::ChangeLanguage(1);
  // The localiser outlives its target, so it must report null here and not a pointer to the
  // destroyed element.
  EXPECT_EQ(localizer->textField(), nullptr);
}

}  // namespace
}  // namespace vestrel

namespace vestrel {
namespace {

// The same label on a real canvas: what the UI draws follows the language in the next frame.
class TextLocalizerUIDrawTest : public engine::uitest::UIFixture {
protected:
  // This fixture does not derive from LocalisationTest, so it prepares the static system itself,
  // and its destructor resets it for the tests that follow. No language is stored, so the first
  // frame draws English.
  TextLocalizerUIDrawTest() {
    LocalisationSystem::Reset();
    LocalisationSystem::SetResources(engine::Resources(std::filesystem::path(VESTREL_FIXTURES_DIR) / "localisation"));
    LocalisationSystem::Init();
  }
  ~TextLocalizerUIDrawTest() override { LocalisationSystem::Reset(); }
};

TEST_F(TextLocalizerUIDrawTest, TheDrawnTextFollowsTheLanguage) {
  engine::GameObject* canvas = MakeCanvas("Canvas");
  engine::GameObject* label = MakeRect(canvas, "Label", {0.0f, 0.0f}, {400.0f, 60.0f});
  label->AddComponent<engine::Text>();
  label->AddComponent<TextLocalizerUI>()->SetLocalisedString(LocalisedString("id_hello"));
  h.Frame();
  EXPECT_EQ(renderer.DrawnTexts(), (std::vector<std::string>{"Hello"}));
  LocalisationSystem::ChangeLanguage(static_cast<int>(Language::Portuguese));
  // The Text component changes during the language call, but the drawn texts change only when a
  // frame is drawn. Comparing the whole list also shows that the old text is no longer there.
  h.Frame();
  EXPECT_EQ(renderer.DrawnTexts(), (std::vector<std::string>{"Olá"}));
}

}  // namespace
}  // namespace vestrel
