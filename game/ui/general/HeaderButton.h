/*
 * Declares a component that ties a button to its label, icon and background through engine
 * references. Clone copies those references as they are, and RemapReferences then redirects them
 * through the clone map.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

// One tab of an icon tab bar.
class HeaderButton : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<HeaderButton>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  // text and icon may be null.
  void Setup(engine::Button* button, engine::Text* tmpro, engine::Image* icon, engine::Image* iconBackground);
  void ButtonClicked();
  void SetUI(engine::Color iconOrTextColor, engine::Color backgroundColor, bool interactable);
  engine::Button* button() const { return _button.get(); }

  // Passes the clicked tab itself, so one handler can serve a whole bar and tell the tabs apart.
  engine::Callback<HeaderButton&> OnClick;

private:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _tmpro;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Image> _iconBackground;
};

}  // namespace vestrel
