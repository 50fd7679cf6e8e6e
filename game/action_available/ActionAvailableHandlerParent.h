#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/action_available/ActionAvailableHandler.h"

namespace vestrel {

// Marks a button that covers several marked places: shown while some child shows its mark. Each
// child's MarkUpdated is assigned to it, so any child update re-evaluates the parent at once.
class ActionAvailableHandlerParent : public ActionAvailableHandler {
public:
  ActionAvailableHandlerParent() = default;
  ~ActionAvailableHandlerParent() override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ActionAvailableHandlerParent>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void SetChildren(std::vector<ActionAvailableHandler*> children);
  void UpdateMark() override;

protected:
  void SetListeners() override;
  void RemoveListeners() override;

private:
  std::vector<engine::Ref<ActionAvailableHandler>> _actionAvailableHandlers;
};

}  // namespace vestrel
