/*
 * Creates the objects of one battle and connects them, returning pointers to the parts. Shared
 * services such as the input blocker, the animators and the sequencer sit on one systems object
 * and are handed to both sides. The work goes in two passes, because each side needs a pointer to
 * the other: first both are created, then both are set up. CombatSettings must hold the game mode
 * before Build is called, as the portraits are given it here.
 */
#include "game/battle/view/BattleSceneBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/rules/BoardGeometry.h"
#include "game/battle/view/CardAnimator.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardHighlighter.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/TargetSelector.h"
#include "game/battle/view/VFXAnimator.h"
#include "game/battle/view/YourOpponentsTurnText.h"
#include "game/ui/general/InputBlocker.h"

namespace vestrel {

BattleSceneBuilder::Battle BattleSceneBuilder::Build(engine::Scene& scene, std::function<bool()> battleFinished) {
  Battle battle;
  engine::GameObject* systems = scene.CreateGameObject("Scene Systems");
  battle.inputBlocker = systems->AddComponent<InputBlocker>();
  battle.sequencer = systems->AddComponent<BattleSequencer>();
  battle.cardAnimator = systems->AddComponent<CardAnimator>();
  battle.vfxAnimator = systems->AddComponent<VFXAnimator>();
  battle.targetSelector = systems->AddComponent<TargetSelector>();
  // The blocker is created first because the selector, the banner, both sides, the highlighter and
  // the sequencer all take it in their Setup.
  battle.targetSelector->Setup(battle.inputBlocker);
  battle.banner = systems->AddComponent<YourOpponentsTurnText>();
  battle.banner->Setup(battle.inputBlocker);

  const GameMode mode = CombatSettings::gameMode();
  battle.playerAvatar = scene.CreateGameObject("Player Avatar")->AddComponent<HeroAvatar>();
  battle.enemyAvatar = scene.CreateGameObject("Enemy Avatar")->AddComponent<HeroAvatar>();
  battle.playerAvatar->SetHeroData(true, mode);
  battle.enemyAvatar->SetHeroData(false, mode);

  engine::GameObject* board = scene.CreateGameObject("Board");
  struct Side {
    Field* field;
    Hand* hand;
    CardController* controller;
  };
  // Only creates a side's parts, named for example "Player Field", "Player Hand" and "Player
  // Side"; nothing is connected yet.
  const auto side = [&](bool isPlayer) {
    const std::string name = isPlayer ? "Player" : "Enemy";
    Side built{};
    built.field = Field::Create(*board, name + " Field");
    built.field->gameObject().transform().SetLocalPosition({0.0f, BoardGeometry::FieldRowY(isPlayer), 0.0f});
    built.hand = Hand::Create(*board, name + " Hand", HAND_SLOTS, battle.cardAnimator);
    built.controller = scene.CreateGameObject(name + " Side")->AddComponent<CardController>();
    return built;
  };
  const Side player = side(true);
  const Side enemy = side(false);
  battle.player = player.controller;
  battle.enemy = enemy.controller;
  // Gathers one side's own parts, the shared services and the opposing controller, so both sides
  // are wired by the same code and differ only in the arguments.
  const auto references = [&battle](const Side& own, CardController* other, HeroAvatar* avatar, bool isPlayer) {
    CardController::References r;
    r.hand = own.hand;
    r.heroAvatar = avatar;
    r.field = own.field;
    r.otherCardController = other;
    r.cardAnimator = battle.cardAnimator;
    r.vfxAnimator = battle.vfxAnimator;
    r.targetSelector = battle.targetSelector;
    r.battleSequencer = battle.sequencer;
    r.inputBlocker = battle.inputBlocker;
    r.yourOpponentsTurnText = battle.banner;
    r.isPlayer = isPlayer;
    return r;
  };
  // During this call the enemy controller exists but has not been set up; the player's Setup may
  // keep the pointer but cannot count on the enemy's references.
  battle.player->Setup(references(player, battle.enemy, battle.playerAvatar, true));
  battle.enemy->Setup(references(enemy, battle.player, battle.enemyAvatar, false));
  battle.highlighter = systems->AddComponent<CardHighlighter>();
  battle.highlighter->Setup(battle.inputBlocker, battle.player);
  // Copied out of the local Side structs because the lambda below outlives this function. The
  // sequencer calls it later, so both fields must still exist then.
  Field* playerField = player.field;
  Field* enemyField = enemy.field;
  // The caller's predicate moves into the sequencer, so battleFinished must not be used after this
  // line.
  battle.sequencer->Setup(battle.inputBlocker, std::move(battleFinished), [playerField, enemyField] {
    playerField->ResetCreatureMomentaryStates();
    enemyField->ResetCreatureMomentaryStates();
  });
  return battle;
}

}  // namespace vestrel
