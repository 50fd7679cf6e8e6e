#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"

namespace vestrel {

class ActionAvailableMark;

// Drives one mark: tests its condition and shows the mark while the condition holds and the marks
// setting is on. Every live handler is in one registry, so switching the setting re-evaluates all
// of them (UpdateAll). Kinds listen to the events after which their condition may change.
class ActionAvailableHandler : public engine::Component {
public:
  ~ActionAvailableHandler() override;

  void SetMark(ActionAvailableMark* mark);
  ActionAvailableMark* mark() const { return _actionAvailableMark.get(); }
  // Whether the mark's object is active itself.
  bool markActive() const;

  // Shows the mark exactly when actionAvailable and the marks setting is on, then tells MarkUpdated.
  void UpdateUI(bool actionAvailable);
  virtual void UpdateMark() = 0;

  // One listener (a parent handler assigns it).
  engine::Callback<> MarkUpdated;

  static void UpdateAll();
  static const std::vector<ActionAvailableHandler*>& handlers();
  // Tests and scene teardown: forgets every handler (their listeners stay their own business).
  static void ResetRegistry();

protected:
  ActionAvailableHandler() = default;
  ActionAvailableHandler(const ActionAvailableHandler& other);
  void RemapReferences(const engine::CloneMap& map) override;

  virtual void SetListeners() {}
  virtual void RemoveListeners() {}

  void Start() override;
  void OnDestroy() override;

private:
  void Leave();

  engine::Ref<ActionAvailableMark> _actionAvailableMark;
  bool _registered = false;
};

}  // namespace vestrel
