#pragma once

#include "game/combat/effects/DarkPact.h"
#include "game/combat/effects/DealCombatDamage.h"
#include "game/combat/effects/DealSpellDamage.h"
#include "game/combat/effects/DestroyCounter.h"
#include "game/combat/effects/DestroyCreature.h"
#include "game/combat/effects/DestroyCreatureExecution.h"
#include "game/combat/effects/DiscardCards.h"
#include "game/combat/effects/DiscardCardsFinalBanishment.h"
#include "game/combat/effects/DiscardOtherPlayerCards.h"
#include "game/combat/effects/DrawCardOnKill.h"
#include "game/combat/effects/DrawCards.h"
#include "game/combat/effects/EndOtherPlayerTurn.h"
#include "game/combat/effects/EndTurn.h"
#include "game/combat/effects/Enrage.h"
#include "game/combat/effects/FirstCardOnly.h"
#include "game/combat/effects/FreeSkillCost.h"
#include "game/combat/effects/Freeze.h"
#include "game/combat/effects/Guard.h"
#include "game/combat/effects/IgnoreSkill.h"
#include "game/combat/effects/InvokeDefend.h"
#include "game/combat/effects/InvokeEnrage.h"
#include "game/combat/effects/LoseLifePointsPercentage.h"
#include "game/combat/effects/LuckyDrawDiscard.h"
#include "game/combat/effects/MagmaEruption.h"
#include "game/combat/effects/ManaAbsorption.h"
#include "game/combat/effects/ManaShield.h"
#include "game/combat/effects/ManaTransfer.h"
#include "game/combat/effects/Mayhem.h"
#include "game/combat/effects/OncePerTurn.h"
#include "game/combat/effects/Protect.h"
#include "game/combat/effects/ProtectFromSpells.h"
#include "game/combat/effects/Rebound.h"
#include "game/combat/effects/Reforge.h"
#include "game/combat/effects/RemoveEnrage.h"
#include "game/combat/effects/RestoreCombatHealth.h"
#include "game/combat/effects/RestoreEnergy.h"
#include "game/combat/effects/RestoreFixedHealth.h"
#include "game/combat/effects/RestoreHealthPercentage.h"
#include "game/combat/effects/RestoreMana.h"
#include "game/combat/effects/Silence.h"
#include "game/combat/effects/SummonCreatureFromGY.h"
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
