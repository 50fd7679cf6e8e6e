#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class GameObject;
class Text;

// A control showing one of several options; a tap opens the list of options below it, a tap on
// an option picks it and closes the list, a tap anywhere else closes it unchanged. The list is
// drawn above everything else (its own sorting) and scrolls when it holds more than
// maxVisibleItems options. The list lives on the root canvas while open.
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
  // How the opened list looks.
  struct ListStyle {
    float itemHeight = 0.0f;  // 0: the dropdown's own height
    int maxVisibleItems = 7;
    float fontSize = 0.0f;    // 0: the caption's size (or 32)
    Color background{0.12f, 0.12f, 0.14f, 0.98f};
    Color item{0.2f, 0.2f, 0.24f, 1.0f};
    Color selectedItem{0.32f, 0.36f, 0.5f, 1.0f};
    Color text = Color::White();
    int sortingOrder = 30000;
  };

  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CloneMap& map) override;

  Event<int> onValueChanged;

  const std::vector<std::string>& options() const { return _options; }
  void SetOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions();

  // The index of the option shown; -1 while there are none.
  int value() const { return _value; }
  // Clamped to the options; raises onValueChanged when it changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);

  // The text that shows the chosen option.
  Text* captionText() const { return _captionText.get(); }
  void SetCaptionText(Text* caption);
  void RefreshShownValue();

  ListStyle& listStyle() { return _style; }

  // ---- the opened list ----
  void Show();
  void Hide();
  bool isExpanded() const { return static_cast<bool>(_list); }
  // The opened list's item for an option (null while closed): for tests and tutorials.
  GameObject* ItemObject(int index) const;

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(PointerEventData& eventData) override;

  // Called by a list item.
  void Pick(int index);

protected:
  void OnDisable() override;
  void OnDestroy() override;

private:
  void Set(int index, bool notify);
  GameObject* BuildItem(GameObject& content, int index, float width, float height, float fontSize);

  std::vector<std::string> _options;
  int _value = -1;
  Ref<Text> _captionText;
  ListStyle _style;

  Ref<GameObject> _list;
  Ref<GameObject> _blocker;
  std::vector<Ref<GameObject>> _items;
};

}  // namespace engine
