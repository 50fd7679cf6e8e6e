#pragma once

#include "game/combat/targets/AllAllyCreatures.h"
#include "game/combat/targets/AllCreatures.h"
#include "game/combat/targets/AllEnemyCreatures.h"
#include "game/combat/targets/AllEnemyCreaturesOrAvatar.h"
#include "game/combat/targets/AllOtherCreatures.h"
#include "game/combat/targets/AllyAvatar.h"
#include "game/combat/targets/AllyCounter.h"
#include "game/combat/targets/AllyCreature.h"
#include "game/combat/targets/AllyCreatureNotEnraged.h"
#include "game/combat/targets/AnyCreature.h"
#include "game/combat/targets/AnyCreatureExceptSelf.h"
#include "game/combat/targets/AnyCreatureNotEnraged.h"
#include "game/combat/targets/AttackedCreatures.h"
#include "game/combat/targets/EnemyAvatar.h"
#include "game/combat/targets/EnemyCreature.h"
#include "game/combat/targets/EnemyCreatureColumn.h"
#include "game/combat/targets/EnemyCreatureOrAvatar.h"
#include "game/combat/targets/NoTarget.h"
#include "game/combat/targets/RandomEnemyCreature.h"
#include "game/combat/targets/RandomEnemyCreatureOrAvatar.h"
#include "game/combat/targets/Self.h"
#include "game/combat/targets/TriggerSourceCreature.h"
#include "game/content/KindList.h"

namespace vestrel {

// Every target definition kind the content may name, in one list; the last group serves counters only.
using TargetDefinitionKinds = KindList<
    AllAllyCreatures, AllCreatures, AllEnemyCreatures, AllEnemyCreaturesOrAvatar, AllOtherCreatures, AllyAvatar,
    AllyCounter, AllyCreature, AllyCreatureNotEnraged, AnyCreature, AnyCreatureExceptSelf, AnyCreatureNotEnraged,
    EnemyAvatar, EnemyCreature, EnemyCreatureColumn, EnemyCreatureOrAvatar, NoTarget, RandomEnemyCreature,
    RandomEnemyCreatureOrAvatar, Self,
    // Counter skills only.
    AttackedCreatures, TriggerSourceCreature
>;

}  // namespace vestrel
