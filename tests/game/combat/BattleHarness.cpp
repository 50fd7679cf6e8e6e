/*
 * Builds a battle on the engine harness's clock, drives it by script and gathers broken
 * invariants. The constructor wires either the full battle from BattleSceneBuilder or just a
 * blocker, a sequencer and two portraits; in the small form the side pointers stay null, so
 * scripting turns needs the full one. A script action goes to the player's side, then through
 * AfterAction into RunUntilPlayerMayAct, which jumps the clock, feeds taps and steps the opponent.
 * AfterAction then stores what Violations finds in the member broken, so a test has to look there
 * as well as at the returned bool.
 */
#include "game/combat/BattleHarness.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/TargetSelector.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/ui/general/InputBlocker.h"

namespace vestrel::test {

BattleHarness::BattleHarness(bool withSides) {
  if (withSides) {
    // The predicate captures this and reads battleFinished when it is called, so the harness has
    // to stay at one address while the scene lives.
    const BattleSceneBuilder::Battle built =
        BattleSceneBuilder::Build(engine.scene(), [this] { return battleFinished; });
    inputBlocker = built.inputBlocker;
    sequencer = built.sequencer;
    cardAnimator = built.cardAnimator;
    vfxAnimator = built.vfxAnimator;
    targetSelector = built.targetSelector;
    banner = built.banner;
    playerAvatar = built.playerAvatar;
    enemyAvatar = built.enemyAvatar;
    player = built.player;
    enemy = built.enemy;
    // Counting here gives the first opponent turn the number 1, matching the keys of
    // opponentTurns. The action index returns to 0, otherwise the next turn's list would be
    // entered where the last one stopped.
    enemy->TurnStarted.Add([this] {
      ++_opponentTurn;
      _opponentAction = 0;
    });
  } else {
    engine::GameObject* systems = engine.scene().CreateGameObject("Scene Systems");
    inputBlocker = systems->AddComponent<InputBlocker>();
    sequencer = systems->AddComponent<BattleSequencer>();
    sequencer->Setup(inputBlocker, [this] { return battleFinished; });
    const GameMode mode = CombatSettings::gameMode();
    playerAvatar = engine.scene().CreateGameObject("Player Avatar")->AddComponent<HeroAvatar>();
    enemyAvatar = engine.scene().CreateGameObject("Enemy Avatar")->AddComponent<HeroAvatar>();
    playerAvatar->SetHeroData(true, mode);
    enemyAvatar->SetHeroData(false, mode);
  }
  // The result is decided by the first defeat; later ones are only counted.
  const auto defeated = [this](int& defeats) {
    ++defeats;
    if (battleFinished) return;
    battleFinished = true;
    // Both sides are null when the battle was built without them.
    if (player) player->EndBattle();
    if (enemy) enemy->EndBattle();
  };
  // The local lambda is captured by value because it is gone once the constructor returns; the
  // counter it receives is a member and outlives it.
  playerAvatar->AvatarDefeated = [this, defeated] { defeated(playerDefeats); };
  enemyAvatar->AvatarDefeated = [this, defeated] { defeated(enemyDefeats); };
  // Read last, so that blocks taken while building count as part of the base.
  baseBlock = inputBlocker->blockingAmount();
}

BattleHarness::~BattleHarness() = default;

// A block taken and not given back keeps this false even with empty queues: base 0 and amount 1 is
// not idle.
bool BattleHarness::Idle() const {
  return !sequencer->isBusy() && sequencer->frontCount() == 0 && sequencer->lateCount() == 0 &&
         inputBlocker->blockingAmount() == baseBlock;
}

// The null test comes first, so a battle without sides answers false here.
bool BattleHarness::PlayerMayAct() const { return player != nullptr && player->turnActive() && Idle(); }

bool BattleHarness::Settle(int maxJumps) {
  // One frame first: an action queued in this frame starts within it or the next.
  engine.Frame();
  // A defeat ends the wait at once, even if the routine that caused it has not finished its own
  // waits.
  if (battleFinished) return true;
  return engine.JumpUntil([this] { return Idle() || battleFinished; }, maxJumps);
}

// Takes at most one step for the opponent and returns true if it did, so the caller lets the clock
// move before asking again. With two actions listed, three successful calls run the first, the
// second and then EndTurn.
bool BattleHarness::StepOpponent() {
  if (!opponentScripted || !enemy->turnActive() || sequencer->isBusy() || sequencer->frontCount() > 0 || sequencer->lateCount() > 0) {
    return false;
  }
  const auto turn = opponentTurns.find(_opponentTurn);
  if (turn != opponentTurns.end() && _opponentAction < turn->second.size()) {
    // The index moves on before the action runs, so each listed action is started once per turn.
    turn->second[_opponentAction++](*this);
  } else {
    enemy->EndTurn();
  }
  return true;
}

bool BattleHarness::RunUntilPlayerMayAct(int maxJumps) {
  // Cleared for each run, so an earlier missing tap does not fail this one.
  _stuckOnTap = false;
  engine.Frame();
  // This condition does work as well as test: it spends taps and moves the opponent. Those
  // branches return false because the state has just changed and has to be looked at again after a
  // jump.
  const bool reached = engine.JumpUntil(
      [this] {
        if (observer) observer();
        // After the result the running routine may still finish; a sequencer that has stopped
        // running is accepted too, since its busy flag need not clear then.
        if (battleFinished) return !sequencer->isBusy() || !sequencer->isRunning();
        // The tap is handled before the opponent and the idle test, because a routine waiting for
        // a target cannot go on without it.
        if (targetSelector->isWaitingForPlayer()) {
          if (taps.empty()) {
            // Returning true leaves the loop at once instead of using up maxJumps; the flag turns
            // the result into false below.
            _stuckOnTap = true;
            return true;
          }
          IDamageable* tap = taps.front();
          taps.pop_front();
          targetSelector->SetCardSelected(tap);
          return false;
        }
        if (StepOpponent()) return false;
        return PlayerMayAct();
      },
      maxJumps);
  return reached && !_stuckOnTap;
}

// The invariants are checked even when the run got stuck, but they do not affect the return value:
// true means the battle moved on, not that nothing was broken.
bool BattleHarness::AfterAction(const std::string& action) {
  const bool settled = RunUntilPlayerMayAct();
  if (!settled) broken.push_back(fmt::format("{}: the battle stands still: {}", action, Dump()));
  for (const std::string& violation : Violations()) broken.push_back(fmt::format("{}: {}", action, violation));
  return settled;
}

// Returns the first card with that name, so with several equal cards in hand the earliest one is
// used; null when there is none.
VestrelCard* BattleHarness::HandCard(CardController* side, const std::string& cardName) const {
  for (const auto& record : side->hand()->cards()) {
    if (record->objectName() == cardName) return side->hand()->GetVestrelCard(record.get());
  }
  return nullptr;
}

VestrelCard* BattleHarness::Creature(CardController* side, int slot) const {
  return side->allyField()->GetCreatureVestrelCard(slot);
}

bool BattleHarness::Play(const std::string& cardName, int slot, ActionNotPossibleReason* refused) {
  VestrelCard* card = HandCard(player, cardName);
  if (card == nullptr) {
    // A card missing from the hand is a mistake in the script, so it goes into broken, while a
    // refusal by the rules is just returned.
    broken.push_back(fmt::format("play {}: not in the player's hand", cardName));
    return false;
  }
  ActionNotPossibleReason reason = ActionNotPossibleReason::None;
  if (!player->IsPlayable(*card, reason)) {
    if (refused) *refused = reason;
    return false;
  }
  const bool creature = card->cardSO()->cardType() == CardType::Creature;
  const int index = player->hand()->GetCardBattleDataIndex(card->cardBattleData());
  // A negative slot lets a creature take a free one, while other cards pass the value on as it is:
  // slot 1 stays 1, and -1 for a creature becomes the index the field gives.
  const int fieldIndex = slot >= 0 || !creature ? slot : player->allyField()->GetFreeCreatureFieldCardIndex(true);
  if (!player->PlayCard(index, fieldIndex)) return false;
  return AfterAction("play " + cardName);
}

bool BattleHarness::Skill(int slot, bool firstSkill) {
  VestrelCard* creature = Creature(player, slot);
  // Unlike Play and Draw, this gives no reason for a refusal.
  if (creature == nullptr || !player->IsCreatureSkillPossible(*creature, firstSkill)) return false;
  if (!player->SkillClicked(slot, firstSkill)) return false;
  return AfterAction(fmt::format("skill {} of slot {}", firstSkill ? 1 : 2, slot));
}

bool BattleHarness::Draw(ActionNotPossibleReason* refused) {
  ActionNotPossibleReason reason = ActionNotPossibleReason::None;
  if (!player->DrawCard(reason)) {
    if (refused) *refused = reason;
    return false;
  }
  return AfterAction("draw");
}

bool BattleHarness::EndTurn() {
  if (!player->turnActive()) return false;
  player->EndTurnClicked();
  // Runs through the opponent's whole turn, so on success the player's next turn is on or the
  // battle is over.
  return AfterAction("end turn");
}

std::vector<std::string> BattleHarness::Violations() const {
  std::vector<std::string> broken_;
  if (!battleFinished && Idle() && inputBlocker->blockingAmount() != baseBlock) {
    broken_.push_back(fmt::format("block count {} with nothing queued (base {})", inputBlocker->blockingAmount(), baseBlock));
  }
  if (player != nullptr && !battleFinished && player->turnActive() && !Idle()) {
    // Also reported after a run that got stuck in the player's own turn.
    broken_.push_back(fmt::format("the player's turn is on but the battle is not idle: {}", Dump()));
  }
  for (const HeroAvatar* avatar : {playerAvatar, enemyAvatar}) {
    const std::string& name = avatar->gameObject().name();
    if (avatar->energy() > CombatSettings::maxEnergy()) broken_.push_back(fmt::format("{}: energy {}", name, avatar->energy()));
    if (avatar->mana() > CombatSettings::maxMana()) broken_.push_back(fmt::format("{}: mana {}", name, avatar->mana()));
    if (avatar->currentLifePoints() < 0) broken_.push_back(fmt::format("{}: life {}", name, avatar->currentLifePoints()));
  }
  for (const CardController* side : {player, enemy}) {
    // Without sides both are null and just the portraits are checked.
    if (side == nullptr) continue;
    const std::string& name = side->gameObject().name();
    if (side->hand()->cardCount() > CombatSettings::maxCardsInHand()) {
      broken_.push_back(fmt::format("{}: {} cards in hand", name, side->hand()->cardCount()));
    }
    // Checked when idle, because a creature at 0 health may still stand in its slot while the
    // sequence that removes it runs.
    if (Idle()) {
      for (int i = 0; i < side->allyField()->creatureFieldCardsCount(); ++i) {
        const CardBattleData* record = side->allyField()->creatureFieldCards()[static_cast<std::size_t>(i)]->cardData();
        if (record != nullptr && record->currentHealth() == 0) {
          broken_.push_back(fmt::format("{}: a dead creature stays in slot {} after the sequence", name, i));
        }
      }
    }
  }
  return broken_;
}

// Tests search this text for parts such as "block 1 (base 0)", so rewording it can break them.
std::string BattleHarness::Dump() const {
  std::string text = fmt::format(
      "sequencer main {} front {} late {} busy {}; block {} (base {}); finished {}; "
      "player life {} energy {} mana {}; enemy life {} energy {} mana {}",
      sequencer->mainCount(), sequencer->frontCount(), sequencer->lateCount(), sequencer->isBusy(),
      inputBlocker->blockingAmount(), baseBlock, battleFinished, playerAvatar->currentLifePoints(), playerAvatar->energy(),
      playerAvatar->mana(), enemyAvatar->currentLifePoints(), enemyAvatar->energy(), enemyAvatar->mana());
  // The enemy and the target selector are set together with the player, so this one test covers
  // all three.
  if (player != nullptr) {
    text += fmt::format("; turn {} (player active {}, enemy active {}); hands {} / {}; decks {} / {}; tap awaited {}",
                        player->totalTurnCounter(), player->turnActive(), enemy->turnActive(),
                        player->hand()->cardCount(), enemy->hand()->cardCount(), player->deck()->cardCount(),
                        enemy->deck()->cardCount(), targetSelector->isWaitingForPlayer());
  }
  return text;
}

}  // namespace vestrel::test
