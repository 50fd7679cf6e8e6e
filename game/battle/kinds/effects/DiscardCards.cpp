#include "game/battle/kinds/effects/DiscardCards.h"

namespace vestrel {

DiscardCards::DiscardCards() = default;
DiscardCards::DiscardCards(std::string name) : CombatEffectKind(std::move(name)) {}

int DiscardCards::GetMainEffectAmount(const Source* /*source*/) const { return amount(); }

}  // namespace vestrel
