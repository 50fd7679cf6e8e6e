/*
 * Merges the marks of several handlers into one. SetListeners puts a callback into each living
 * child's MarkUpdated, and UpdateMark then reads markActive from the children.
 */
#include "game/action_available/ActionAvailableHandlerParent.h"

#include <algorithm>

#include "engine/core/CloneMap.h"

namespace vestrel {

ActionAvailableHandlerParent::~ActionAvailableHandlerParent() { ActionAvailableHandlerParent::RemoveListeners(); }

void ActionAvailableHandlerParent::RemapReferences(const engine::CloneMap& map) {
  ActionAvailableHandler::RemapReferences(map);
  // Without this a copied parent would go on referring to the children of the original.
  for (auto& child : _actionAvailableHandlers) {
    map.Remap(child);
  }
}

void ActionAvailableHandlerParent::SetChildren(std::vector<ActionAvailableHandler*> children) {
  // Changes the list alone; the callbacks are assigned in SetListeners, so the children have to be
  // set before it runs.
  _actionAvailableHandlers.clear();
  for (ActionAvailableHandler* child : children) {
    _actionAvailableHandlers.emplace_back(child);
  }
}

void ActionAvailableHandlerParent::SetListeners() {
  for (auto& child : _actionAvailableHandlers) {
    if (ActionAvailableHandler* handler = child.get()) {
      // Assignment replaces the child's previous callback, so a child reports to one parent at a
      // time.
      handler->MarkUpdated = [this] { UpdateMark(); };
    }
  }
}

void ActionAvailableHandlerParent::RemoveListeners() {
  for (auto& child : _actionAvailableHandlers) {
    if (ActionAvailableHandler* handler = child.get()) {
      handler->MarkUpdated = nullptr;
    }
  }
}

void ActionAvailableHandlerParent::UpdateMark() {
  // The children's marks already include the setting, so the parent follows it too.
  UpdateUI(std::any_of(_actionAvailableHandlers.begin(), _actionAvailableHandlers.end(), [](const auto& child) {
    const ActionAvailableHandler* handler = child.get();
    return handler != nullptr && handler->markActive();
  }));
}

}  // namespace vestrel
