// Throughput of the battle sequencer: actions queued, each started, awaited, popped and its input
// block step given back, with a frame between two actions. Measured per action, on a headless
// engine whose clock jumps straight to each timed wait, as a headless battle runs.
// Then one whole scripted battle: both sides built from the battle set-up over the small test
// library; the player plays what it can and attacks with every creature, the opponent sets its
// first creature and then ends its turns, until its hero falls.
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestClock.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/view/CardController.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/TargetSelector.h"
#include "game/battle/view/VestrelCard.h"
#include "game/general/SOLibrary.h"
#include "game/ui/general/InputBlocker.h"
#include "game/utilities/RandomSource.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

engine::Routine IE_Instant(int* done) {
  ++*done;
  co_return;
}

engine::Routine IE_Timed(int* done, double seconds) {
  co_await engine::WaitForSeconds(seconds);
  ++*done;
}

// A reaction queued to the front and a late action queued from inside the action.
engine::Routine IE_WithReactions(vestrel::BattleSequencer* sequencer, int* done) {
  sequencer->InsertRoutine(IE_Instant(done));
  sequencer->AddLateRoutine(IE_Instant(done));
  ++*done;
  co_return;
}

struct Battle {
  engine::TestClock clock;
  engine::Resources resources{"."};
  engine::Engine engine{clock, resources};
  vestrel::InputBlocker* blocker = nullptr;
  vestrel::BattleSequencer* sequencer = nullptr;

  Battle() {
    engine::Log::Init(spdlog::level::warn);
    engine::GameObject* systems = engine.scenes().activeScene().CreateGameObject("Scene Systems");
    blocker = systems->AddComponent<vestrel::InputBlocker>();
    sequencer = systems->AddComponent<vestrel::BattleSequencer>();
    sequencer->Setup(blocker, [] { return false; });
  }
  // Steps frames, jumping the clock to the next timed wake when there is one (the delta cap
  // lifted, so the whole gap counts as scaled time).
  void RunUntilIdle() {
    engine.time().maximumDeltaTime = std::numeric_limits<double>::infinity();
    while (sequencer->isBusy() || sequencer->frontCount() > 0 || sequencer->lateCount() > 0) {
      const std::optional<double> wake = engine.NextWakeTime();
      if (wake && *wake > clock.Now()) {
        clock.Set(*wake + 1e-6);
      } else {
        clock.Advance(FRAME);
      }
      engine.Tick();
    }
  }
};

void BM_SequencerInstantActions(benchmark::State& state) {
  Battle battle;
  const int actions = static_cast<int>(state.range(0));
  int done = 0;
  for (auto _ : state) {
    for (int i = 0; i < actions; ++i) battle.sequencer->AddRoutine(IE_Instant(&done));
    battle.RunUntilIdle();
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * actions);
}
BENCHMARK(BM_SequencerInstantActions)->Arg(10)->Arg(100)->Arg(1000);

void BM_SequencerTimedActions(benchmark::State& state) {
  Battle battle;
  const int actions = static_cast<int>(state.range(0));
  int done = 0;
  for (auto _ : state) {
    for (int i = 0; i < actions; ++i) battle.sequencer->AddRoutine(IE_Timed(&done, 0.4));
    battle.RunUntilIdle();
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * actions);
}
BENCHMARK(BM_SequencerTimedActions)->Arg(10)->Arg(100);

void BM_SequencerActionsWithReactions(benchmark::State& state) {
  Battle battle;
  const int actions = static_cast<int>(state.range(0));
  int done = 0;
  for (auto _ : state) {
    for (int i = 0; i < actions; ++i) battle.sequencer->AddRoutine(IE_WithReactions(battle.sequencer, &done));
    battle.RunUntilIdle();
  }
  benchmark::DoNotOptimize(done);
  state.SetItemsProcessed(state.iterations() * actions * 3);
}
BENCHMARK(BM_SequencerActionsWithReactions)->Arg(10)->Arg(100);

// One side's turn by a simple script: play the first playable card, else attack with the first
// creature that can, else end the turn. One action per call.
bool ActOnce(vestrel::CardController& side) {
  vestrel::Hand& hand = *side.hand();
  for (int i = 0; i < hand.cardCount(); ++i) {
    vestrel::VestrelCard* card = hand.GetVestrelCard(hand.cards()[static_cast<std::size_t>(i)].get());
    vestrel::ActionNotPossibleReason reason = vestrel::ActionNotPossibleReason::None;
    if (card == nullptr || !side.IsPlayable(*card, reason)) continue;
    const bool creature = card->cardSO()->cardType() == vestrel::CardType::Creature;
    if (side.PlayCard(i, creature ? side.allyField()->GetFreeCreatureFieldCardIndex(side.isPlayer()) : -1)) return true;
  }
  for (int slot = 0; slot < side.allyField()->creatureFieldCardsCount(); ++slot) {
    vestrel::VestrelCard* creature = side.allyField()->GetCreatureVestrelCard(slot);
    if (creature->cardBattleData() != nullptr && side.IsCreatureSkillPossible(*creature, true)) {
      return side.SkillClicked(slot, true);
    }
  }
  side.EndTurn();
  return true;
}

struct ScriptedBattle {
  engine::TestClock clock;
  engine::Resources resources{VESTREL_FIXTURES_DIR "/content"};
  engine::Engine engine{clock, resources};
  bool finished = false;
  vestrel::BattleSceneBuilder::Battle battle;

  ScriptedBattle() {
    battle = vestrel::BattleSceneBuilder::Build(engine.scenes().activeScene(), [this] { return finished; });
    const auto end = [this] {
      finished = true;
      battle.player->EndBattle();
      battle.enemy->EndBattle();
    };
    battle.playerAvatar->AvatarDefeated = end;
    battle.enemyAvatar->AvatarDefeated = end;
  }
  // Returns the turns the battle took; -1 when it did not end within the cap.
  int Run(int maxTurns) {
    engine.time().maximumDeltaTime = std::numeric_limits<double>::infinity();
    for (int steps = 0; steps < 200000; ++steps) {
      if (finished && !battle.sequencer->isBusy()) return battle.player->totalTurnCounter();
      if (battle.player->totalTurnCounter() > maxTurns) return -1;
      if (battle.targetSelector->isWaitingForPlayer()) {
        battle.targetSelector->SetCardSelected(battle.targetSelector->candidates().front());
      }
      const bool idle = !battle.sequencer->isBusy() && battle.sequencer->frontCount() == 0 &&
                        battle.sequencer->lateCount() == 0;
      if (!finished && idle && battle.player->turnActive() && battle.inputBlocker->blockingAmount() == 0) {
        ActOnce(*battle.player);
      } else if (!finished && idle && battle.enemy->turnActive()) {
        // The opponent sets its creatures and then only ends its turns, so the battle ends.
        if (battle.enemy->allyField()->HasCreatures() || !ActOnce(*battle.enemy)) battle.enemy->EndTurn();
      }
      const std::optional<double> wake = engine.NextWakeTime();
      clock.Set((wake && *wake > clock.Now() ? *wake : clock.Now() + FRAME) + 1e-6);
      engine.Tick();
    }
    return -1;
  }
};

std::shared_ptr<std::vector<vestrel::CardData>> Deck() {
  auto deck = std::make_shared<std::vector<vestrel::CardData>>();
  for (const char* name : {"JaguarWarrior", "EagleScout", "Firebolt", "MirrorVeil", "JaguarWarrior", "StoneGolem",
                           "EagleScout", "Firebolt", "SunSerpent", "JaguarWarrior"}) {
    deck->emplace_back(name, 1, -1);
  }
  return deck;
}

void BM_ScriptedBattle(benchmark::State& state) {
  engine::Log::Init(spdlog::level::err);
  const engine::Resources library(VESTREL_FIXTURES_DIR "/content");
  vestrel::SOLibrary::Reset();
  if (!vestrel::SOLibrary::Initialize(library)) {
    state.SkipWithError("the test library did not load");
    return;
  }
  vestrel::RandomSource seeded(7);
  vestrel::RandomSource::ScopedShared shared(seeded);
  int turns = 0;
  long ended = 0;
  long unfinished = 0;
  for (auto _ : state) {
    vestrel::CombatSettings::ResetStatics();
    vestrel::CardController::ResetStatics();
    vestrel::CombatSettings::Set(vestrel::GameMode::Campaign, vestrel::SOLibrary::GetHeroSO("Citlali"), 1, Deck(),
                                 vestrel::CombatSettings::Opponent{vestrel::SOLibrary::GetHeroSO("Itzel"), 1, Deck()},
                                 vestrel::BackgroundType::Jungle, 0, 0);
    ScriptedBattle battle;
    // The script cannot break a stand-off (its creatures' attacks unable to hurt the lone one
    // facing them, which the computer opponent would draw its way out of): such a battle runs to
    // the turn cap and is counted, not taken as a fault.
    const int taken = battle.Run(200);
    if (taken < 0) {
      ++unfinished;
    } else {
      ++ended;
      turns = taken;
    }
  }
  if (ended == 0) {
    state.SkipWithError("no scripted battle ended");
    return;
  }
  state.counters["turns"] = turns;
  state.counters["unfinished"] = static_cast<double>(unfinished);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScriptedBattle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
