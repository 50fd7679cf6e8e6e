/*
 * Checks the static queries of SOLibrary: lookups by name, lists, random draws, the sale rotation,
 * hero browsing and special references. Tests on the MinimalLibraryTest fixture use a small
 * content set, so their name lists and counts are tied to those files and must change with them.
 * The SOLibraryTest cases manage loading themselves with Reset and Initialize, because the library
 * is static and outlasts a single test. Queries hand out pointers to the loaded definitions, so
 * tests can compare by identity, and null stands for no match.
 */
#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardSO.h"
#include "game/cards/HeroSO.h"
#include "game/content/ContentReport.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/items/ItemSO.h"
#include "game/tasks/TaskSO.h"
#include "game/utilities/RandomSource.h"
#include "game/support/LibraryFixture.h"

namespace vestrel::test {
namespace {

template <class T>
std::vector<std::string> Names(const std::vector<const T*>& assets) {
  std::vector<std::string> names;
  for (const T* asset : assets) {
    names.push_back(asset == nullptr ? "<none>" : asset->objectName());
  }
  return names;
}

using Strings = std::vector<std::string>;

TEST_F(MinimalLibraryTest, LookupsFindLoadedNamesAndGiveNoneForOthers) {
  ASSERT_NE(SOLibrary::GetCardSO("JaguarWarrior"), nullptr);
  EXPECT_EQ(SOLibrary::GetCardSO("JaguarWarrior")->objectName(), "JaguarWarrior");
  EXPECT_EQ(SOLibrary::GetCardSO("Firebolt")->cardType(), CardType::Spell);
  EXPECT_EQ(SOLibrary::GetCardSO("SpikeTrap")->cardType(), CardType::Counter);
  EXPECT_EQ(SOLibrary::GetItemSO("Gold")->objectName(), "Gold");
  EXPECT_EQ(SOLibrary::GetHeroSO("Itzel")->objectName(), "Itzel");
  EXPECT_EQ(SOLibrary::GetTaskSO("PlayCardsDaily")->objectName(), "PlayCardsDaily");

  // Names are case-sensitive, and cards and items are looked up separately: Gold exists as an item
  // but not as a card.
  for (const char* missing : {"", "jaguarwarrior", "NoSuchCard", "Gold"}) {
    EXPECT_EQ(SOLibrary::GetCardSO(missing), nullptr) << missing;
  }
  EXPECT_EQ(SOLibrary::GetItemSO("JaguarWarrior"), nullptr);
  EXPECT_EQ(SOLibrary::GetItemSO(""), nullptr);
  EXPECT_EQ(SOLibrary::GetHeroSO("Nobody"), nullptr);
  EXPECT_EQ(SOLibrary::GetTaskSO("NoSuchTask"), nullptr);
}

TEST_F(MinimalLibraryTest, CardListsAreInLibraryOrder) {
  EXPECT_EQ(Names(SOLibrary::GetAllCardSOs(CardType::Creature)),
            (Strings{"Bat", "EagleArcher", "EagleScout", "FlyingSerpent", "Hexed", "JaguarWarrior", "Leech", "Lich",
                     "Mage", "Sapling", "Slayer", "Sprout", "StoneGolem", "SunSerpent", "Warrior"}));
  EXPECT_EQ(Names(SOLibrary::GetAllCardSOs(CardType::Spell)),
            (Strings{"Conjure", "Dud", "Fireball", "Firebolt", "IceShard", "JadeBlessing", "LuckyDraw"}));
  EXPECT_EQ(Names(SOLibrary::GetAllCardSOs(CardType::Counter)),
            (Strings{"Ambush", "ExecutionersMark", "MirrorVeil", "Snare", "SpikeTrap"}));
  EXPECT_TRUE(SOLibrary::GetAllCardSOs(CardType::None).empty());
  // Not sorted as a whole: 15 creatures come first, then 7 spells, then 5 counters, each group in
  // name order, 27 in all.
  EXPECT_EQ(Names(SOLibrary::GetAllPlayableCardSOs()),
            (Strings{"Bat", "EagleArcher", "EagleScout", "FlyingSerpent", "Hexed", "JaguarWarrior", "Leech", "Lich",
                     "Mage", "Sapling", "Slayer", "Sprout", "StoneGolem", "SunSerpent", "Warrior", "Conjure", "Dud",
                     "Fireball", "Firebolt", "IceShard", "JadeBlessing", "LuckyDraw", "Ambush", "ExecutionersMark",
                     "MirrorVeil", "Snare", "SpikeTrap"}));
  const auto items = Names(SOLibrary::GetAllItemSOs());
  EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
  EXPECT_EQ(items.size(), 26u);
}

TEST_F(MinimalLibraryTest, ACardOutsideThePlayablePoolIsFoundByNameOnly) {
  // Being outside the pool keeps the card out of lists, draws and sales, but a lookup by its name
  // still finds it.
  const CardSO* ulmecatl = SOLibrary::GetCardSO("UlmecatlMelee");
  ASSERT_NE(ulmecatl, nullptr);
  EXPECT_FALSE(ulmecatl->isPlayable());
  EXPECT_FALSE(SOLibrary::IsPlayable(ulmecatl));
  EXPECT_TRUE(SOLibrary::IsPlayable(SOLibrary::GetCardSO("JaguarWarrior")));
  EXPECT_FALSE(SOLibrary::IsPlayable(nullptr));

  const auto playable = SOLibrary::GetAllPlayableCardSOs();
  EXPECT_EQ(std::count(playable.begin(), playable.end(), ulmecatl), 0);
  const auto creatures = SOLibrary::GetAllCardSOs(CardType::Creature);
  EXPECT_EQ(std::count(creatures.begin(), creatures.end(), ulmecatl), 0);

  // The fixed seed is there for repeatable draws. With 300 draws from a pool of 15, a candidate
  // comes up about 20 times on average, so a card wrongly included would very likely appear.
  RandomSource random(7);
  for (int i = 0; i < 300; ++i) {
    EXPECT_NE(SOLibrary::GetRandomCreature(random), ulmecatl);
  }
  // Not a sale candidate either: the legendary creature sale only knows the playable ones, so after
  // SunSerpent it wraps to Lich rather than reaching the ruins forms that follow in name order.
  EXPECT_EQ(SOLibrary::GetNextCardSO("", Rarity::Legendary, CardType::Creature)->objectName(), "Lich");
  EXPECT_EQ(SOLibrary::GetNextCardSO("Lich", Rarity::Legendary, CardType::Creature)->objectName(), "SunSerpent");
  EXPECT_EQ(SOLibrary::GetNextCardSO("SunSerpent", Rarity::Legendary, CardType::Creature)->objectName(), "Lich");
}

TEST_F(MinimalLibraryTest, RandomDrawsRepeatWithTheSameSeedAndReachEveryCandidate) {
  // The draw functions return different types, so each is wrapped in a lambda without captures,
  // which converts to a plain function pointer, and the result is reduced to an address.
  struct Draw {
    const char* what;
    const void* (*draw)(RandomSource&);
    std::size_t poolSize;
  };
  const Draw draws[] = {
      {"creature", [](RandomSource& r) -> const void* { return SOLibrary::GetRandomCreature(r); }, 15},
      {"spell", [](RandomSource& r) -> const void* { return SOLibrary::GetRandomSpell(r); }, 7},
      {"counter", [](RandomSource& r) -> const void* { return SOLibrary::GetRandomCounter(r); }, 5},
      {"hero", [](RandomSource& r) -> const void* { return SOLibrary::GetRandomHero(r); }, 4},
  };
  for (const auto& d : draws) {
    // Both sources start from the same seed and are used once per turn, so they must stay in step
    // for all 200 draws. An extra draw on one side would shift the sequences apart.
    RandomSource first(20261226);
    RandomSource second(20261226);
    std::set<const void*> seen;
    for (int i = 0; i < 200; ++i) {
      const void* a = d.draw(first);
      ASSERT_NE(a, nullptr) << d.what;
      EXPECT_EQ(a, d.draw(second)) << d.what << " draw " << i;
      seen.insert(a);
    }
    // The set keeps each address once, so its size is the number of distinct definitions drawn.
    // Fewer than the pool size means a candidate was not reached, more means one came from outside
    // the pool.
    EXPECT_EQ(seen.size(), d.poolSize) << d.what;
  }
  for (int i = 0; i < 50; ++i) {
    RandomSource random(static_cast<std::uint64_t>(i));
    EXPECT_EQ(SOLibrary::GetRandomSpell(random)->cardType(), CardType::Spell);
    EXPECT_EQ(SOLibrary::GetRandomCounter(random)->cardType(), CardType::Counter);
    EXPECT_EQ(SOLibrary::GetRandomCreature(random)->cardType(), CardType::Creature);
  }
}

TEST_F(MinimalLibraryTest, DrawsWithoutASourceUseTheSharedOne) {
  std::vector<const CardSO*> first;
  std::vector<const CardSO*> replay;
  {
    // The block limits how long the seeded source is in use. It is declared before the scope
    // object and therefore destroyed after it, so the scope does not outlive the source it was
    // given.
    RandomSource seeded(99);
    RandomSource::ScopedShared scope(seeded);
    for (int i = 0; i < 20; ++i) first.push_back(SOLibrary::GetRandomCreature());
  }
  {
    RandomSource seeded(99);
    RandomSource::ScopedShared scope(seeded);
    for (int i = 0; i < 20; ++i) replay.push_back(SOLibrary::GetRandomCreature());
  }
  // Equal sequences from equal seeds show that the call without an argument draws from the shared
  // source and not from one of its own.
  EXPECT_EQ(first, replay);
}

// The next card is the following one in library order among those of the given rarity and kind,
// and after the last comes the first. A previous name that is not among these candidates starts
// again at the first.
TEST_F(MinimalLibraryTest, TheDailySaleWalksEachRarityAndKindAndWrapsAround) {
  struct Case {
    const char* previous;
    Rarity rarity;
    CardType cardType;
    const char* expected;
  };
  // For example, Leech leads to Sapling because the cards between them have another rarity.
  // StoneGolem is not common, so asking for a common creature after it gives Bat, the first, and
  // not the next common name, Warrior.
  const Case cases[] = {
      {"", Rarity::Common, CardType::Creature, "Bat"},
      {"EagleScout", Rarity::Common, CardType::Creature, "FlyingSerpent"},
      {"JaguarWarrior", Rarity::Common, CardType::Creature, "Leech"},
      {"Leech", Rarity::Common, CardType::Creature, "Sapling"},        // Lich and Mage between are not common
      {"Warrior", Rarity::Common, CardType::Creature, "Bat"},          // the last wraps to the first
      {"StoneGolem", Rarity::Common, CardType::Creature, "Bat"},       // another rarity
      {"Firebolt", Rarity::Common, CardType::Creature, "Bat"},         // another kind
      {"NoSuchCard", Rarity::Common, CardType::Creature, "Bat"},
      {"Firebolt", Rarity::Common, CardType::Spell, "IceShard"},
      {"IceShard", Rarity::Common, CardType::Spell, "Conjure"},
      {"", Rarity::Rare, CardType::Spell, "Fireball"},
      {"Fireball", Rarity::Rare, CardType::Spell, "LuckyDraw"},
      {"LuckyDraw", Rarity::Rare, CardType::Spell, "Fireball"},
      {"JadeBlessing", Rarity::Legendary, CardType::Spell, "JadeBlessing"},  // a single candidate follows itself
      {"", Rarity::Legendary, CardType::Counter, "ExecutionersMark"},
      {"MirrorVeil", Rarity::Rare, CardType::Counter, "Snare"},
      {"Snare", Rarity::Rare, CardType::Counter, "MirrorVeil"},
  };
  for (const auto& c : cases) {
    const CardSO* next = SOLibrary::GetNextCardSO(c.previous, c.rarity, c.cardType);
    ASSERT_NE(next, nullptr) << c.previous;
    EXPECT_EQ(next->objectName(), c.expected) << "after \"" << c.previous << "\"";
  }
  // No candidate at all: none, never a crash.
  EXPECT_EQ(SOLibrary::GetNextCardSO("", Rarity::Legendary, CardType::None), nullptr);
}

TEST_F(MinimalLibraryTest, HeroBrowsingWrapsAtBothEnds) {
  const HeroSO* citlali = SOLibrary::GetHeroSO("Citlali");
  const HeroSO* itzel = SOLibrary::GetHeroSO("Itzel");
  const HeroSO* tlaloc = SOLibrary::GetHeroSO("Tlaloc");
  const HeroSO* xolotl = SOLibrary::GetHeroSO("Xolotl");
  // Stops at once if a hero is absent; otherwise null could be compared with null below and a
  // broken walk would pass.
  ASSERT_TRUE(citlali && itzel && tlaloc && xolotl);
  EXPECT_EQ(Names(SOLibrary::GetAllHeroSOs()), (Strings{"Citlali", "Itzel", "Tlaloc", "Xolotl"}));

  // The heroes form a ring in name order, and going back undoes going forward: Xolotl leads to
  // Citlali, and Citlali back to Xolotl.
  EXPECT_EQ(SOLibrary::GetNextHeroSO(citlali), itzel);
  EXPECT_EQ(SOLibrary::GetNextHeroSO(itzel), tlaloc);
  EXPECT_EQ(SOLibrary::GetNextHeroSO(tlaloc), xolotl);
  EXPECT_EQ(SOLibrary::GetNextHeroSO(xolotl), citlali);
  EXPECT_EQ(SOLibrary::GetPreviousHeroSO(xolotl), tlaloc);
  EXPECT_EQ(SOLibrary::GetPreviousHeroSO(tlaloc), itzel);
  EXPECT_EQ(SOLibrary::GetPreviousHeroSO(itzel), citlali);
  EXPECT_EQ(SOLibrary::GetPreviousHeroSO(citlali), xolotl);

  // A hero the library does not hold: next gives the first, previous the last.
  HeroSO stranger;
  stranger.SetObjectName("Stranger");
  EXPECT_EQ(SOLibrary::GetNextHeroSO(&stranger), citlali);
  EXPECT_EQ(SOLibrary::GetPreviousHeroSO(&stranger), xolotl);
  // Null is treated like an unknown hero, so browsing can start without a current one.
  EXPECT_EQ(SOLibrary::GetNextHeroSO(nullptr), citlali);
  EXPECT_EQ(SOLibrary::GetPreviousHeroSO(nullptr), xolotl);
}

TEST_F(MinimalLibraryTest, UncontrollableAndFrenzyAttacksMapToTheRandomVariants) {
  const auto* content = SOLibrary::content();
  ASSERT_NE(content, nullptr);
  const auto skill = [content](const char* name) { return content->FindActiveSkill(name); };
  // The four plain attacks have a random counterpart. The other skills listed map to themselves,
  // including RandomMeleeAttack, so mapping a replaced melee attack again changes nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"MeleeAttack", "RandomMeleeAttack"},
      {"DoubleMeleeAttack", "RandomDoubleMeleeAttack"},
      {"RangedAttack", "RandomRangedAttack"},
      {"DoubleRangedAttack", "RandomDoubleRangedAttack"},
      {"Defend", "Defend"},
      {"Enrage", "Enrage"},
      {"RandomMeleeAttack", "RandomMeleeAttack"},
      {"FireboltSkill", "FireboltSkill"},
  };
  for (const auto& [own, used] : cases) {
    ASSERT_NE(skill(own), nullptr) << own;
    EXPECT_EQ(SOLibrary::GetSkillReplacedByUncontrollable(skill(own)), skill(used)) << own;
  }
  EXPECT_EQ(SOLibrary::GetSkillReplacedByUncontrollable(nullptr), nullptr);
  // Only Melee gets the random melee attack; Ranged and None both get the random ranged one, so a
  // creature without a style still has an attack.
  EXPECT_EQ(SOLibrary::GetFrenzyAttack(CombatStyle::Melee), skill("RandomMeleeAttack"));
  EXPECT_EQ(SOLibrary::GetFrenzyAttack(CombatStyle::Ranged), skill("RandomRangedAttack"));
  EXPECT_EQ(SOLibrary::GetFrenzyAttack(CombatStyle::None), skill("RandomRangedAttack"));
}

TEST_F(MinimalLibraryTest, SpecialReferencesAndSettingsComeFromTheLibraryFile) {
  // Pairs each accessor with the item it must stand for. The null check in the loop comes first
  // because an item absent from the content would give null on both sides of the comparison.
  const std::pair<const ItemSO*, const char*> items[] = {
      {SOLibrary::gold(), "Gold"},           {SOLibrary::jade(), "Jade"},
      {SOLibrary::feathers(), "Feathers"},   {SOLibrary::obsidian(), "Obsidian"},
      {SOLibrary::arenaToken(), "ArenaToken"}, {SOLibrary::commonCard(), "CommonCard"},
      {SOLibrary::rareCard(), "RareCard"},   {SOLibrary::legendaryCard(), "LegendaryCard"},
      {SOLibrary::commonSoul(), "CommonSoul"}, {SOLibrary::rareSoul(), "RareSoul"},
      {SOLibrary::legendarySoul(), "LegendarySoul"}, {SOLibrary::torch(), "Torch"},
      {SOLibrary::cacahuatl(), "Cacahuatl"},
  };
  for (const auto& [item, name] : items) {
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item, SOLibrary::GetItemSO(name));
  }
  EXPECT_EQ(SOLibrary::luckyDraw(), SOLibrary::GetCardSO("LuckyDraw"));
  EXPECT_EQ(SOLibrary::iceShard(), SOLibrary::GetCardSO("IceShard"));
  const std::pair<const ActiveSkillSO*, const char*> skills[] = {
      {SOLibrary::thorns(), "Thorns"},   {SOLibrary::vampirismHeal(), "VampirismHeal"},
      {SOLibrary::regenerationHeal(), "RegenerationHeal"}, {SOLibrary::revive(), "Revive"},
      {SOLibrary::enrage(), "Enrage"},   {SOLibrary::defend(), "Defend"},
      {SOLibrary::mayhem(), "Mayhem"},
  };
  for (const auto& [s, name] : skills) {
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->objectName(), name);
  }
  EXPECT_NE(SOLibrary::globalSettings(), nullptr);
  EXPECT_NE(SOLibrary::campaignSettings(), nullptr);
  EXPECT_NE(SOLibrary::mictlanSettings(), nullptr);
  EXPECT_NE(SOLibrary::vestrelCardSettings(), nullptr);
  EXPECT_NE(SOLibrary::arenaSettings(), nullptr);
  EXPECT_NE(SOLibrary::templeSettings(), nullptr);
  EXPECT_NE(SOLibrary::ruinsSettings(), nullptr);
  EXPECT_NE(SOLibrary::merchantShipSettings(), nullptr);
  EXPECT_NE(SOLibrary::multiplayerSettings(), nullptr);
  // The same pointer on both sides shows that the hero reference in the settings was resolved to
  // this library's own hero.
  EXPECT_EQ(SOLibrary::globalSettings()->startingHero(), SOLibrary::GetHeroSO("Itzel"));
}

TEST_F(MinimalLibraryTest, TasksOfAGroupComeInLibraryOrder) {
  // A group is picked out of the tasks without disturbing their order, so the names come sorted
  // within it.
  EXPECT_EQ(Names(SOLibrary::GetTasks(TaskGroup::DailyTask)),
            (Strings{"ClearCampaignLevelDaily", "DefeatCreaturesDaily", "LoginTodayDaily", "PlayCardsDaily",
                     "PlaySpellCardsDaily"}));
  EXPECT_EQ(Names(SOLibrary::GetTasks(TaskGroup::NewPlayerBenefits)),
            (Strings{"ClearCampaignLevelBenefit", "LoginForDaysBenefit"}));
  for (const TaskSO* task : SOLibrary::GetTasks(TaskGroup::WeeklyTask)) {
    EXPECT_EQ(task->taskGroup(), TaskGroup::WeeklyTask);
  }
}

TEST_F(MinimalLibraryTest, ALaterInitialisationChangesNothing) {
  const ContentLibrary* before = SOLibrary::content();
  const CardSO* jaguar = SOLibrary::GetCardSO("JaguarWarrior");
  engine::Resources shipped(ShippedContentRoot());
  // A second call reports success but leaves the loaded content in place. Pointers taken before it
  // must still be the current ones.
  EXPECT_TRUE(SOLibrary::Initialize(shipped));
  EXPECT_EQ(SOLibrary::content(), before);
  EXPECT_EQ(SOLibrary::GetCardSO("JaguarWarrior"), jaguar);
  // A card only the shipped content has stays unknown: its references were ignored.
  EXPECT_EQ(SOLibrary::GetCardSO("BoneWalker"), nullptr);
}

// Queries are allowed before loading: single lookups give null and lists come back empty. Draws
// and browsing must cope with an empty pool, where there is no index to choose and nothing to wrap
// around to.
TEST(SOLibraryTest, NothingLoadedGivesNoneEverywhere) {
  SOLibrary::Reset();
  EXPECT_FALSE(SOLibrary::isInitialized());
  EXPECT_EQ(SOLibrary::content(), nullptr);
  EXPECT_EQ(SOLibrary::GetCardSO("JaguarWarrior"), nullptr);
  EXPECT_EQ(SOLibrary::GetItemSO("Gold"), nullptr);
  EXPECT_TRUE(SOLibrary::GetAllPlayableCardSOs().empty());
  EXPECT_TRUE(SOLibrary::GetAllCardSOs(CardType::Creature).empty());
  EXPECT_TRUE(SOLibrary::GetTasks(TaskGroup::DailyTask).empty());
  RandomSource random(1);
  EXPECT_EQ(SOLibrary::GetRandomCreature(random), nullptr);
  EXPECT_EQ(SOLibrary::GetRandomHero(random), nullptr);
  EXPECT_EQ(SOLibrary::GetNextCardSO("", Rarity::Common, CardType::Creature), nullptr);
  EXPECT_EQ(SOLibrary::GetNextHeroSO(nullptr), nullptr);
  EXPECT_EQ(SOLibrary::GetPreviousHeroSO(nullptr), nullptr);
  EXPECT_EQ(SOLibrary::gold(), nullptr);
  EXPECT_EQ(SOLibrary::globalSettings(), nullptr);
  EXPECT_EQ(SOLibrary::GetFrenzyAttack(CombatStyle::Melee), nullptr);
}

TEST(SOLibraryTest, ANameTakenTwiceStopsTheStartUpButKeepsTheFirstDefinition) {
  ScratchContent content("duplicate_start_up");
  // A counter named like a spell: the three card folders share one set of names.
  std::filesystem::copy_file(content / "Cards/Counters/SpikeTrap.json", content / "Cards/Counters/Firebolt.json");
  // The definition takes its name from the file, so the copied SpikeTrap counts as a second
  // Firebolt.
  ContentReport report;
  SOLibrary::Reset();
  const engine::Resources resources(content.root());
  // The clash makes Initialize return false and leaves the library marked as not initialised, yet
  // the definitions that did load can still be queried.
  EXPECT_FALSE(SOLibrary::Initialize(resources, &report));
  EXPECT_FALSE(SOLibrary::isInitialized());
  EXPECT_EQ(report.CountOf(ContentErrorKind::DuplicateName), 1u);
  ASSERT_NE(SOLibrary::GetCardSO("Firebolt"), nullptr);
  EXPECT_EQ(SOLibrary::GetCardSO("Firebolt")->cardType(), CardType::Spell);
  // Still 5 counters: adding the refused copy would have made 6.
  EXPECT_EQ(SOLibrary::GetAllCardSOs(CardType::Counter).size(), 5u);
  SOLibrary::Reset();
}

TEST(SOLibraryTest, TheShippedContentInitialisesTheLibrary) {
  SOLibrary::Reset();
  engine::Resources shipped(ShippedContentRoot());
  ASSERT_TRUE(SOLibrary::Initialize(shipped));
  EXPECT_TRUE(SOLibrary::isInitialized());
  const GlobalSettingsSO* settings = SOLibrary::globalSettings();
  ASSERT_NE(settings, nullptr);
  // The starting deck must have exactly 20 cards, whereas the hero count below is a lower bound,
  // so heroes can be added without changing this test.
  EXPECT_EQ(settings->GetStartingDeck().size(), 20u);
  EXPECT_NE(settings->startingHero(), nullptr);
  EXPECT_NE(settings->defaultEnemyConfig(), nullptr);
  EXPECT_GE(SOLibrary::GetAllHeroSOs().size(), 4u);
  // Clears the static library so that a later test does not find the shipped content loaded.
  SOLibrary::Reset();
}

}  // namespace
}  // namespace vestrel::test
