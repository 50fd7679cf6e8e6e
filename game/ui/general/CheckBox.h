#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"

namespace engine {
class GameObject;
}

namespace vestrel {

// A tick box: the check mark shows while ticked; a toggle reports the new state.
class CheckBox : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CheckBox>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::GameObject* checkMark);
  bool isChecked() const { return _isChecked; }
  void SetState(bool value);
  void ToggleState();

  engine::Callback<bool> StateChanged;

private:
  void Redraw();
  engine::Ref<engine::GameObject> _checkMark;
  bool _isChecked = false;
};

}  // namespace vestrel
