/*
 * Declares a tab bar component that keeps references to its buttons, takes their clicks through
 * OnClick and hands a tab index to the single HeaderClicked callback. ForceToTab lets other code
 * choose a tab by index.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/math/Color.h"

namespace vestrel {

class HeaderButton;

// The icon tab bar (the home screen's main tabs). The chosen tab cannot be chosen again until
// another one is.
class ButtonHeaders : public engine::Component {
public:
  // The copy starts out with the same button references as the source, so a cloned bar depends on
  // RemapReferences to reach its own buttons.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ButtonHeaders>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void SetHeaderButtons(std::vector<HeaderButton*> buttons);
  void OnClick(HeaderButton& headerButton);
  void ForceToTab(int tabIndex);
  void SetNormalState();
  void SetHeaderPositions();
  void SetResetOnDisable(bool reset) { _resetOnDisable = reset; }

  int buttonsShown = 3;
  float width = 1080.0f;
  float gap = 0.0f;
  engine::Color normalIconOrTextColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Color selectedIconOrTextColor = engine::Color::White();
  engine::Color normalBackgroundColor{0.5f, 0.5f, 0.5f, 1.0f};
  engine::Color selectedBackgroundColor = engine::Color::White();
  // Holds one listener: assigning a new one replaces the old.
  engine::Callback<int> HeaderClicked;

protected:
  void Start() override;
  void OnDisable() override;

private:
  std::vector<engine::Ref<HeaderButton>> headerButtons;
  bool _resetOnDisable = false;
};

}  // namespace vestrel
