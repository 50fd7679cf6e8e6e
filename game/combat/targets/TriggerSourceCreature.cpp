#include "game/combat/targets/TriggerSourceCreature.h"

#include <string>

namespace vestrel {

TriggerSourceCreature::TriggerSourceCreature() : TargetDefinition(std::string(KIND)) {}

// The counter routine supplies the targets itself, so they are always there.
bool TriggerSourceCreature::TargetIsAvailable(CardController* /*cardController*/, VestrelCard* /*sourceCard*/) const {
  return true;
}

}  // namespace vestrel
