#pragma once

#include "game/battle/kinds/targets/AllAllyCreatures.h"
#include "game/battle/kinds/targets/AllCreatures.h"
#include "game/battle/kinds/targets/AllEnemyCreatures.h"
#include "game/battle/kinds/targets/AllEnemyCreaturesOrAvatar.h"
#include "game/battle/kinds/targets/AllOtherCreatures.h"
#include "game/battle/kinds/targets/AllyAvatar.h"
#include "game/battle/kinds/targets/AllyCounter.h"
#include "game/battle/kinds/targets/AllyCreature.h"
#include "game/battle/kinds/targets/AllyCreatureNotEnraged.h"
#include "game/battle/kinds/targets/AnyCreature.h"
#include "game/battle/kinds/targets/AnyCreatureExceptSelf.h"
#include "game/battle/kinds/targets/AnyCreatureNotEnraged.h"
#include "game/battle/kinds/targets/AttackedCreatures.h"
#include "game/battle/kinds/targets/EnemyAvatar.h"
#include "game/battle/kinds/targets/EnemyCreature.h"
#include "game/battle/kinds/targets/EnemyCreatureColumn.h"
#include "game/battle/kinds/targets/EnemyCreatureOrAvatar.h"
#include "game/battle/kinds/targets/NoTarget.h"
#include "game/battle/kinds/targets/RandomEnemyCreature.h"
#include "game/battle/kinds/targets/RandomEnemyCreatureOrAvatar.h"
#include "game/battle/kinds/targets/Self.h"
#include "game/battle/kinds/targets/TriggerSourceCreature.h"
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
