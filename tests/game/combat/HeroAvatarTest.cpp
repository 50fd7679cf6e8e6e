/*
 * Checks a hero's portrait: its life, energy and mana, the defenses that stand between a hit and
 * its life, and what it reports to listeners. A portrait is set up from the static battle
 * settings, so the settings must be in place before it is created. The fixture hooks the
 * portrait's events into one shared record, which tests clear when they want to see a single step.
 * Hits pass through protection, mana defense or rebound before life is lost, and the amount that
 * got through is handed back to the caller. Once a side is assigned, the values live in that
 * side's battle state.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/HeroSO.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/utilities/Rounding.h"
#include "game/support/LibraryFixture.h"
#include "support/EngineHarness.h"

namespace vestrel::test {
namespace {

// Everything a portrait raised while a test worked on it.
struct Seen {
  // A blocked hit is recorded here as 0, so an empty list means that nothing was shown at all.
  std::vector<int> damages;
  // Amounts are signed and the kind of value is dropped: removing 3 mana adds -3 here and 3 to
  // manaSpent.
  std::vector<int> changes;
  std::vector<int> manaSpent;
  int defeated = 0;
  int directDamage = 0;
  int manaDefenseEnded = 0;
};

class HeroAvatarTest : public MinimalLibraryTest {
protected:
  // The library has to be loaded before the hero can be looked up. If the hero is not found, the
  // fatal assertion also keeps the test body from running.
  void SetUp() override {
    MinimalLibraryTest::SetUp();
    CombatSettings::ResetStatics();
    hero = SOLibrary::GetHeroSO("Citlali");
    ASSERT_NE(hero, nullptr);
    SetBattle(GameMode::Campaign, hero);
  }
  // The settings hold a pointer to a library hero, so they are reset before the base tears down.
  void TearDown() override {
    CombatSettings::ResetStatics();
    MinimalLibraryTest::TearDown();
  }

  // The player's hero is level 1 and the opponent's level 3, which gives the two sides separate
  // life maximums to check. A null enemyHero makes a side without a hero.
  void SetBattle(GameMode mode, const HeroSO* enemyHero) {
    CombatSettings::Opponent opponent{enemyHero, 3, nullptr};
    CombatSettings::Set(mode, hero, 1, nullptr, opponent, BackgroundType::Jungle, 0, 0);
  }

  // Creates a portrait from the current settings, so a test that needs another mode calls
  // SetBattle first. The listeners are attached after SetHeroData, which keeps anything raised
  // during setup out of the record. All portraits of a test write into the same record.
  HeroAvatar* Avatar(bool isPlayer = true, GameMode mode = GameMode::Campaign,
                     const HeroAvatar::MictlanRun* run = nullptr) {
    auto* avatar = h.scene().CreateGameObject(isPlayer ? "Player Avatar" : "Enemy Avatar")->AddComponent<HeroAvatar>();
    avatar->SetHeroData(isPlayer, mode, run);
    avatar->DamageShown.Add([this](int amount) { seen.damages.push_back(amount); });
    avatar->ValueChangeShown.Add([this](HeroAvatar::Value, int amount) { seen.changes.push_back(amount); });
    avatar->ManaSpent = [this](int amount) { seen.manaSpent.push_back(amount); };
    avatar->AvatarDefeated = [this] { ++seen.defeated; };
    avatar->TookDirectDamage = [this] { ++seen.directDamage; };
    return avatar;
  }

  VestrelCard* Attacker(const std::string& name) {
    auto* view = h.scene().CreateGameObject(name)->AddComponent<VestrelCard>();
    view->SetCardBattleData(std::make_shared<CardBattleData>(CardData(name, 1, -1)));
    return view;
  }

  const HeroSO* hero = nullptr;
  // Declared before the harness so that it is destroyed after it: the portraits' callbacks write
  // here for as long as their scene exists.
  Seen seen;
  EngineHarness h;
};

TEST_F(HeroAvatarTest, SetUpFromTheBattleRecord) {
  HeroAvatar* player = Avatar(true);
  HeroAvatar* enemy = Avatar(false);
  EXPECT_EQ(player->hero(), hero);
  EXPECT_EQ(player->maxLifePoints(), GlobalSettingsSO::GetMaxHeroLifePoints(1));
  EXPECT_EQ(player->currentLifePoints(), player->maxLifePoints());
  EXPECT_EQ(enemy->maxLifePoints(), GlobalSettingsSO::GetMaxHeroLifePoints(3));
  EXPECT_EQ(player->energy(), 0);
  EXPECT_EQ(player->mana(), 0);
  EXPECT_EQ(player->heroSkillTrigger(), hero->heroSkillTrigger());
  EXPECT_EQ(player->heroSkill(), hero->heroSkill());
  EXPECT_TRUE(player->isShown());
  EXPECT_TRUE(player->playerName().empty()) << "names only in a duel or a bot fight";
}

// The names are set once, before the loop, and have to survive the SetBattle call in each round.
// Arena has the same names available but shows none.
TEST_F(HeroAvatarTest, NamePlatesInDuelsAndBotFights) {
  CombatSettings::SetPlayerNames("Ana", "Bo");
  for (GameMode mode : {GameMode::RealtimeDuel, GameMode::BotFight, GameMode::Arena}) {
    SetBattle(mode, hero);
    HeroAvatar* player = Avatar(true, mode);
    HeroAvatar* enemy = Avatar(false, mode);
    const bool shown = mode != GameMode::Arena;
    EXPECT_EQ(player->playerName(), shown ? "Ana" : "") << static_cast<int>(mode);
    EXPECT_EQ(enemy->playerName(), shown ? "Bo" : "") << static_cast<int>(mode);
  }
}

// Both portraits receive the run, yet the enemy ignores it and starts with full life and no
// energy.
TEST_F(HeroAvatarTest, TheMazeKeepsTheRunsValuesForThePlayer) {
  SetBattle(GameMode::Mictlan, hero);
  const HeroAvatar::MictlanRun run{7, 3, 4};
  HeroAvatar* player = Avatar(true, GameMode::Mictlan, &run);
  HeroAvatar* enemy = Avatar(false, GameMode::Mictlan, &run);
  EXPECT_EQ(player->currentLifePoints(), 7);
  EXPECT_EQ(player->energy(), 3);
  EXPECT_EQ(player->mana(), 4);
  EXPECT_EQ(enemy->currentLifePoints(), enemy->maxLifePoints());
  EXPECT_EQ(enemy->energy(), 0);
}

TEST_F(HeroAvatarTest, ProtectionBlocksOneHitOfAnyType) {
  HeroAvatar* avatar = Avatar();
  const int life = avatar->currentLifePoints();
  avatar->SetProtectionActive(3);
  // TakeDamage writes the amount that got through back into its argument, so it needs a variable;
  // here 7 becomes 0. TakeFixedDamage accepts a plain number.
  int amount = 7;
  EXPECT_FALSE(avatar->TakeDamage(amount, DamageType::TrueDamage));
  EXPECT_EQ(amount, 0);
  EXPECT_EQ(avatar->currentLifePoints(), life);
  EXPECT_EQ(seen.damages, std::vector<int>{0});
  EXPECT_EQ(seen.directDamage, 0);
  EXPECT_EQ(avatar->roundsProtected(), 0) << "one hit ends it, however many rounds were left";
  avatar->TakeFixedDamage(2, DamageType::SpellDamage);
  EXPECT_EQ(avatar->currentLifePoints(), life - 2);
  EXPECT_EQ(seen.directDamage, 1);
}

TEST_F(HeroAvatarTest, ProtectionRoundsRunOutOnePerRound) {
  HeroAvatar* avatar = Avatar();
  int removed = 0;
  avatar->ProtectionRemoved.Add([&removed] { ++removed; });
  // Asking for 1 round stores 2, so the first decrease leaves the protection standing and the
  // second ends it. The removal event comes on the step to 0, and a further decrease at 0 does not
  // raise it again.
  avatar->SetProtectionActive(1);
  EXPECT_EQ(avatar->roundsProtected(), 2);
  avatar->DecreaseRoundsProtected();
  EXPECT_EQ(avatar->roundsProtected(), 1);
  EXPECT_EQ(removed, 0);
  avatar->DecreaseRoundsProtected();
  EXPECT_EQ(avatar->roundsProtected(), 0);
  EXPECT_EQ(removed, 1);
  avatar->DecreaseRoundsProtected();
  EXPECT_EQ(removed, 1);
}

// One hit against an armed mana defense: perPoint is the damage one point of mana absorbs, damage
// is what still reaches the hero, and ended tells whether the defense reports its end.
struct ManaDefenseCase {
  int perPoint;
  int mana;
  int hit;
  int manaAfter;
  int damage;
  bool ended;
};

// The points spent are the hit divided by perPoint, rounded up, but no more than the mana held.
// With 2 per point and 5 mana, a hit of 3 costs 2 points and the spare absorption is lost; a hit
// of 11 would need 6 points, so all 5 go, absorb 10 and let 1 through. The defense ends when a hit
// leaves no mana.
TEST_F(HeroAvatarTest, ManaDefenseSpendsTheFewestPointsThatCoverTheHit) {
  const std::vector<ManaDefenseCase> cases = {
      {2, 3, 5, 0, 0, true},    // all 3 points spent, 6 absorbed
      {2, 3, 3, 1, 0, false},   // 2 points cover 3
      {2, 5, 3, 3, 0, false},
      {2, 5, 4, 3, 0, false},
      {2, 5, 11, 0, 1, true},   // 10 absorbed, 1 gets through
      {2, 3, 0, 3, 0, false},   // a hit of 0 spends nothing
      {2, 0, 4, 0, 4, true},    // no mana: the defense ends
      {3, 10, 10, 6, 0, false}, // ceil(10 / 3) = 4 points
  };
  for (const ManaDefenseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.perPoint << " per point, mana " << c.mana << ", hit " << c.hit);
    seen = {};
    HeroAvatar* avatar = Avatar();
    avatar->AddMana(c.mana, false);
    // Cleared again because AddMana reports a change of its own; from here on the record holds the
    // hit alone.
    seen = {};
    int ended = 0;
    // The callback disarms the defense while the hit is still being handled, so TakeDamage has to
    // cope with its settings changing under it and must still return the right remainder.
    avatar->SetManaDefense(c.perPoint, [&ended, avatar] {
      ++ended;
      avatar->SetManaDefense(0, nullptr);  // as the side does when the defense ends
    });
    const int life = avatar->currentLifePoints();
    int amount = c.hit;
    avatar->TakeDamage(amount, DamageType::CombatDamage);
    EXPECT_EQ(avatar->mana(), c.manaAfter);
    EXPECT_EQ(amount, c.damage);
    EXPECT_EQ(avatar->currentLifePoints(), life - c.damage);
    EXPECT_EQ(ended, c.ended ? 1 : 0);
    const int spent = c.mana - c.manaAfter;
    // When nothing is spent, ManaSpent is not raised at all, not even with 0.
    EXPECT_EQ(seen.manaSpent, spent > 0 ? std::vector<int>{spent} : std::vector<int>{});
    EXPECT_EQ(seen.directDamage, c.damage > 0 ? 1 : 0);
  }
}

TEST_F(HeroAvatarTest, AdditionsCapAndShowTheAmountAskedFor) {
  HeroAvatar* avatar = Avatar();
  // Starting from 8, adding 4 runs into the maximum. The value stops there, but the change shown
  // is the 4 asked for and not the part that fitted.
  avatar->AddMana(8, false);
  seen = {};
  avatar->AddMana(4, false);
  EXPECT_EQ(avatar->mana(), CombatSettings::maxMana());
  EXPECT_EQ(seen.changes, std::vector<int>{4});
  avatar->AddEnergy(9, false);
  EXPECT_EQ(avatar->energy(), CombatSettings::maxEnergy());
  avatar->RestoreHealth(100, false);
  EXPECT_EQ(avatar->currentLifePoints(), avatar->maxLifePoints());
  seen = {};
  // A removal of 0 is silent: no change is shown and the value stays.
  avatar->RemoveEnergy(0);
  EXPECT_TRUE(seen.changes.empty());
  EXPECT_EQ(avatar->energy(), CombatSettings::maxEnergy());
  avatar->RemoveMana(3);
  EXPECT_EQ(seen.changes, std::vector<int>{-3});
  EXPECT_EQ(seen.manaSpent, std::vector<int>{3});
}

TEST_F(HeroAvatarTest, AnimatedAdditionsShowAtTheImpact) {
  HeroAvatar* avatar = Avatar();
  std::vector<std::pair<HeroAvatar::AvatarAnimation, std::function<void()>>> playing;
  avatar->PlayAvatarAnimation = [&playing](HeroAvatar::AvatarAnimation animation, std::function<void()> impact) {
    playing.emplace_back(animation, std::move(impact));
  };
  avatar->AddEnergy(2, true);
  EXPECT_EQ(avatar->energy(), 2) << "the value changes at once";
  EXPECT_TRUE(seen.changes.empty());
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].first, HeroAvatar::AvatarAnimation::RestoreEnergy);
  playing[0].second();
  EXPECT_EQ(seen.changes, std::vector<int>{2});

  const int life = avatar->currentLifePoints();
  int finished = 0;
  // Here the order is the reverse of an addition: life stays as it was until the impact, and the
  // caller's callback runs after that.
  avatar->LoseHealthPercentage(50, [&finished] { ++finished; });
  EXPECT_EQ(avatar->currentLifePoints(), life) << "the loss lands at the animation's impact";
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[1].first, HeroAvatar::AvatarAnimation::LoseHealth);
  playing[1].second();
  EXPECT_EQ(finished, 1);
  // The loss is a share of the maximum life, not a fixed number: 50 percent of a maximum of 20
  // would be 10. The expected value uses the shared rounding helper so that odd maximums round
  // alike.
  EXPECT_EQ(avatar->currentLifePoints(), life - Rounding::RoundProduct(50.0f, static_cast<float>(avatar->maxLifePoints()), 0.01f));
  EXPECT_EQ(seen.directDamage, 0) << "true damage is never direct damage";
}

// A hit that leaves the hero at 0 returns true and raises AvatarDefeated, and so does a later hit
// on a hero already at 0. A listener must therefore expect more than one call.
TEST_F(HeroAvatarTest, DefeatIsRaisedOnEveryHitAtZero) {
  HeroAvatar* avatar = Avatar();
  const int life = avatar->currentLifePoints();
  EXPECT_TRUE(avatar->TakeFixedDamage(life + 5, DamageType::SpellDamage));
  EXPECT_EQ(avatar->currentLifePoints(), 0) << "never below 0";
  EXPECT_EQ(seen.defeated, 1);
  EXPECT_TRUE(avatar->TakeFixedDamage(1, DamageType::TrueDamage));
  EXPECT_EQ(seen.defeated, 2);
  EXPECT_TRUE(avatar->IsDeadOrNull());
  EXPECT_EQ(avatar->healthPercentage(), 0);
}

TEST_F(HeroAvatarTest, CombatHitsTakeThePlainAttackOrRebound) {
  HeroAvatar* avatar = Avatar();
  VestrelCard* attacker = Attacker("JaguarWarrior");
  const int attack = attacker->cardBattleData()->currentAttackPower();
  const int health = attacker->currentHealth();
  ASSERT_GT(attack, 0);
  // The attacker has to survive the rebound; otherwise its health would stop at 0 and the exact
  // subtraction below would not hold.
  ASSERT_GT(health, 2 + attack);
  const int life = avatar->currentLifePoints();
  // An int starting at -1 tells a callback that never ran from one that reported false.
  int dealt = -1;
  auto finished = [&dealt](VestrelCard&, CardController*, IDamageable::CombatEffectFinished, bool d) { dealt = d; };
  avatar->TakeCombatDamage(*attacker, nullptr, {}, finished);
  EXPECT_EQ(avatar->currentLifePoints(), life - attack);
  EXPECT_EQ(dealt, 1);
  EXPECT_EQ(seen.directDamage, 1);

  // The rebound replaces the hit: the hero loses nothing and the attacker takes the armed amount
  // plus its own attack, so an attack of 3 would cost it 5. One use resets the armed amount to 0.
  avatar->SetReboundDamage(2);
  avatar->TakeCombatDamage(*attacker, nullptr, {}, finished);
  EXPECT_EQ(dealt, 0);
  EXPECT_EQ(avatar->currentLifePoints(), life - attack);
  EXPECT_EQ(attacker->currentHealth(), health - 2 - attack) << "armed 2 + its own attack";
  EXPECT_EQ(avatar->reboundDamage(), 0);

  avatar->SetProtectionActive(1);
  avatar->TakeCombatDamage(*attacker, nullptr, {}, finished);
  EXPECT_EQ(dealt, 0) << "a blocked hit deals nothing";
}

// Without a hero the portrait is inactive but keeps its values. An addition still counts and shows
// nothing, even when an animation is asked for.
TEST_F(HeroAvatarTest, AHeroLessSideKeepsAHiddenPortrait) {
  SetBattle(GameMode::Campaign, nullptr);
  HeroAvatar* enemy = Avatar(false);
  EXPECT_FALSE(enemy->isShown());
  EXPECT_FALSE(enemy->gameObject().activeSelf());
  enemy->AddEnergy(2, true);
  EXPECT_EQ(enemy->energy(), 2) << "values still change";
  EXPECT_TRUE(seen.changes.empty()) << "nothing shown";
  int finished = 0;
  // No animation can deliver an impact on a hidden portrait, so the callback runs at once and no
  // life is lost.
  enemy->LoseHealthPercentage(50, [&finished] { ++finished; });
  EXPECT_EQ(finished, 1) << "a waiting caller is not left hanging";
  EXPECT_EQ(enemy->currentLifePoints(), enemy->maxLifePoints());
}


TEST_F(HeroAvatarTest, ASideTakesTheValuesIntoItsBattleStateAndThePortraitOutlivesTheSide) {
  SetBattle(GameMode::Mictlan, hero);
  const HeroAvatar::MictlanRun run{7, 3, 4};
  HeroAvatar* avatar = Avatar(true, GameMode::Mictlan, &run);
  engine::GameObject* sideObject = h.scene().CreateGameObject("Player Side");
  auto* side = sideObject->AddComponent<CardController>();
  side->Setup(CardController::References{});
  // Assigning the side moves the portrait's current values into the side's state, which is why the
  // run's 7, 3 and 4 appear there and not a fresh hero's values.
  avatar->AssignCardController(side);
  const BattleState::Hero& values = side->state().player.hero;
  EXPECT_EQ(values.hero, "Citlali");
  EXPECT_EQ(values.currentLifePoints, 7) << "the run's values move into the state";
  EXPECT_EQ(values.energy, 3);
  EXPECT_EQ(values.mana, 4);
  avatar->AddMana(2, false);
  EXPECT_EQ(values.mana, 6);
  // Writing to the state behind the portrait's back shows that its getters read from there.
  side->state().player.hero.energy = 1;
  EXPECT_EQ(avatar->energy(), 1) << "the portrait keeps no copy";

  engine::GameObject::Destroy(sideObject);
  // The frame lets the destruction take effect. The portrait must keep the shared state alive by
  // itself from here on, for reading the 6 mana as well as for taking damage, 7 - 2 = 5.
  h.Frame();
  EXPECT_EQ(avatar->mana(), 6) << "the portrait shares the state with the side";
  int amount = 2;
  avatar->TakeDamage(amount, DamageType::TrueDamage);
  EXPECT_EQ(avatar->currentLifePoints(), 5);
}

}  // namespace
}  // namespace vestrel::test
