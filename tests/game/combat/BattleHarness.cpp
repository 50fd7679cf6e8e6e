#include "game/combat/BattleHarness.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/combat/BattleSequencer.h"
#include "game/combat/CombatSettings.h"
#include "game/combat/HeroAvatar.h"
#include "game/ui/general/InputBlocker.h"

namespace vestrel::test {

BattleHarness::BattleHarness() {
  engine::GameObject* systems = engine.scene().CreateGameObject("Scene Systems");
  inputBlocker = systems->AddComponent<InputBlocker>();
  sequencer = systems->AddComponent<BattleSequencer>();
  sequencer->Setup(inputBlocker, [this] { return battleFinished; });

  const GameMode mode = CombatSettings::gameMode();
  playerAvatar = engine.scene().CreateGameObject("Player Avatar")->AddComponent<HeroAvatar>();
  enemyAvatar = engine.scene().CreateGameObject("Enemy Avatar")->AddComponent<HeroAvatar>();
  playerAvatar->SetHeroData(true, mode);
  enemyAvatar->SetHeroData(false, mode);
  // The result is decided by the first defeat; later ones are only counted.
  playerAvatar->AvatarDefeated = [this] {
    ++playerDefeats;
    battleFinished = true;
  };
  enemyAvatar->AvatarDefeated = [this] {
    ++enemyDefeats;
    battleFinished = true;
  };
  baseBlock = inputBlocker->blockingAmount();
}

BattleHarness::~BattleHarness() = default;

bool BattleHarness::Idle() const {
  return !sequencer->isBusy() && sequencer->frontCount() == 0 && sequencer->lateCount() == 0 &&
         inputBlocker->blockingAmount() == baseBlock;
}

bool BattleHarness::Settle(int maxJumps) {
  // One frame first: an action queued in this frame starts within it or the next.
  engine.Frame();
  if (battleFinished) return true;
  return engine.JumpUntil([this] { return Idle() || battleFinished; }, maxJumps);
}

std::vector<std::string> BattleHarness::Violations() const {
  std::vector<std::string> broken;
  if (!battleFinished && Idle() && inputBlocker->blockingAmount() != baseBlock) {
    broken.push_back(fmt::format("block count {} with nothing queued (base {})", inputBlocker->blockingAmount(), baseBlock));
  }
  for (const HeroAvatar* avatar : {playerAvatar, enemyAvatar}) {
    const std::string& name = avatar->gameObject().name();
    if (avatar->energy() > CombatSettings::maxEnergy()) broken.push_back(fmt::format("{}: energy {}", name, avatar->energy()));
    if (avatar->mana() > CombatSettings::maxMana()) broken.push_back(fmt::format("{}: mana {}", name, avatar->mana()));
    if (avatar->currentLifePoints() < 0) broken.push_back(fmt::format("{}: life {}", name, avatar->currentLifePoints()));
  }
  return broken;
}

std::string BattleHarness::Dump() const {
  return fmt::format("sequencer main {} front {} late {} busy {}; block {} (base {}); finished {}; "
                     "player life {} energy {} mana {}; enemy life {} energy {} mana {}",
                     sequencer->mainCount(), sequencer->frontCount(), sequencer->lateCount(), sequencer->isBusy(),
                     inputBlocker->blockingAmount(), baseBlock, battleFinished, playerAvatar->currentLifePoints(),
                     playerAvatar->energy(), playerAvatar->mana(), enemyAvatar->currentLifePoints(),
                     enemyAvatar->energy(), enemyAvatar->mana());
}

}  // namespace vestrel::test
