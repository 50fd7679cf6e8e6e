#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"

namespace engine {

class Dropdown;

// One option of an opened Dropdown's list (also the blocker behind the list, with index -1):
// a tap tells the dropdown.
class DropdownItem : public Component, public IPointerClickHandler, public ISubmitHandler {
public:
  DropdownItem(Dropdown* owner, int index) : _owner(owner), _index(index) {}

  int index() const { return _index; }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(PointerEventData& eventData) override;

private:
  Ref<Dropdown> _owner;
  int _index;
};

}  // namespace engine
