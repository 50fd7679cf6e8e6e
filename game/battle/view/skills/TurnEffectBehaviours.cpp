/*
 * Registers the effects that end a turn and those that only limit when a card may be played. The
 * limits work through their possible checks; OncePerTurn also marks the card on activation, which
 * its check reads back later. Targets are ignored, and each activation reports its end even when
 * it did nothing.
 */
#include "game/battle/view/skills/TurnEffectBehaviours.h"

#include "game/battle/kinds/effects/CombatEffectKinds.h"
#include "game/battle/view/skills/SkillSupport.h"

namespace vestrel {

using namespace skills;

namespace {

// Nothing of its own: the kind limits its skill through IsPossible.
void Nothing(const CombatEffect&, VestrelCard*, IDamageable*, CardController*, ImpactParticle*, const Finished& finished) {
  // The call is still needed, because the effect has to report its end like any other.
  Finish(finished);
}

}  // namespace

void TurnEffectBehaviours::Install() {
  InstallKind<EndTurn>(
      [](const CombatEffect& effect, VestrelCard*, IDamageable*, CardController* side, ImpactParticle*,
         const Finished& finished) {
        // The request goes out before the finish call, so it is already made when the caller
        // continues.
        if (side != nullptr) side->RequestEndOfTurn(As<EndTurn>(effect).waitForRemainingActions());
        Finish(finished);
      },
      {}, [](const CombatEffect&, VestrelCard*, CardController* side) { return OwnEnergy(side) == 0; });

  InstallKind<EndOtherPlayerTurn>([](const CombatEffect& effect, VestrelCard*, IDamageable*, CardController* side,
                                 ImpactParticle*, const Finished& finished) {
    CardController* other = side ? side->otherCardController() : nullptr;
    // An opponent whose turn is not active gets no request.
    if (other != nullptr && other->turnActive()) {
      other->RequestEndOfTurn(As<EndOtherPlayerTurn>(effect).waitForRemainingActions());
    }
    Finish(finished);
  });

  InstallKind<FirstCardOnly>(Nothing, [](const CombatEffect&, VestrelCard*, CardController* side) {
    // A missing side answers no here, whereas OncePerTurn answers yes.
    return side != nullptr && side->cardsPlayedThisTurn() == 0;
  });

  InstallKind<OncePerTurn>(
      [](const CombatEffect&, VestrelCard* source, IDamageable*, CardController* side, ImpactParticle*,
         const Finished& finished) {
        if (side != nullptr && source != nullptr && source->cardSO() != nullptr) {
          // Marked by card definition, not by view, so copies sharing a definition share the
          // limit.
          side->SetOncePerTurnCardUsed(source->cardSO());
        }
        Finish(finished);
      },
      [](const CombatEffect&, VestrelCard* source, CardController* side) {
        const CardSO* definition = source ? source->cardSO() : nullptr;
        return side == nullptr || definition == nullptr || !side->IsOncePerTurnCardUsed(definition);
      });
}

}  // namespace vestrel
