/*
 * Drives a slider, a drop-down and a text input through scripted touches and keys, and checks
 * their state, their visible parts and the events they send. Each fixture builds one widget on its
 * own canvas, connects its child objects, and records the events in lists. A test queues input on
 * the script and then runs frames, since the input reaches the widget only while frames run;
 * direct setters are checked straight after the call. Coordinates in taps are screen pixels with y
 * growing downwards, while positions given to MakeRect are canvas units from the parent's centre
 * with y growing upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace engine::uitest {
namespace {

// ---- slider ----------------------------------------------------------------------------------

// A 400 x 40 slider in the screen centre (70..470 on screen) with a fill and a handle.
class SliderTest : public UIFixture {
protected:
  SliderTest() {
    canvas = MakeCanvas("Canvas");
    GameObject* root = MakeRect(canvas, "Slider", {}, {400.0f, 40.0f});
    root->AddComponent<Image>();
    slider = root->AddComponent<Slider>();
    GameObject* fill = MakeRect(root, "Fill", {}, {0.0f, 0.0f});
    // The fill lies over the slider's own image, so it is taken out of hit testing and leaves
    // presses to what is below it.
    fill->AddComponent<Image>()->SetRaycastTarget(false);
    GameObject* area = MakeRect(root, "Handle Slide Area", {}, {0.0f, 0.0f});
    // Stretched over the whole slider, so the handle's anchors, which run from 0 to 1, measure
    // along the full 400 units.
    area->rectTransform()->Stretch();
    GameObject* handle = MakeRect(area, "Handle", {}, {30.0f, 30.0f});
    handle->AddComponent<Image>();
    slider->SetFillRect(fill->rectTransform());
    slider->SetHandleRect(handle->rectTransform());
    slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
    h.Frame();
  }
  GameObject* canvas = nullptr;
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, StepsRoundToTheNearestStepAndNotifyOnlyOnChange) {
  // A battle speed slider: 0.5 .. 1.5 in steps of 0.1.
  slider->SetRange(0.5f, 1.5f);
  slider->SetStepSize(0.1f);
  // Changing the range or step may already have moved the value, so the record starts afresh here.
  changes.clear();
  EXPECT_EQ(slider->stepCount(), 10);
  struct Case {
    float set;
    int step;
  };
  // (x - 0.5) / 0.1 in float is 1.9999999 for 0.7: truncation would give step 1.
  for (const Case c : {Case{0.7f, 2}, Case{0.9f, 4}, Case{1.3f, 8}, Case{0.74f, 2}, Case{0.76f, 3}, Case{9.0f, 10},
                       Case{-3.0f, 0}}) {
    // Values snap to the nearest step and are held to the range: 0.74 is 2.4 steps above 0.5 and
    // gives 2, 0.76 is 2.6 steps and gives 3, while 9 and -3 end at steps 10 and 0. The order of
    // the cases matters, as the last one leaves the slider at 0.5 for the checks that follow.
    slider->SetValue(c.set);
    EXPECT_EQ(slider->stepIndex(), c.step) << c.set;
  }
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  const std::size_t notified = changes.size();
  slider->SetValue(0.52f);  // snaps to the same step: no change
  EXPECT_EQ(changes.size(), notified);
  slider->SetValueWithoutNotify(1.0f);
  EXPECT_EQ(changes.size(), notified);
  EXPECT_EQ(slider->stepIndex(), 5);
  // A silent set still moves the visuals: 1.0 is halfway from 0.5 to 1.5, so the fill ends and the
  // handle stands at 0.5 of the length.
  EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.5f);
  EXPECT_FLOAT_EQ(slider->handleRect()->anchorMin().x, 0.5f);
}

TEST_F(SliderTest, PressAndDragPickTheValueUnderThePointer) {
  slider->SetRange(0.0f, 10.0f);
  slider->SetWholeNumbers(true);
  changes.clear();
  // The slider starts at x 70 and is 400 long, so this point is 0.33 along: 3.3 of 10, rounded to
  // the whole number 3. The move below gives 7.8 and so 8.
  script.PointerDown({70.0f + 400.0f * 0.33f, 480.0f});
  h.Frame();
  EXPECT_FLOAT_EQ(slider->value(), 3.0f);
  script.MoveTo({70.0f + 400.0f * 0.78f, 480.0f});
  h.Frame();
  EXPECT_FLOAT_EQ(slider->value(), 8.0f);
  script.MoveTo({600.0f, 480.0f});  // past the end: the maximum
  // The last move and the release are queued before the same frame, and the value must still
  // follow the pointer to its final place.
  script.PointerUp();
  h.Frame();
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  EXPECT_EQ(changes, (std::vector<float>{3.0f, 8.0f, 10.0f}));

  slider->SetDirection(Slider::Direction::RightToLeft);
  slider->SetInteractable(false);
  script.Tap({70.0f + 400.0f * 0.9f, 480.0f});
  h.Frames(3);
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);  // not interactable: unchanged
  slider->SetInteractable(true);
  script.Tap({70.0f + 400.0f * 0.9f, 480.0f});
  h.Frames(3);
  // Right to left, 0.9 from the left edge is 0.1 from the start, hence 1 of 10.
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

// ---- drop-down -------------------------------------------------------------------------------

class DropdownTest : public UIFixture {
protected:
  // The root is 200 units above the centre, so it is centred at y 480 - 200 = 280 on screen and
  // its lower edge is at 310, where the list begins. With four visible rows of 60 the list ends at
  // 550. ItemCentre(2) is y 460, inside it; ItemCentre(5) is y 640, below it.
  DropdownTest() {
    canvas = MakeCanvas("Canvas");
    GameObject* root = MakeRect(canvas, "Language", {0.0f, 200.0f}, {300.0f, 60.0f});  // 120..420 x 250..310
    root->AddComponent<Image>();
    dropdown = root->AddComponent<Dropdown>();
    Text* caption = MakeRect(root, "Caption", {}, {300.0f, 60.0f})->AddComponent<Text>();
    caption->SetRaycastTarget(false);
    dropdown->SetCaptionText(caption);
    dropdown->SetOptions({"English", "Français", "Nederlands", "Español", "Português", "Italiano", "Deutsch"});
    dropdown->listStyle().maxVisibleItems = 4;
    dropdown->onValueChanged.Add([this](int v) { changes.push_back(v); });
    h.Frame();
  }
  // Item i's centre on screen while the list shows from the top.
  static Vector2 ItemCentre(int i) { return {270.0f, 310.0f + 60.0f * static_cast<float>(i) + 30.0f}; }

  GameObject* canvas = nullptr;
  Dropdown* dropdown = nullptr;
  std::vector<int> changes;
};

TEST_F(DropdownTest, TapOpensTheListAndAnOptionPicksIt) {
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(dropdown->captionText()->text(), "English");
  script.Tap({270.0f, 280.0f});
  h.Frames(3);
  ASSERT_TRUE(dropdown->isExpanded());
  // All seven options have an object once the list is open, also those scrolled out of view.
  EXPECT_NE(dropdown->ItemObject(6), nullptr);
  // Four options show; the rest are clipped away and cannot be hit.
  EXPECT_EQ(Names(ui->RaycastAll(ItemCentre(2))).front(), "Item 2");
  EXPECT_NE(Names(ui->RaycastAll(ItemCentre(5))).front(), "Item 5");

  script.Tap(ItemCentre(2));
  h.Frames(3);
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(dropdown->captionText()->text(), "Nederlands");
  EXPECT_EQ(changes, (std::vector<int>{2}));
  EXPECT_EQ(ui->Canvases().size(), 1u);  // list and blocker are gone
}

TEST_F(DropdownTest, TapOutsideClosesUnchangedAndValuesAreClamped) {
  script.Tap({270.0f, 280.0f});
  h.Frames(3);
  ASSERT_TRUE(dropdown->isExpanded());
  script.Tap({500.0f, 900.0f});
  h.Frames(3);
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_TRUE(changes.empty());

  // The silent setter updates the caption as well. It also puts the value at the last option, so
  // that 99, held to 6, is no change and sends no event.
  dropdown->SetValueWithoutNotify(6);
  EXPECT_EQ(dropdown->captionText()->text(), "Deutsch");
  dropdown->SetValue(99);
  EXPECT_EQ(dropdown->value(), 6);
  EXPECT_TRUE(changes.empty());
  // Held to the first option. The value really goes from 6 to 0 this time, so one event is sent,
  // carrying the value kept and not the -5 given.
  dropdown->SetValue(-5);
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(changes, (std::vector<int>{0}));
  dropdown->ClearOptions();
  // With no options left there is no valid index, and -1 stands for no choice.
  EXPECT_EQ(dropdown->value(), -1);
  EXPECT_EQ(dropdown->captionText()->text(), "");
  script.Tap({270.0f, 280.0f});
  h.Frames(3);
  EXPECT_FALSE(dropdown->isExpanded());  // nothing to show
}

TEST_F(DropdownTest, OpenListScrollsToTheChosenOptionAndClosesWithItsOwner) {
  // With option 6 chosen the four rows show options 3 to 6, so the fourth row's place on screen
  // holds Item 6 instead of Item 3.
  dropdown->SetValueWithoutNotify(6);
  script.Tap({270.0f, 280.0f});
  h.Frames(3);
  ASSERT_TRUE(dropdown->isExpanded());
  // The last option is in view, at the bottom of the four rows.
  EXPECT_EQ(Names(ui->RaycastAll(ItemCentre(3))).front(), "Item 6");
  // The list and its blocker have canvases of their own, so hiding the owner does not hide them by
  // itself. The drop-down has to close them, and gets one frame to do it.
  dropdown->gameObject().SetActive(false);
  h.Frame();
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_TRUE(ui->RaycastAll({500.0f, 900.0f}).empty());  // no blocker left behind
}

// ---- text input ------------------------------------------------------------------------------

class InputFieldTest : public UIFixture {
protected:
  InputFieldTest() {
    canvas = MakeCanvas("Canvas");
    GameObject* root = MakeRect(canvas, "Deck Name", {}, {400.0f, 60.0f});
    root->AddComponent<Image>();
    field = root->AddComponent<InputField>();
    text = MakeRect(root, "Text", {}, {380.0f, 60.0f})->AddComponent<Text>();
    text->SetRaycastTarget(false);
    placeholder = MakeRect(root, "Placeholder", {}, {380.0f, 60.0f})->AddComponent<Text>();
    placeholder->SetText("Enter a name");
    placeholder->SetRaycastTarget(false);
    GameObject* caretObject = MakeRect(&text->gameObject(), "Caret", {}, {4.0f, 40.0f});
    // Anchored to the left middle of the text, so the caret's anchored x is its distance from the
    // text's left edge, which the tests compare with glyph widths.
    caretObject->rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    caret = caretObject->AddComponent<Image>();
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->SetCaret(caret);
    // The three lists tell the events apart: one entry for a change of text, one for the end of an
    // edit however it ends, and one only when Enter submits it.
    field->onValueChanged.Add([this](const std::string& v) { values.push_back(v); });
    field->onEndEdit.Add([this](const std::string& v) { ended.push_back(v); });
    field->onSubmit.Add([this](const std::string& v) { submitted.push_back(v); });
    h.Frame();
  }
  // The harness outlives the lists below: a field still focused then must not report to them.
  ~InputFieldTest() override { field->DeactivateInputField(); }

  void Focus() {
    script.Tap({270.0f, 480.0f});
    h.Frames(3);
  }
  void Type(const std::string& utf8) {
    script.Type(utf8);
    h.Frame();
  }
  void Press(Key key) {
    script.PressKey(key);
    h.Frames(2);
  }

  GameObject* canvas = nullptr;
  InputField* field = nullptr;
  Text* text = nullptr;
  Text* placeholder = nullptr;
  Image* caret = nullptr;
  std::vector<std::string> values, ended, submitted;
};

TEST_F(InputFieldTest, FocusTurnsTextEntryOnAndTypingEditsAtTheCaret) {
  EXPECT_FALSE(input.textInputActive());
  EXPECT_TRUE(placeholder->enabled());
  Focus();
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(input.textInputActive());
  Type("Drägon");
  EXPECT_EQ(field->text(), "Drägon");
  EXPECT_EQ(text->text(), "Drägon");
  EXPECT_FALSE(placeholder->enabled());
  EXPECT_EQ(field->caretPosition(), 6);  // code points, not bytes
  // From position 6 two steps left put the caret at 4, after the g. Backspace removes the g and
  // leaves it at 3, and the G goes in there.
  Press(Key::Left);
  Press(Key::Left);
  Press(Key::Backspace);  // removes the g
  Type("G");
  EXPECT_EQ(field->text(), "DräGon");
  Press(Key::Home);
  // Delete takes the character after the caret, here the D, so the caret stays at 0.
  Press(Key::Delete);
  EXPECT_EQ(field->text(), "räGon");
  // The caret stands after the characters before it (null renderer: 0.5 em each at 32).
  EXPECT_FLOAT_EQ(caret->rectTransform()->anchoredPosition().x, 0.0f);
  Press(Key::End);
  EXPECT_FLOAT_EQ(caret->rectTransform()->anchoredPosition().x, 5 * 16.0f);

  Press(Key::Enter);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(input.textInputActive());
  // Enter sends both events with the same text, whereas a tap elsewhere ends the edit without a
  // submit.
  EXPECT_EQ(submitted, (std::vector<std::string>{"räGon"}));
  EXPECT_EQ(ended, (std::vector<std::string>{"räGon"}));
  EXPECT_FALSE(caret->enabled());
  Type("x");  // no focus, no typing
  EXPECT_EQ(field->text(), "räGon");
}

TEST_F(InputFieldTest, LimitAndFiltersHoldForTypedAndSetText) {
  field->SetCharacterLimit(5);
  Focus();
  Type("abcdefgh");
  EXPECT_EQ(field->text(), "abcde");
  Type("\n\t\x1b");  // control characters never enter
  EXPECT_EQ(field->text(), "abcde");
  field->SetText("€€€€€€€");
  EXPECT_EQ(field->text(), "€€€€€");  // five characters, fifteen bytes

  struct Case {
    InputField::ContentType type;
    std::string given;
    std::string kept;
  };
  // A minus counts only at the start, and a decimal number keeps its first point alone.
  // Alphanumeric drops the é, but names keep letters beyond ASCII. Names also lose a leading space
  // and have a double space reduced to one.
  const Case cases[] = {
      {InputField::ContentType::IntegerNumber, "-12a-3.5", "-1235"},
      {InputField::ContentType::DecimalNumber, "1.2.3-4", "1.234"},
      {InputField::ContentType::Alphanumeric, "Ab c_9é", "Abc9"},
      {InputField::ContentType::Name, " Jean-Luc  O'Neil_2!", "Jean-Luc O'Neil_2"},
      {InputField::ContentType::Name, "Łukasz Çelik", "Łukasz Çelik"},
  };
  // Zero means no limit. With the five from above still set, the longer names would be cut short.
  field->SetCharacterLimit(0);
  for (const Case& c : cases) {
    field->SetContentType(c.type);
    field->SetText(c.given);
    EXPECT_EQ(field->text(), c.kept) << c.given;
  }
  field->SetCharacterFilter([](const std::u32string&, int, char32_t ch) { return ch == U'x' || ch == U'y'; });
  field->SetText("axbycz");
  EXPECT_EQ(field->text(), "xy");
  // The field still has focus from the start of the test. Both z are refused, and "yx" lands after
  // "xy", which shows that SetText leaves the caret at the end.
  Type("zzyx");
  EXPECT_EQ(field->text(), "xyyx");
  field->SetContentType(InputField::ContentType::Password);
  // Only the shown text is masked, one star per character; the field keeps the real one.
  EXPECT_EQ(text->text(), "****");
  EXPECT_EQ(field->text(), "xyyx");
}

TEST_F(InputFieldTest, TapElsewhereOrEscapeEndsTheEditMalformedTextIsDropped) {
  Focus();
  Type("Deck");
  script.Tap({500.0f, 900.0f});
  h.Frames(2);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Deck"}));
  EXPECT_TRUE(submitted.empty());
  Focus();
  Press(Key::Escape);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.size(), 2u);

  // The explicit length of 3 includes the lone lead byte. The event must carry the cleaned text as
  // well, not the bytes given.
  field->SetText(std::string("ok\xC3", 3));  // a cut-off two-byte character is dropped
  EXPECT_EQ(field->text(), "ok");
  EXPECT_EQ(values.back(), field->text());
}

}  // namespace
}  // namespace engine::uitest
