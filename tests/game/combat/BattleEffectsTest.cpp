/*
 * Runs whole battles in fixed time steps and checks when and where the results of visual effects
 * land. The fixture writes cards, skills and effect templates into a scratch tree, loads the
 * library from it and builds a battle either headless or with an effects root. A test then
 * triggers a change and steps frames until a condition holds, comparing the elapsed seconds with
 * the delay of the template concerned. The battle settings and the list of particles to reposition
 * are static, so they are cleared both before and after each test.
 */
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "game/cards/CardBattleData.h"
#include "game/combat/BattleHarness.h"
#include "game/combat/BattleTestBase.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VFXAnimator.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/vfx/ImpactParticle.h"
#include "game/general/SOLibrary.h"
#include "game/support/LibraryFixture.h"
#include "game/utilities/RandomSource.h"

namespace vestrel::test {
namespace {

// One step is 0.01 s, so 100 steps make one second. Tolerances are given as two or three steps
// because a change can only be noticed between steps.
constexpr double FRAME = 1.0 / 100.0;

// Effect templates with times of their own, a creature whose skills freeze a foe and raise its
// guard with marks, and a plain foe; the battle reads the templates from the scratch tree.
class BattleEffectsTest : public testing::Test {
protected:
  // The closest of these delays lie 0.05 s apart (0.30, 0.35, 0.40), while the tests tolerate at
  // most three steps, 0.03 s. A measured time therefore fits one template and not its neighbour;
  // keep that gap when changing a value.
  static constexpr double RESTORE_MANA = 0.3;
  static constexpr double RESTORE_ENERGY = 0.4;
  static constexpr double RESTORE_HEALTH = 0.6;
  static constexpr double LOSE_HEALTH = 0.7;
  static constexpr double RANGED = 0.9;
  static constexpr double FROST = 0.35;

  void SetUp() override {
    Write("Effects/Particles/Dot.json", R"({"looping": true, "rateOverTime": 5, "startSize": 4})");
    // Builds a one-part template around its delay. With 0.35 and kept set, the text ends in
    // "_impactDelay": 0.350000, "_autoDestroy": false}; without kept it closes right after the
    // number. The kept ones are those whose part has to outlive the impact as a mark on a
    // creature.
    const auto timed = [this](const std::string& name, double delay, bool kept) {
      Write("Effects/" + name + ".json",
            R"({"_impactParticles": [{"_mainParticleSystem": "Effects/Particles/Dot", "_trackSource": true}], "_impactDelay": )" +
                std::to_string(delay) + (kept ? R"(, "_autoDestroy": false})" : "}"));
    };
    timed("RestoreMana", RESTORE_MANA, false);
    timed("RestoreEnergy", RESTORE_ENERGY, false);
    timed("RestoreHealth", RESTORE_HEALTH, false);
    timed("LoseHealth", LOSE_HEALTH, false);
    timed("RangedAttack", RANGED, false);
    timed("Rebound", 0.1, false);
    timed("Frost", FROST, true);
    timed("Guard", 0.2, true);
    // The part text lands inside the array and the root text after its closing bracket, so a
    // non-empty root must bring its own leading comma. AtHand becomes {"_impactParticles": [{}],
    // "_targetEnemyHand": true}. None of these sets a delay, so the placement test waits for the
    // callback and measures no time.
    const auto placed = [this](const std::string& name, const std::string& part, const std::string& root) {
      Write("Effects/" + name + ".json", R"({"_impactParticles": [)" + part + "]" + root + "}");
    };
    placed("AtSource", R"({"_animationPosition": "AtSource"})", "");
    placed("AtColumn", R"({"_animationPosition": "AtColumnCenter"})", "");
    placed("AtCentre", R"({"_animationPosition": "AtCenter"})", "");
    placed("AtHand", "{}", R"(, "_targetEnemyHand": true)");
    placed("Centred", "{}, {}", R"(, "_setPosToCenterOfTargets": true)");
    Write("Skills/FreezeFoe.json", R"({
  "_skillNameLocStr": {"key": "id_skill_firebolt"}, "_icon": "Pictures/Skills/FireboltSkill", "_vfxAnimation": "Frost",
  "_targetDefinition": {"kind": "EnemyCreature"}, "_combatEffects": [{"kind": "Freeze"}]
})");
    Write("Skills/GuardSelf.json", R"({
  "_skillNameLocStr": {"key": "id_skill_firebolt"}, "_icon": "Pictures/Skills/FireboltSkill", "_vfxAnimation": "Guard",
  "_targetDefinition": {"kind": "Self"}, "_combatEffects": [{"kind": "Guard"}]
})");
    // The skills are referred to by their file names, so those two files must exist under Skills.
    // Health 10 against attack 2 matters to the rebound test, where the creature takes 2 + 2 = 4
    // and has to survive.
    Write("Cards/Creatures/Marker.json", R"({
  "_cardNameLocStr": {"key": "id_card_jaguar_warrior"}, "_artwork": "Pictures/Cards/JaguarWarrior",
  "_rarity": 0, "_unlockedByDefault": true, "_isPlayable": true,
  "_energyCost": 1, "_maxHealth": 10, "_attackPower": 2, "_combatStyle": 2,
  "_creatureSkill1": "FreezeFoe", "_creatureSkill2": "GuardSelf", "_passiveSkill": null
})");
    // The files must be on disk before this call, since the library is loaded from the same root.
    // A failure here is fatal in SetUp, so the test body is skipped, but TearDown still runs.
    ASSERT_TRUE(LoadFixtureLibrary(scratch.root()));
    CombatSettings::ResetStatics();
    ImpactParticle::ClearParticlesToReposition();
  }
  void TearDown() override {
    CombatSettings::ResetStatics();
    ImpactParticle::ClearParticlesToReposition();
    SOLibrary::Reset();
  }

  // The player with a shown hero and a hand of markers; the opponent hero-less with a warrior on
  // its board, or with its hero (whose skill runs at the battle's start).
  std::unique_ptr<BattleHarness> Battle(bool window, bool enemyHero = false) {
    // The settings are static and must be complete before the harness is constructed below.
    // Passing no opponent hero leaves the enemy portrait hidden, which the portrait test relies
    // on.
    CombatSettings::Set(GameMode::Campaign, SOLibrary::GetHeroSO("Citlali"), 1,
                        Cards({"Marker", "Marker", "Marker", "Marker", "Marker"}),
                        CombatSettings::Opponent{enemyHero ? SOLibrary::GetHeroSO("Itzel") : nullptr, 1,
                                                 Cards(enemyHero ? std::vector<std::string>(5, "Warrior")
                                                                 : std::vector<std::string>{"Warrior"})},
                        BackgroundType::Jungle, 0, 0);
    CombatSettings::SetPlayerStartsTurn(true);
    auto battle = std::make_unique<BattleHarness>(true);
    // Effect templates are looked up under the engine's resource root, so it has to point at the
    // scratch tree before the first effect plays.
    battle->engine.resources.SetRoot(scratch.root());
    // The effects root is what separates a windowed battle from a headless one here. Without it
    // the same rules run and keep the same timing, but no effect parts are handed out, so tests
    // expect null marks.
    if (window) battle->vfxAnimator->SetEffectsRoot(battle->engine.scene().CreateUIObject("Effects Root"));
    return battle;
  }

  // Steps frames until pred holds; the seconds it took (-1 when not within limit seconds).
  static double Until(BattleHarness& battle, const std::function<bool()>& pred, double limit = 5.0) {
    const double start = battle.engine.time().time();
    // The condition is tested before the first step, so one that already holds gives 0 and moves
    // no time.
    while (!pred()) {
      // A timeout gives -1, which lies outside the tolerance of the delays compared here, so a
      // timing check fails by itself. Callers that ignore the result have to check the awaited
      // state afterwards.
      if (battle.engine.time().time() - start > limit) return -1.0;
      battle.engine.Frame(FRAME);
    }
    return battle.engine.time().time() - start;
  }

  ScratchContent scratch{"battle_effects"};
  // A fixed seed makes the battles repeatable. The shared scope is built from this source, so it
  // must stay declared after it; members are destroyed in reverse order, which lets the source
  // outlive the scope.
  RandomSource seeded{5};
  RandomSource::ScopedShared shared{seeded};

private:
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((scratch / relative).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read straight away.
    std::ofstream(scratch / relative) << text;
  }
};

// A gain changes the value at once and shows its number and counter at the impact of the
// portrait's own effect; a percentage loss and a trap hit land at the lose-health effect's impact,
// the loss before its callback. A hidden portrait shows nothing and answers a loss at once.
TEST_F(BattleEffectsTest, PortraitChangesLandAtTheirEffectsImpact) {
  auto battle = Battle(false);
  ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  HeroAvatar* avatar = battle->playerAvatar;
  std::vector<int> shown;
  avatar->ValueChangeShown.Add([&shown](HeroAvatar::Value, int amount) { shown.push_back(amount); });

  int lost = 0;
  // The hit comes before the table is built, so that there is lost life for the later gain of 3 to
  // restore and the expected life is worked out from the lowered value.
  avatar->TakeFixedDamage(10, DamageType::TrueDamage);
  const struct {
    const char* name;
    std::function<void()> gain;
    std::function<int()> value;
    int expected;
    int amount;
    // The expected values are computed once, while the table is initialised and before a gain has
    // run. That works because the rows change different values: mana, energy and life.
    double delay;
  } gains[] = {
      {"mana", [avatar] { avatar->AddMana(2, true); }, [avatar] { return avatar->mana(); }, avatar->mana() + 2, 2,
       RESTORE_MANA},
      {"energy", [avatar] { avatar->AddEnergy(1, true); }, [avatar] { return avatar->energy(); }, avatar->energy() + 1,
       1, RESTORE_ENERGY},
      {"life", [avatar] { avatar->RestoreHealth(3, true); }, [avatar] { return avatar->currentLifePoints(); },
       avatar->currentLifePoints() + 3, 3, RESTORE_HEALTH},
  };
  for (const auto& c : gains) {
    SCOPED_TRACE(c.name);
    // Drops numbers left from the opening hit or an earlier row, so the wait below ends on this
    // row's own number.
    shown.clear();
    c.gain();
    EXPECT_EQ(c.value(), c.expected) << "the value changes at once";
    EXPECT_TRUE(shown.empty());
    EXPECT_NEAR(Until(*battle, [&] { return !shown.empty(); }), c.delay, 2 * FRAME);
    EXPECT_EQ(shown, std::vector<int>{c.amount});
  }

  const int life = avatar->currentLifePoints();
  int lifeAtCallback = -1;
  // Life is recorded inside the callback rather than after the wait, because only that shows the
  // loss had already been applied when the callback ran.
  avatar->LoseHealthPercentage(10, [&] {
    ++lost;
    lifeAtCallback = avatar->currentLifePoints();
  });
  EXPECT_EQ(avatar->currentLifePoints(), life) << "nothing is lost before the impact";
  EXPECT_NEAR(Until(*battle, [&] { return lost > 0; }), LOSE_HEALTH, 2 * FRAME);
  EXPECT_LT(lifeAtCallback, life) << "the loss lands before the callback";
  avatar->TakeTrapDamage(4);
  EXPECT_EQ(avatar->currentLifePoints(), lifeAtCallback);
  // Waits for the exact value. A trap hit of any other size would never satisfy it, and the
  // timeout's -1 would fail the comparison.
  EXPECT_NEAR(Until(*battle, [&] { return avatar->currentLifePoints() == lifeAtCallback - 4; }), LOSE_HEALTH, 2 * FRAME);

  HeroAvatar* hidden = battle->enemyAvatar;
  ASSERT_FALSE(hidden->isShown());
  std::vector<int> hiddenShown;
  hidden->ValueChangeShown.Add([&hiddenShown](HeroAvatar::Value, int amount) { hiddenShown.push_back(amount); });
  int answered = 0;
  hidden->LoseHealthPercentage(50, [&answered] { ++answered; });
  EXPECT_EQ(answered, 1) << "at once";
  const int mana = hidden->mana();
  hidden->AddMana(2, true);
  EXPECT_EQ(hidden->mana(), mana + 2);
  // 100 steps cover a full second, longer than the 0.3 s of the mana effect and the 0.7 s of the
  // loss effect, so a number that was merely late would still be caught.
  battle->engine.Frames(100, FRAME);
  EXPECT_TRUE(hiddenShown.empty());
}

// The hero skill: the portrait grows over 0.25 s, the skill's effect plays from it, its effects
// land at that effect's impact while the portrait shrinks back over 0.25 s; the energy it gives is
// shown at the portrait's own effect's impact after that.
TEST_F(BattleEffectsTest, AHeroSkillGrowsThePortraitAndLandsAsItShrinks) {
  // The battle is deliberately not run up to the player's turn: the skill plays during the start,
  // and its growth has to be watched from the first frames.
  auto battle = Battle(false, true);
  HeroAvatar* hero = battle->enemyAvatar;
  const auto scale = [hero] { return hero->gameObject().transform().localScale().x; };
  std::vector<double> numbers;
  const int energyBefore = 0;
  // Each energy number is stamped with the battle's time as it is shown, so it can be measured
  // from the moment the energy landed.
  hero->ValueChangeShown.Add([&](HeroAvatar::Value value, int) {
    if (value == HeroAvatar::Value::Energy) numbers.push_back(battle->engine.time().time());
  });
  battle->engine.Frame(FRAME);
  const double grows = battle->engine.time().time() + Until(*battle, [&] { return scale() > 1.0f; });
  EXPECT_NEAR(Until(*battle, [&] { return scale() >= HeroAvatar::SCALE_UP_VECTOR.x - 1e-4f; }),
              HeroAvatar::SCALE_ANIM_DURATION, 3 * FRAME);
  EXPECT_EQ(hero->energy(), energyBefore) << "nothing lands while it grows";
  Until(*battle, [&] { return hero->energy() > energyBefore; });
  const double landed = battle->engine.time().time();
  // The impact is due one growth plus the default impact delay after the growth began, not at one
  // of the delays written in SetUp.
  EXPECT_NEAR(landed - grows, HeroAvatar::SCALE_ANIM_DURATION + VFXAnimator::DEFAULT_IMPACT_DELAY, 3 * FRAME);
  // At the landing the portrait must still be clearly enlarged; were it back near 1 already, the
  // shrinking would have begun before the impact.
  EXPECT_GT(scale(), 1.05f) << "it shrinks from the impact on";
  EXPECT_NEAR(Until(*battle, [&] { return scale() <= 1.0f + 1e-4f; }), HeroAvatar::SCALE_ANIM_DURATION, 3 * FRAME);
  Until(*battle, [&] { return !numbers.empty(); });
  ASSERT_FALSE(numbers.empty());
  EXPECT_NEAR(numbers.front() - landed, RESTORE_ENERGY, 3 * FRAME);
}

// Where a target's part shows: at the target, at the source, midway to the acting side's creature
// in the target's column, where the template has it, at the opposing hand, or the first at the
// targets' centre.
TEST_F(BattleEffectsTest, ImpactPartsArePlacedByTheirPositionRule) {
  auto battle = Battle(true);
  ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  // Place 1 is the column of the opponent's warrior. With the source in the same column, the
  // column rule's midpoint is simply halfway between the two cards.
  ASSERT_TRUE(battle->Play("Marker", 1)) << battle->Dump();
  VestrelCard* marker = battle->Creature(battle->player, 1);
  VestrelCard* foe = battle->Creature(battle->enemy, 1);
  // A place without a creature still has a card object with a position, which is enough for it to
  // serve as a second target when the centre is computed.
  VestrelCard* empty = battle->Creature(battle->enemy, 0);
  const auto at = [](const engine::GameObject& object) { return object.transform().position(); };
  const engine::Vector3 source = at(marker->gameObject());
  const engine::Vector3 target = at(foe->gameObject());
  const engine::Vector3 hand = at(battle->enemy->hand()->gameObject());
  engine::GameObject* effects = battle->engine.scene().Find("Effects Root");
  ASSERT_NE(effects, nullptr);
  // Moving the root away from the cards makes the AtCentre case tell: a part wrongly placed at a
  // card could not pass for one left where its template has it. The position is read back only
  // after the move.
  effects->transform().SetPosition({5.0f, 7.0f, 0.0f});  // apart from every card
  const engine::Vector3 copy = at(*effects);
  const struct {
    const char* name;
    std::vector<IDamageable*> targets;
    engine::Vector3 expected;
  } cases[] = {
      {"Frost", {foe}, target},
      {"AtSource", {foe}, source},
      {"AtColumn", {foe}, (target + source) * 0.5f},
      {"AtCentre", {foe}, copy},
      {"AtHand", {foe}, hand},
      {"Centred", {foe, empty}, (target + at(empty->gameObject())) * 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag is kept apart from the list so that a callback bringing no parts ends the wait at
    // once and is then reported by the emptiness check.
    std::vector<ImpactParticle*> parts;
    bool landed = false;
    battle->vfxAnimator->PlayTemplate(c.name, &marker->gameObject(), c.targets, battle->player,
                                      [&](const std::vector<ImpactParticle*>& got) {
                                        parts = got;
                                        landed = true;
                                      });
    Until(*battle, [&] { return landed; });
    ASSERT_FALSE(parts.empty());
    ASSERT_NE(parts[0], nullptr);
    // Read without stepping another frame, because apart from Frost these templates leave
    // auto-destroy on and their parts may not last.
    const engine::Vector3 shown = at(parts[0]->gameObject());
    EXPECT_NEAR(shown.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(shown.y, c.expected.y, 1e-3f);
  }
}

// A thrown-back hit: nothing lands on the rebounding creature; the rebound's effect flies to the
// attacker, which takes the armed amount plus its attack power at that effect's impact, and only
// then is the attack finished. The attack's own effect part goes at once.
TEST_F(BattleEffectsTest, AReboundLandsOnTheAttackerAtItsImpactBeforeTheAttackFinishes) {
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "window" : "headless");
    auto battle = Battle(window);
    ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
    ASSERT_TRUE(battle->Play("Marker", 0)) << battle->Dump();
    VestrelCard* marker = battle->Creature(battle->player, 0);
    VestrelCard* foe = battle->Creature(battle->enemy, 1);
    ASSERT_NE(foe->cardBattleData(), nullptr);
    const int foeHealth = foe->currentHealth();
    const int markerHealth = marker->currentHealth();
    const int attack = marker->cardBattleData()->currentAttackPower();
    // The attacker has to survive its own thrown-back hit, otherwise its death would mix with the
    // values compared below. With the card's figures this is 10 > 4.
    ASSERT_GT(markerHealth, 2 + attack);
    // A reference rather than a raw pointer, since the test must see the part disappear: get()
    // gives null once the object is gone.
    engine::Ref<ImpactParticle> attackPart;
    if (window) {
      battle->vfxAnimator->PlayTemplate("RangedAttack", &marker->gameObject(), {foe}, battle->player,
                                        [&](const std::vector<ImpactParticle*>& parts) { attackPart = parts.at(0); });
      Until(*battle, [&] { return attackPart.get() != nullptr; });
      ASSERT_NE(attackPart.get(), nullptr);
    }
    foe->SetReboundDamage(2);
    engine::GameObject* effects = battle->engine.scene().Find("Effects Root");
    // Counted before the hit, so that only the copies this hit adds are compared.
    const int copiesBefore = effects != nullptr ? effects->childCount() : 0;
    int finished = 0;
    int healthAtFinish = -1;
    // Starts as true so that the false expected below can only have come from the callback.
    bool dealt = true;
    foe->TakeCombatDamage(*marker, battle->player, attackPart.get(), nullptr,
                          [&](VestrelCard&, CardController*, IDamageable::CombatEffectFinished, bool damageWasDealt) {
                            ++finished;
                            dealt = damageWasDealt;
                            healthAtFinish = marker->currentHealth();
                          });
    battle->engine.Frame(FRAME);
    if (window) {
      EXPECT_EQ(attackPart.get(), nullptr) << "the attack's part is taken away at once";
      ASSERT_NE(effects, nullptr);
      EXPECT_EQ(effects->childCount(), copiesBefore + 2) << "the ranged attack and the rebound, one impact";
    }
    EXPECT_EQ(marker->currentHealth(), markerHealth);
    // The step already taken above is added back to the measured time. The expected wait is the
    // ranged attack's 0.9 s and not the 0.1 s in the Rebound template, so the damage lands with
    // the flight to the attacker.
    EXPECT_NEAR(Until(*battle, [&] { return finished > 0; }) + FRAME, RANGED, 2 * FRAME);
    // With an armed amount of 2 and an attack of 2 the marker drops from 10 to 6, and the value
    // was taken inside the finish callback, so the order is proved as well.
    EXPECT_EQ(healthAtFinish, markerHealth - (2 + attack)) << "armed amount plus the attacker's attack, before the finish";
    EXPECT_FALSE(dealt);
    EXPECT_EQ(foe->currentHealth(), foeHealth);
    // The armed amount is used up by one hit, so a second attack would not be thrown back.
    EXPECT_EQ(foe->reboundDamage(), 0);
  }
}

// The skill's effect hands its part to the combat effect: the frost stays on the frozen foe,
// follows it, and melts 5 s after the end of the turn; the guard's mark goes with the stance it
// shows. Without a window the same skills run and keep no mark.
TEST_F(BattleEffectsTest, SkillMarksComeFromTheirEffectAndEndWithTheirState) {
  for (const bool window : {false, true}) {
    SCOPED_TRACE(window ? "window" : "headless");
    auto battle = Battle(window);
    ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
    ASSERT_TRUE(battle->Play("Marker", 0)) << battle->Dump();
    ASSERT_TRUE(battle->EndTurn()) << battle->Dump();
    VestrelCard* marker = battle->Creature(battle->player, 0);
    VestrelCard* foe = battle->Creature(battle->enemy, 1);
    // The second argument picks the skill: true runs the one that freezes the foe, false further
    // down the one that raises the guard.
    ASSERT_TRUE(battle->Skill(0, true)) << battle->Dump();
    ASSERT_TRUE(foe->cardBattleData()->isFrozen());
    ImpactParticle* frost = foe->frostTrapAnimation();
    if (!window) {
      EXPECT_EQ(frost, nullptr);
    } else {
      ASSERT_NE(frost, nullptr);
      EXPECT_EQ(frost->trackingSource(), foe);
      EXPECT_NE(frost->mainParticleSystem(), nullptr) << "the part the template gave this target";
    }
    ASSERT_TRUE(battle->Skill(0, false)) << battle->Dump();
    ASSERT_TRUE(marker->cardBattleData()->defendActive());
    // Taken before the hit, because the creature forgets its mark at once while the object itself
    // goes only in the next frame; the reference lets both moments be checked.
    const engine::Ref<ImpactParticle> guard(marker->guardAnimation());
    EXPECT_EQ(guard.get() != nullptr, window);
    marker->TakeFixedDamage(1, DamageType::CombatDamage);
    EXPECT_EQ(marker->guardAnimation(), nullptr) << "the stance took the hit and its mark goes";
    battle->engine.Frame(FRAME);
    EXPECT_EQ(guard.get(), nullptr);

    const engine::Ref<ImpactParticle> melting(frost);
    // Ends the turn on the side itself. The harness's own EndTurn runs on through the opponent's
    // turn, which would step past the moment the frost leaves the foe.
    battle->player->EndTurn();
    battle->engine.Frame(FRAME);
    EXPECT_EQ(foe->frostTrapAnimation(), nullptr);
    if (window) {
      EXPECT_NE(melting.get(), nullptr) << "the frost melts over 5 s";
      // Five seconds at 0.01 s make 500 steps. The cast cuts off fractions, so the five extra
      // steps also cover a quotient that comes out just under 500.
      battle->engine.Frames(static_cast<int>(VestrelCard::FROST_DESTROY_DELAY / FRAME) + 5, FRAME);
      EXPECT_EQ(melting.get(), nullptr);
    }
    ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
    for (const std::string& violation : battle->broken) ADD_FAILURE() << violation;
  }
}

}  // namespace
}  // namespace vestrel::test
