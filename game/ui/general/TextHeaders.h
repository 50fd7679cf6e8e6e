/*
 * Declares a tab bar whose owner sets the public layout values, calls SetHeaderPositions and
 * listens to HeaderClicked for the tab to show.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class Header;

// A tab bar of text headers (collection, inventory, card editor, shop).
class TextHeaders : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<TextHeaders>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::GameObject* titleBar, std::vector<Header*> headers);

  void MoveToTab(int index);
  void MoveToTabWithoutClickEvent(int index);
  void MoveToTab3();
  void MoveToNextTab();
  void MoveToPreviousTab();
  void ResetToFirstTab();
  // Only recolours; an index outside the shown headers leaves none of them selected.
  void SetHeadersUI(int index);
  void SetHeaderPositions();

  int currentIndex() const { return _currentIndex; }
  int headerCount() const { return static_cast<int>(_headers.size()); }

  // SetHeaderPositions hides the headers from this index on; ShownCount clamps it, so 5 with three
  // headers counts as 3.
  int headersShown = 3;
  float width = 1080.0f;
  engine::Color normalTextColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Color selectedTextColor = engine::Color::White();
  float _gap = 50.0f;
  // Also raised by ResetToFirstTab, even when the first tab is already selected.
  engine::Callback<int> HeaderClicked;

protected:
  void Start() override;

private:
  int ShownCount() const;

  engine::Ref<engine::GameObject> _titleBar;
  std::vector<engine::Ref<Header>> _headers;
  int _currentIndex = 0;
};

}  // namespace vestrel
