#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/battle/rules/BattleEvent.h"
#include "game/battle/view/BattleEvents.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/battle/view/CardAnimator.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/cards/CardBattleData.h"
#include "game/combat/SidesFixture.h"
#include "game/scenes/BattleBoardView.h"
#include "support/SceneSearch.h"

namespace vestrel::test {
namespace {

std::string TextUnder(const engine::GameObject* object, const std::string& name) {
  const engine::GameObject* part = Descendant(object, name);
  const auto* text = part != nullptr ? part->GetComponent<engine::Text>() : nullptr;
  return text != nullptr ? text->text() : "<none>";
}

// A battle with the window's drawn board on it (no renderer: the board's objects and texts only).
class BattleBoardViewTest : public SidesTest {
protected:
  void Start() {
    SetBattle(Cards(std::vector<std::string>(8, "Twinblade")), Cards(std::vector<std::string>(5, "EagleScout")));
    battle = std::make_unique<BattleHarness>(true);
    BattleSceneBuilder::Battle parts;
    parts.inputBlocker = battle->inputBlocker;
    parts.sequencer = battle->sequencer;
    parts.cardAnimator = battle->cardAnimator;
    parts.vfxAnimator = battle->vfxAnimator;
    parts.targetSelector = battle->targetSelector;
    parts.banner = battle->banner;
    parts.playerAvatar = battle->playerAvatar;
    parts.enemyAvatar = battle->enemyAvatar;
    parts.player = battle->player;
    parts.enemy = battle->enemy;
    board = battle->engine.scene().CreateUIObject("Board")->AddComponent<BattleBoardView>();
    board->Build(parts, {});
    ASSERT_TRUE(battle->RunUntilPlayerMayAct()) << battle->Dump();
  }
  void TearDown() override {
    // The board goes before the battle it listens to.
    battle.reset();
    SidesTest::TearDown();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) battle->engine.Frame(1.0 / 60.0);
  }
  std::string HealthShown(VestrelCard* card) const {
    const VestrelCardFace* face = board->FaceOf(card);
    return face != nullptr ? TextUnder(Descendant(&face->gameObject(), "Health"), "Amount") : "<no face>";
  }
  std::string LifeShown(const HeroAvatar* avatar) const { return TextUnder(board->PortraitOf(avatar), "Life"); }

  // Before the battle, so it outlives the listener.
  std::vector<BattleEvent> seen;
  std::unique_ptr<BattleHarness> battle;
  BattleBoardView* board = nullptr;
};

// Between events the board draws what the last events said: a record changed behind the battle's
// back stays as drawn however many frames pass; the event that names the card's place (and only
// that place) draws it again.
TEST_F(BattleBoardViewTest, AFaceIsDrawnAgainWhenAnEventNamesItsPlaceAndNotBetween) {
  Start();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(battle->Play("Twinblade", 1)) << battle->Dump();
  VestrelCard* eagle = battle->Creature(battle->player, 1);
  ASSERT_NE(eagle, nullptr);
  CardBattleData* record = eagle->cardBattleData();
  ASSERT_NE(record, nullptr);
  Frames(2);
  ASSERT_EQ(HealthShown(eagle), std::to_string(record->currentHealth()));

  struct Row {
    const char* what;
    std::function<void()> report;
    bool drawn;
  };
  const BattlePlace slot = BattlePlace::Of(true, BattlePlace::Pile::Creature, 1);
  const std::vector<Row> rows = {
      {"a hit on it", [&] { eagle->TakeFixedDamage(1, DamageType::SpellDamage); }, true},
      {"a heal", [&] { eagle->RestoreHealth(1, false); }, true},
      {"its guard set", [&] { eagle->SetGuardActive(); }, true},
      {"an event on the other creature slot",
       [&] { battle->player->events().Raise(BattleEvent::Died(BattlePlace::Of(true, BattlePlace::Pile::Creature, 2), "X")); },
       false},
      {"an event on the same slot of the other side",
       [&] { battle->player->events().Raise(BattleEvent::Died(BattlePlace::Of(false, BattlePlace::Pile::Creature, 1), "X")); },
       false},
      {"an event naming its slot", [&] { battle->player->events().Raise(BattleEvent::Died(slot, "Twinblade")); }, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string before = HealthShown(eagle);
    // Two points off, reported to no one.
    record->TakeDamage(2);
    Frames(30);
    EXPECT_EQ(HealthShown(eagle), before) << "nothing re-reads the record between events";
    row.report();
    Frames(1);
    if (row.drawn) {
      EXPECT_EQ(HealthShown(eagle), std::to_string(record->currentHealth()));
    } else {
      EXPECT_EQ(HealthShown(eagle), before);
    }
    record->RestoreHealth(2);
    eagle->StatsChanged.Invoke();  // the record's own notice brings the face up to date
    Frames(1);
    EXPECT_EQ(HealthShown(eagle), std::to_string(record->currentHealth()));
  }
}

// The portraits' counters take the values the battle's events carry: a hit and a heal on a hero
// carry its life after them (outside the event's line), a change of energy or mana its value now.
TEST_F(BattleBoardViewTest, PortraitsShowTheValuesTheEventsCarry) {
  Start();
  if (HasFatalFailure()) return;
  HeroAvatar* hero = battle->playerAvatar;
  battle->player->events().Raised.Add(this, [this](const BattleEvent& event) { seen.push_back(event); });
  const auto life = [](const HeroAvatar* avatar) {
    return std::to_string(avatar->currentLifePoints()) + " / " + std::to_string(avatar->maxLifePoints());
  };

  hero->TakeFixedDamage(3, DamageType::TrueDamage);
  Frames(1);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().kind, BattleEvent::Kind::CardDamaged);
  EXPECT_EQ(seen.back().now, hero->currentLifePoints());
  EXPECT_EQ(seen.back().Text(), "damaged player hero 3 true dealt") << "the line stays as it was";
  EXPECT_EQ(LifeShown(hero), life(hero));

  hero->RestoreHealth(2, false);
  Frames(1);
  EXPECT_EQ(seen.back().kind, BattleEvent::Kind::CardHealed);
  EXPECT_EQ(seen.back().now, hero->currentLifePoints());
  EXPECT_EQ(seen.back().Text(), "healed player hero 2");
  EXPECT_EQ(LifeShown(hero), life(hero));

  hero->AddEnergy(1, false);
  hero->RemoveMana(hero->mana());
  Frames(1);
  EXPECT_EQ(TextUnder(board->PortraitOf(hero), "Energy"), std::to_string(hero->energy()));
  EXPECT_EQ(TextUnder(board->PortraitOf(hero), "Mana"), "0");

  // What is drawn is the event's value, not a value read off the portrait.
  BattleEvent hit = BattleEvent::Damaged(BattlePlace::HeroOf(false), {}, 1, DamageType::TrueDamage, BattleEvent::Hit::Dealt);
  hit.now = 4;
  battle->player->events().Raise(hit);
  Frames(1);
  EXPECT_EQ(LifeShown(battle->enemyAvatar), "4 / " + std::to_string(battle->enemyAvatar->maxLifePoints()));
  EXPECT_EQ(LifeShown(hero), life(hero)) << "the other portrait keeps its own";
}

// The board builds no animator of its own: the battle's one animator moves its faces, on the
// board's layer, and stops those motions when the board goes.
TEST_F(BattleBoardViewTest, TheBattlesOneAnimatorMovesTheFaces) {
  Start();
  if (HasFatalFailure()) return;
  EXPECT_EQ(battle->engine.scene().FindObjectsOfType<CardAnimator>().size(), 1u);
  const engine::GameObject* layer = Descendant(&board->gameObject(), "Top Field");
  ASSERT_NE(layer, nullptr);
  const auto travelling = [layer] {
    for (int i = 0; i < layer->childCount(); ++i) {
      const engine::GameObject* child = layer->GetChild(i);
      const auto* face = child->GetComponent<VestrelCardFace>();
      if (child->activeSelf() && face != nullptr && face->cardBattleData() != nullptr) return true;
    }
    return false;
  };
  ASSERT_FALSE(travelling());
  // A played card flies from its hand face to its slot's face on the board's layer while the
  // battle times it.
  bool sawTravel = false;
  battle->observer = [&] { sawTravel = sawTravel || travelling(); };
  ASSERT_TRUE(battle->Play("Twinblade", 0)) << battle->Dump();
  battle->observer = nullptr;
  EXPECT_TRUE(sawTravel);
  EXPECT_FALSE(travelling()) << "the travel is over when the player may act";
  EXPECT_EQ(battle->cardAnimator->busyProxies(), 0);

  // A lunge under way when the board goes: its drawn part stops with the board, the battle's goes on.
  VestrelCard* eagle = battle->Creature(battle->player, 0);
  ASSERT_NE(eagle, nullptr);
  bool ended = false;
  battle->cardAnimator->PlayAttackAnimation(*eagle, {battle->enemyAvatar}, nullptr, [&ended] { ended = true; });
  Frames(2);
  engine::GameObject::Destroy(&board->gameObject());
  board = nullptr;
  Frames(300);
  EXPECT_TRUE(ended) << "the battle's lunge keeps its time without the board";
}

}  // namespace
}  // namespace vestrel::test
