/*
 * Keeps the registry of started handlers and switches each handler's mark on or off. Start
 * registers the handler, attaches its listeners and evaluates it once; afterwards its events or
 * UpdateAll call UpdateMark, which a kind implements by passing its condition to UpdateUI.
 * OnDestroy undoes the registration and the listeners.
 */
#include "game/action_available/ActionAvailableHandler.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "game/action_available/ActionAvailableMark.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/SettingsData.h"

namespace vestrel {
namespace {

std::vector<ActionAvailableHandler*>& Registry() {
  static std::vector<ActionAvailableHandler*> handlers = [] {
    std::vector<ActionAvailableHandler*> list;
    list.reserve(16);
    return list;
  }();
  return handlers;
}

}  // namespace

// The registered flag and the MarkUpdated listener are not copied: a clone enters the registry in
// its own Start.
ActionAvailableHandler::ActionAvailableHandler(const ActionAvailableHandler& other)
    : engine::Component(other), _actionAvailableMark(other._actionAvailableMark) {}

// Covers a handler destroyed without OnDestroy. RemoveListeners is not called, as a base
// destructor would reach only the empty base version; a kind with listeners removes them in its
// own destructor.
ActionAvailableHandler::~ActionAvailableHandler() { Leave(); }

void ActionAvailableHandler::RemapReferences(const engine::CloneMap& map) { map.Remap(_actionAvailableMark); }

void ActionAvailableHandler::SetMark(ActionAvailableMark* mark) { _actionAvailableMark = mark; }

bool ActionAvailableHandler::markActive() const {
  const ActionAvailableMark* mark = _actionAvailableMark.get();
  return mark != nullptr && mark->gameObject().activeSelf();
}

void ActionAvailableHandler::UpdateUI(bool actionAvailable) {
  if (ActionAvailableMark* mark = _actionAvailableMark.get()) {
    mark->gameObject().SetActive(actionAvailable && SaveMaster::settingsData().enableActionAvailableMark());
  }
  MarkUpdated.Invoke();
}

void ActionAvailableHandler::Start() {
  Registry().push_back(this);
  _registered = true;
  SetListeners();
  UpdateMark();
}

void ActionAvailableHandler::OnDestroy() {
  if (_registered) {
    Leave();
    RemoveListeners();
  }
}

void ActionAvailableHandler::Leave() {
  if (_registered) {
    std::erase(Registry(), this);
    _registered = false;
  }
}

void ActionAvailableHandler::UpdateAll() {
  // A copy: an update may start or destroy handlers.
  const std::vector<ActionAvailableHandler*> handlers = Registry();
  for (ActionAvailableHandler* handler : handlers) {
    // Compares addresses only, so a handler destroyed by an earlier update is skipped without
    // being touched. One started meanwhile has already evaluated itself in Start.
    if (std::find(Registry().begin(), Registry().end(), handler) != Registry().end()) {
      handler->UpdateMark();
    }
  }
}

const std::vector<ActionAvailableHandler*>& ActionAvailableHandler::handlers() { return Registry(); }

void ActionAvailableHandler::ResetRegistry() {
  for (ActionAvailableHandler* handler : Registry()) {
    // With the flag cleared, a later OnDestroy skips both Leave and RemoveListeners.
    handler->_registered = false;
  }
  Registry().clear();
}

}  // namespace vestrel
