#pragma once

#include <memory>

#include "game/action_available/ActionAvailableHandler.h"
#include "game/general/EstablishmentType.h"

namespace vestrel {

// Marks a place on the home map while something can be done there (a harvest to collect, a mode
// ready to enter); re-evaluated on every tick of the game clock.
class ActionAvailableHandlerEstablishment : public ActionAvailableHandler {
public:
  ActionAvailableHandlerEstablishment() = default;
  ~ActionAvailableHandlerEstablishment() override;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<ActionAvailableHandlerEstablishment>(*this);
  }

  void SetEstablishmentType(EstablishmentType type) { _establishmentType = type; }
  void UpdateMark() override;
  static bool IsActionAvailable(EstablishmentType type);

protected:
  void SetListeners() override;
  void RemoveListeners() override;

private:
  EstablishmentType _establishmentType = EstablishmentType::None;
};

}  // namespace vestrel
