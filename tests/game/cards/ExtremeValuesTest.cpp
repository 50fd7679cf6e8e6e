/*
 * Feeds values at the limits of int into experience, attack, item use, opponent levels and random
 * amounts, and expects results that stop at a limit rather than wrap. Each case is a deferred call
 * with a label and an expected int, and one loop at the end runs them. Item cases load a potion
 * from JSON fields and use it on a stub context that records the gain.
 */
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/Utilities.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLoader.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/MictlanSettingsSO.h"
#include "game/items/ItemSO.h"
#include "game/items/ItemUseContext.h"
#include "game/support/RecordsContent.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {
namespace {

// Stub that reports full life, energy and mana by default and ignores cards, items and the torch.
// The three gain methods overwrite one field, so it holds the last gain only, of whichever
// resource, and never adds anything that could itself overflow.
class FullLifeContext : public ItemUseContext {
public:
  void AddAndShowCards(const std::vector<const CardSO*>&) override {}
  int HeroCurrentLife() const override { return life; }
  int HeroEnergy() const override { return INT_MAX; }
  int HeroMana() const override { return INT_MAX; }
  void RestoreHeroHealth(int gain) override { restored = gain; }
  void AddHeroEnergy(int gain) override { restored = gain; }
  void AddHeroMana(int gain) override { restored = gain; }
  int PlayerHeroLevel() const override { return 1; }
  int MaxEnergy() const override { return 5; }
  int MaxMana() const override { return 10; }
  void ActivateTorch() override {}
  void SetStepsLeftWithTorch(int) override {}
  void AddItem(const ItemData&) override {}

  int life = INT_MAX;
  int restored = 0;
};

class ExtremeValues : public test::RecordsContent {};

// Values at the int limits saturate (or stay in range) instead of wrapping around.
TEST_F(ExtremeValues, ArithmeticStopsAtTheIntLimits) {
  struct Case {
    std::string what;
    std::function<int()> actual;
    int expected;
  };
  const GlobalSettingsSO settings;  // 20 at level 1, 10 more per level
  // Only the effect varies between cases. One item is removed per use, and the usage limit is
  // INT_MAX so that it does not cut the amounts under test.
  const auto potion = [](int effect) {
    const nlohmann::json fields{{"_usageFunction", static_cast<int>(ItemSO::UsageFunction::MictlanRestoreLife)},
                                {"_effectAmount", effect},
                                {"_amountRemovedOnUsage", 1},
                                {"_maxUsageAmount", INT_MAX}};
    ContentReport report;
    return DefinitionLoader::Load<ItemSO>("Potion", fields, "Items/In Build/Potion", report);
  };
  // The calls run in the loop below, not here, so settings and potion, captured by reference, must
  // outlive the list.
  const std::vector<Case> cases = {
      {"experience to the next hero level at INT_MAX", [&] { return settings.GetHeroExpToNextLevel(INT_MAX); }, INT_MAX},
      {"experience to the next hero level at INT_MIN", [&] { return settings.GetHeroExpToNextLevel(INT_MIN); }, INT_MIN},
      {"SetEnraged at INT_MAX",
       [] {
         CardBattleData card(CardData("Warrior", 1, -1));
         card.SetEnraged(INT_MAX);
         card.SetEnraged(INT_MAX);
         return card.currentAttackPower();
       },
       INT_MAX},
      {"item-use gain amount × effect",
       [&] {
         FullLifeContext context;
         // Life 0 leaves room for healing. The true product, 3 x 2147483647 = 6442450941, does not
         // fit an int, and its low 32 bits would read 2147483645, a wrong value that still looks
         // plausible.
         context.life = 0;
         potion(INT_MAX)->Use(3, context);
         return context.restored;
       },
       INT_MAX},
      {"item use at full life and a huge gain still closes",
       [&] {
         FullLifeContext context;
         return potion(INT_MAX)->Use(INT_MAX, context) ? 1 : 0;
       },
       1},
      {"uses to fill a life from INT_MIN to INT_MAX",
       [&] {
         ItemSO::HeroState hero;
         // The gap is 4294967295 points, and at one point per use the true count exceeds int, so
         // the answer stops at INT_MAX. Subtracting the two lives as ints would already overflow.
         hero.currentLife = INT_MIN;
         hero.maxLife = INT_MAX;
         return potion(1)->GetTimesUsed(INT_MAX, &hero);
       },
       INT_MAX},
      {"opponent card levels with a cap of INT_MIN",
       [&] { return Utilities::GetCards({&Card("Warrior")}, 225.0f, INT_MIN).at(0).level(); }, 1},
      {"scaled random amount with high at INT_MAX reaches high",
       [] {
         // The fixed seed makes the 64 draws repeatable. With two possible values, reaching
         // INT_MAX shows that the upper bound is included, which a range computed as high + 1 in
         // int could not manage. As a float, INT_MAX becomes 2147483648, one past the int range.
         RandomSource random(7);
         int highest = 0;
         for (int i = 0; i < 64; ++i) {
           highest = std::max(highest, MictlanSettingsSO::ScaledRandomAmount(INT_MAX - 1, INT_MAX, 1.0f, random));
         }
         return highest;
       },
       INT_MAX},
      {"ScaledRandomAmount(0, INT_MAX, 1) is not always 0",
       [] {
         // The span from 0 to INT_MAX holds 2147483648 values, one more than int can count. All 16
         // draws must be non-zero, so a span that collapsed would show at once.
         RandomSource random(7);
         int nonZero = 0;
         for (int i = 0; i < 16; ++i) {
           nonZero += MictlanSettingsSO::ScaledRandomAmount(0, INT_MAX, 1.0f, random) != 0 ? 1 : 0;
         }
         return nonZero;
       },
       16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.actual(), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace vestrel
