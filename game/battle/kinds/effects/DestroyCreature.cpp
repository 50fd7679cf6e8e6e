#include "game/battle/kinds/effects/DestroyCreature.h"

namespace vestrel {

DestroyCreature::DestroyCreature() = default;
DestroyCreature::DestroyCreature(std::string name) : CombatEffectKind(std::move(name)) {}

int DestroyCreature::GetMainEffectAmount(const Source* /*source*/) const { return 0; }

}  // namespace vestrel
