#pragma once

#include "game/battle/kinds/effects/DarkPact.h"
#include "game/battle/kinds/effects/DealCombatDamage.h"
#include "game/battle/kinds/effects/DealSpellDamage.h"
#include "game/battle/kinds/effects/DestroyCounter.h"
#include "game/battle/kinds/effects/DestroyCreature.h"
#include "game/battle/kinds/effects/DestroyCreatureExecution.h"
#include "game/battle/kinds/effects/DiscardCards.h"
#include "game/battle/kinds/effects/DiscardCardsFinalBanishment.h"
#include "game/battle/kinds/effects/DiscardOtherPlayerCards.h"
#include "game/battle/kinds/effects/DrawCardOnKill.h"
#include "game/battle/kinds/effects/DrawCards.h"
#include "game/battle/kinds/effects/EndOtherPlayerTurn.h"
#include "game/battle/kinds/effects/EndTurn.h"
#include "game/battle/kinds/effects/Enrage.h"
#include "game/battle/kinds/effects/FirstCardOnly.h"
#include "game/battle/kinds/effects/FreeSkillCost.h"
#include "game/battle/kinds/effects/Freeze.h"
#include "game/battle/kinds/effects/Guard.h"
#include "game/battle/kinds/effects/IgnoreSkill.h"
#include "game/battle/kinds/effects/InvokeDefend.h"
#include "game/battle/kinds/effects/InvokeEnrage.h"
#include "game/battle/kinds/effects/LoseLifePointsPercentage.h"
#include "game/battle/kinds/effects/LuckyDrawDiscard.h"
#include "game/battle/kinds/effects/MagmaEruption.h"
#include "game/battle/kinds/effects/ManaAbsorption.h"
#include "game/battle/kinds/effects/ManaShield.h"
#include "game/battle/kinds/effects/ManaTransfer.h"
#include "game/battle/kinds/effects/Mayhem.h"
#include "game/battle/kinds/effects/OncePerTurn.h"
#include "game/battle/kinds/effects/Protect.h"
#include "game/battle/kinds/effects/ProtectFromSpells.h"
#include "game/battle/kinds/effects/Rebound.h"
#include "game/battle/kinds/effects/Reforge.h"
#include "game/battle/kinds/effects/RemoveEnrage.h"
#include "game/battle/kinds/effects/RestoreCombatHealth.h"
#include "game/battle/kinds/effects/RestoreEnergy.h"
#include "game/battle/kinds/effects/RestoreFixedHealth.h"
#include "game/battle/kinds/effects/RestoreHealthPercentage.h"
#include "game/battle/kinds/effects/RestoreMana.h"
#include "game/battle/kinds/effects/Silence.h"
#include "game/battle/kinds/effects/SummonCreatureFromGY.h"
#include "game/content/KindList.h"

namespace vestrel {

// Every combat effect kind the content may name, in one list.
using CombatEffectKinds = KindList<
    // Damage, health and resources.
    DealCombatDamage, DealSpellDamage, DestroyCreature, DestroyCreatureExecution, Mayhem, MagmaEruption,
    LoseLifePointsPercentage, Rebound, RestoreCombatHealth, RestoreFixedHealth, RestoreHealthPercentage,
    RestoreEnergy, RestoreMana, ManaAbsorption, ManaTransfer, ManaShield, DarkPact,
    // Creature states.
    Enrage, RemoveEnrage, InvokeEnrage, Guard, InvokeDefend, Freeze, Silence, IgnoreSkill, ProtectFromSpells,
    Protect, FreeSkillCost,
    // Cards.
    DrawCards, DrawCardOnKill, DiscardCards, DiscardOtherPlayerCards, LuckyDrawDiscard, DiscardCardsFinalBanishment,
    DestroyCounter, SummonCreatureFromGY, Reforge,
    // Turns.
    EndTurn, EndOtherPlayerTurn, FirstCardOnly, OncePerTurn
>;

}  // namespace vestrel
