/*
 * Plays one whole battle between two computer players without drawing it and reports the winner,
 * the cards played, broken rules and a hash of the final state. Play seeds the shared random
 * source, lets Prepare fill CombatSettings, builds the scene and then jumps a test clock from one
 * wake time to the next until the judge has a result or a limit is reached. The rules are checked
 * after each jump, and failures are collected as text. The same path can write a record or follow
 * one, which works only while the order of random draws stays unchanged.
 */
#include "game/app/ComputerBattle.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include <fmt/format.h>
#include <spdlog/sinks/sink.h>
#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/TestClock.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "game/app/LevelManager.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardBattleData.h"
#include "game/cards/CardData.h"
#include "game/cards/CardSO.h"
#include "game/cards/CardType.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/HeroSO.h"
#include "game/battle/kinds/HeroSkillTrigger.h"
#include "game/cards/PassiveEffect.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/cards/Utilities.h"
#include "game/battle/view/AiController.h"
#include "game/battle/view/BattleActions.h"
#include "game/battle/view/BattleEvents.h"
#include "game/battle/rules/BattleRecord.h"
#include "game/battle/view/BattleResultManager.h"
#include "game/battle/view/BattleSceneBuilder.h"
#include "game/battle/rules/BattleSequencer.h"
#include "game/battle/rules/BattleState.h"
#include "game/battle/view/BattleStateCapture.h"
#include "game/battle/view/CardController.h"
#include "game/battle/view/CardAnimator.h"
#include "game/battle/view/CardStack.h"
#include "game/battle/rules/CombatSettings.h"
#include "game/battle/rules/CombatSettingsText.h"
#include "game/battle/view/Field.h"
#include "game/battle/view/FieldCard.h"
#include "game/battle/view/Hand.h"
#include "game/battle/view/HeroAvatar.h"
#include "game/battle/view/TargetSelector.h"
#include "game/battle/view/VestrelCard.h"
#include "game/battle/view/VestrelCardFace.h"
#include "game/battle/view/YourOpponentsTurnText.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/kinds/effects/CombatEffectKinds.h"
#include "game/battle/kinds/targets/NoTarget.h"
#include "game/battle/view/vfx/PlayedVFXAnimation.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/battle/kinds/targets/TargetDefinitionKinds.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/RuinsSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/EnemyData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/InputBlocker.h"
#include "game/utilities/RandomSource.h"

namespace vestrel {

namespace {

// How far the clock moves when the engine reports no later wake time.
constexpr double FRAME = 1.0 / 60.0;
// Each jump lands this much past its target, so that a wait ending exactly there has clearly
// elapsed despite rounding.
constexpr double JUMP_NUDGE = 1e-6;
// Frames the battle may take after its result to let the running action end.
constexpr int AFTER_RESULT_FRAMES = 20000;
// Upper bound on the failures kept for one battle; later ones are dropped.
constexpr std::size_t MAX_FAILURES = 20;
// Jumps after both sides stopped, for the late effects that might try to decide again.
constexpr int AFTER_RESULT_JUMPS = 50;

// Builds the library's starting deck at level 1 with no selected effect (-1), independent of the
// progress in the save. Null entries are skipped, so the list can be shorter than the configured
// deck.
CombatSettings::CardList StartingDeck(const GlobalSettingsSO& global) {
  auto cards = std::make_shared<std::vector<CardData>>();
  for (const CardSO* card : global.GetStartingDeck()) {
    if (card != nullptr) cards->emplace_back(card->objectName(), 1, -1);
  }
  return cards;
}

// The first creatures of a card list, at most count, each once per entry.
CombatSettings::CardList Creatures(const CombatSettings::CardList& cards, std::size_t count) {
  // A null source gives an empty list, so callers can iterate over the result without a test. With
  // a count of 2 and a list of creature, other card, creature, creature, the first and third
  // entries are returned.
  auto creatures = std::make_shared<std::vector<CardData>>();
  if (!cards) return creatures;
  for (const CardData& card : *cards) {
    const CardSO* definition = SOLibrary::GetCardSO(card.objectName());
    if (definition == nullptr || definition->cardType() != CardType::Creature) continue;
    if (creatures->size() >= count) break;
    creatures->push_back(card);
  }
  return creatures;
}

// A deck of the whole playable set by the deck rules (its size, the copies of one card), drawn from
// the shared source, so the battle's seed picks it.
CombatSettings::CardList RandomDeck() {
  auto cards = std::make_shared<std::vector<CardData>>();
  for (const CardSO* card : Utilities::GetRandomCards(false, nullptr, {})) {
    if (card != nullptr) cards->emplace_back(card->objectName(), 1, -1);
  }
  return cards;
}

// The hero triggers that fire a skill, and the traits but None, by name.
constexpr std::array<std::pair<HeroSkillTrigger, const char*>, 5> HERO_TRIGGERS{{
    {HeroSkillTrigger::BattleStart, "BattleStart"},
    {HeroSkillTrigger::TwoCreaturesLost, "TwoCreaturesLost"},
    {HeroSkillTrigger::FiveManaSpent, "FiveManaSpent"},
    {HeroSkillTrigger::DealtDirectDamage, "DealtDirectDamage"},
    {HeroSkillTrigger::CreatureRevived, "CreatureRevived"},
}};
// PassiveName uses the numeric value of a PassiveEffect as the index, so the order here must match
// the enum. A value beyond the table is reported as "None", and entry 0 is left out by Unused.
constexpr std::array<const char*, 20> PASSIVE_NAMES{
    "None",         "Flying",     "Agile",       "Fragile",        "SoftSkin",    "Bloodlust",  "Energizing",
    "Spiritual",    "Thorns",     "Vampirism",   "Enrage",         "Frenzy",      "Undead",     "Uncontrollable",
    "Spellcaster",  "Adrenaline", "Strategist",  "Regeneration",   "Slayer",      "Cursed"};

// Triggers that are not in the table come out as "None", so a count under that name belongs to
// none of the triggers Unused looks for.
const char* TriggerName(HeroSkillTrigger trigger) {
  for (const auto& [value, name] : HERO_TRIGGERS) {
    if (value == trigger) return name;
  }
  return "None";
}

const char* PassiveName(PassiveEffect effect) {
  const int index = static_cast<int>(effect);
  return index >= 0 && index < static_cast<int>(PASSIVE_NAMES.size()) ? PASSIVE_NAMES[static_cast<std::size_t>(index)]
                                                                       : "None";
}

// What a battle is at one moment, to tell a battle that moves from one that stands still.
using Signature = std::tuple<int, int, int, int, int, int, int, int, int, int, int, int, std::size_t>;

}  // namespace

// Adds another battle's counts to these, family by family. A name not seen here before starts at
// zero through the map's operator[], so 2 here and 3 there give 5, and a name known only to the
// other side is taken over with its count.
void ComputerBattle::Usage::Add(const Usage& other) {
  for (auto [mine, theirs] : {std::pair{&effectKinds, &other.effectKinds}, std::pair{&targetKinds, &other.targetKinds},
                              std::pair{&heroTriggers, &other.heroTriggers}, std::pair{&passives, &other.passives}}) {
    for (const auto& [name, count] : *theirs) (*mine)[name] += count;
  }
}

// Lists the rules that no counted battle has put to work, by comparing the complete sets of names
// with the keys in the usage maps. Run it on usage summed with Add; after a single battle the list
// would mostly show what that battle happened not to need.
std::vector<std::string> ComputerBattle::Unused(const Usage& usage) {
  std::vector<std::string> unused;
  const auto missing = [&unused](const std::map<std::string, int>& used, const char* family, std::string_view name) {
    // A name counts as used as soon as its key exists; the number stored under it is not looked
    // at.
    if (used.find(std::string(name)) == used.end()) unused.push_back(fmt::format("{}: {}", family, name));
  };
  for (const std::string_view kind : CombatEffectKinds::Tags()) missing(usage.effectKinds, "combat effect kind", kind);
  for (const std::string_view kind : TargetDefinitionKinds::Tags()) {
    if (kind != NoTarget::KIND) missing(usage.targetKinds, "target kind", kind);
  }
  for (const auto& [trigger, name] : HERO_TRIGGERS) missing(usage.heroTriggers, "hero trigger", name);
  // Starts at 1 because entry 0 is "None", which is the absence of a trait and is not collected
  // from the boards.
  for (std::size_t i = 1; i < PASSIVE_NAMES.size(); ++i) missing(usage.passives, "passive", PASSIVE_NAMES[i]);
  return unused;
}

const char* ComputerBattle::SetUpName(SetUp setUp) {
  switch (setUp) {
    case SetUp::Default: return "default";
    case SetUp::HeroLess: return "hero-less";
    case SetUp::Ruins: return "ruins";
    case SetUp::BotFight: return "bot-fight";
    case SetUp::Mixed: return "mixed";
    case SetUp::Given: return "given";
  }
  return "?";
}

bool ComputerBattle::SetUpOf(std::string_view name, SetUp& setUp) {
  // Given is left out on purpose: its name alone does not describe a battle, so Play handles it
  // separately with the recorded values. For an unknown name the output parameter keeps its old
  // value.
  for (const SetUp known : {SetUp::Default, SetUp::HeroLess, SetUp::Ruins, SetUp::BotFight, SetUp::Mixed}) {
    if (name == SetUpName(known)) {
      setUp = known;
      return true;
    }
  }
  return false;
}

// Turns a set-up into the values in CombatSettings. On refusal it returns false and, when error is
// not null, a reason; CombatSettings::Set is reached only after the checks have passed. The random
// source must already be seeded, because Given draws the starting side and Mixed draws heroes and
// decks from it.
bool ComputerBattle::Prepare(SetUp setUp, std::string* error) {
  if (setUp == SetUp::Given) {
    if (CombatSettings::playerCards() && CombatSettings::enemyCards()) {
      // The starting side comes from the seed like everything else.
      CombatSettings::SetPlayerStartsTurnRandomly();
      return true;
    }
    if (error) *error = "no battle set-up was given";
    return false;
  }
  const GlobalSettingsSO* global = SOLibrary::globalSettings();
  if (global == nullptr || global->startingHero() == nullptr || global->defaultEnemyConfig() == nullptr) {
    if (error) *error = "the library has no starting hero or default opponent";
    return false;
  }
  const HeroSO* hero = global->startingHero();
  CombatSettings::CardList deck = StartingDeck(*global);
  CombatSettings::Opponent opponent = LevelManager::OpponentOf(EnemyData(*global->defaultEnemyConfig(), 0.0f, 10));
  GameMode mode = GameMode::Campaign;
  switch (setUp) {
    case SetUp::Default:
      break;
    case SetUp::HeroLess:
      mode = GameMode::Temple;
      opponent.hero = nullptr;
      // A side without a hero is cut down to creature cards, at most one for each creature slot of
      // the field.
      opponent.cards = Creatures(opponent.cards, Field::CREATURE_SLOTS);
      break;
    case SetUp::Ruins: {
      mode = GameMode::Ruins;
      const RuinsSettingsSO* ruins = SOLibrary::ruinsSettings();
      if (ruins == nullptr || ruins->ulmecatlMelee() == nullptr) {
        if (error) *error = "the library has no ruins guardian";
        return false;
      }
      auto cards = std::make_shared<std::vector<CardData>>();
      cards->emplace_back(ruins->ulmecatlMelee()->objectName(), 1, -1);
      // One slot is kept for the guardian that heads the list: on a field of five slots, for
      // example, at most four guards would follow it.
      const CombatSettings::CardList guards = Creatures(opponent.cards, Field::CREATURE_SLOTS - 1);
      cards->insert(cards->end(), guards->begin(), guards->end());
      opponent.hero = nullptr;
      opponent.cards = cards;
      break;
    }
    case SetUp::Given: break;
    case SetUp::Mixed: {
      // Hero against hero, everything drawn from the seed: the heroes, then each side's deck.
      mode = GameMode::BotFight;
      std::vector<const HeroSO*> heroes;
      for (const HeroSO* candidate : SOLibrary::GetAllHeroSOs()) {
        if (candidate != nullptr) heroes.push_back(candidate);
      }
      if (heroes.empty()) {
        if (error) *error = "the library has no hero";
        return false;
      }
      RandomSource& random = RandomSource::Shared();
      const auto anyHero = [&] { return heroes[static_cast<std::size_t>(random.Next(static_cast<int>(heroes.size())))]; };
      // The sequence of draws (hero, deck, opposing hero, opposing deck) is part of what a seed
      // means; swapping two of these lines would give old seeds different battles. The two heroes
      // are drawn independently and can be the same.
      hero = anyHero();
      deck = RandomDeck();
      opponent.hero = anyHero();
      opponent.heroLevel = 1;
      opponent.cards = RandomDeck();
      break;
    }
    case SetUp::BotFight: {
      // A bot plays a deck like the player's: the starting deck, with a hero neither side has.
      mode = GameMode::BotFight;
      // The default opponent's hero is remembered so that the search can skip it. If the library
      // has no third hero, the loop finds nothing and the opponent keeps this one.
      const HeroSO* defaultOpponent = opponent.hero;
      for (const HeroSO* other : SOLibrary::GetAllHeroSOs()) {
        if (other != nullptr && other != hero && other != defaultOpponent) {
          opponent.hero = other;
          break;
        }
      }
      opponent.cards = StartingDeck(*global);
      break;
    }
  }
  // Also catches a set-up whose filtering left nothing, such as an opponent deck without a single
  // creature in the hero-less battle.
  if (!deck || deck->empty() || !opponent.cards || opponent.cards->empty()) {
    if (error) *error = "a side of the set-up has no cards";
    return false;
  }
  CombatSettings::Set(mode, hero, 1, std::move(deck), opponent, BackgroundType::Jungle, 0, 0);
  return true;
}

ComputerBattle::Result ComputerBattle::Play(engine::Resources& resources, const Options& given) {
  // Works on a copy because a replay overrides the seed, the ruins level, the turn limit and the
  // set-up with those of the record.
  Options options = given;
  std::optional<BattleReplay> replay;
  // A replayed given set-up is the record's, in place of whatever the caller's is, for this battle.
  CombatSettings::Values recordedSetUp;
  // Declared out here so that recorded settings stay in force until Play returns, and after
  // recordedSetUp so that the scope is destroyed before the values it was given.
  std::optional<CombatSettings::Scope> recordedScope;
  if (options.replay != nullptr) {
    replay.emplace(*options.replay);
    options.seed = options.replay->seed;
    options.ruinsLevel = options.replay->ruinsLevel;
    options.maxTurns = options.replay->maxTurns;
    std::string refusal;
    // A "given" record has to carry its own values, while other set-ups are rebuilt from name and
    // seed. Whatever prevents that ends up in refusal, and the scope is opened only when the
    // values could be read.
    if (options.replay->setUp == SetUpName(SetUp::Given)) {
      options.setUp = SetUp::Given;
      std::string why;
      if (options.replay->given.empty()) {
        refusal = "the record's set-up is \"given\" without its values (a record written before records kept them), "
                  "so the battle cannot be built again";
      } else if (!CombatSettingsText::Read(options.replay->given, recordedSetUp, &why)) {
        refusal = "the record's given set-up: " + why;
      } else {
        recordedScope.emplace(recordedSetUp);
      }
    } else if (!SetUpOf(options.replay->setUp, options.setUp)) {
      refusal = "unknown set-up \"" + options.replay->setUp + "\"";
    }
    // A refused replay returns here, before the random source is replaced and before statics are
    // reset. The result still names the seed, so a batch can tell which battle was not played.
    if (!refusal.empty()) {
      Result refused;
      refused.seed = options.seed;
      refused.failures.push_back("replay: " + refusal);
      refused.dump = fmt::format("seed {}: not played", options.seed);
      return refused;
    }
  }
  // The record is emptied before its header is filled, so an object reused from an earlier battle
  // keeps no old entries. The moves are added later through RecordInto, and the final hash at the
  // very end.
  if (options.record != nullptr) {
    *options.record = BattleRecord{};
    options.record->setUp = SetUpName(options.setUp);
    options.record->seed = options.seed;
    options.record->ruinsLevel = options.ruinsLevel;
    options.record->maxTurns = options.maxTurns;
  }
  Result result;
  result.seed = options.seed;
  // Seeding comes before Prepare, which already draws from the shared source. The scoped
  // replacement refers to this object and is declared after it, so it is destroyed first.
  RandomSource seeded(options.seed);
  RandomSource::ScopedShared shared(seeded);
  // In a given set-up the caller's or the record's values are already in CombatSettings, and a
  // reset would wipe them out.
  if (options.setUp != SetUp::Given) CombatSettings::ResetStatics();
  LevelManager::ResetStatics();
  std::string error;
  if (!Prepare(options.setUp, &error)) {
    result.failures.push_back("set-up: " + error);
    result.dump = fmt::format("seed {} {}: not played", options.seed, SetUpName(options.setUp));
    return result;
  }
  // Written after Prepare has accepted the settings, so that a set-up which cannot be played
  // leaves no values in the record.
  if (options.record != nullptr && options.setUp == SetUp::Given) {
    options.record->given = CombatSettingsText::Lines(CombatSettings::values());
  }
  // A won campaign battle writes the stars of the level being fought: one must be.
  if (CombatSettings::gameMode() == GameMode::Campaign && SaveMaster::campaignData().levelBeingChallenged() < 1) {
    SaveMaster::campaignData().SetLevelBeingChallenged(1);
  }
  int victories = 0;
  int defeats = 0;
  // Counters rather than flags, because the check at the end must notice a battle that was decided
  // twice.
  LevelManager::SetOnVictoryOnDefeat([&victories] { ++victories; }, [&defeats] { ++defeats; });

  // The engine sets the console to info, as a game wants; a batch of battles keeps a quieter one.
  const std::vector<spdlog::sink_ptr>& sinks = spdlog::default_logger()->sinks();
  // Read before the engine is created, since that changes the level. The old level is put back
  // only when it is quieter than info: warn survives, while debug ends up as info. A logger
  // without sinks is treated as info.
  const spdlog::level::level_enum consoleLevel = sinks.empty() ? spdlog::level::info : sinks.front()->level();
  engine::TestClock clock;
  engine::Engine engine(clock, resources);
  if (consoleLevel > spdlog::level::info) engine::Log::SetConsoleLevel(consoleLevel);
  // One jump can cover many seconds. With a cap on the frame time, game time would fall behind the
  // test clock and the wake times would no longer fit.
  engine.time().maximumDeltaTime = std::numeric_limits<double>::infinity();
  // No battle piece has a fixed step; without this, a long jump runs up to 20 empty fixed-step
  // passes over every object.
  engine.time().fixedDeltaTime = 0.0;
  engine::Scene& scene = engine.scenes().activeScene();
  // The scene builder wants to ask whether the battle is finished, yet the judge needs the avatars
  // and controllers the builder makes. The lambda therefore captures this pointer by reference and
  // answers false until the judge exists.
  BattleResultManager* judge = nullptr;
  const BattleSceneBuilder::Battle battle =
      BattleSceneBuilder::Build(scene, [&judge] { return judge != nullptr && judge->battleFinished(); });
  // Nothing draws this battle: the hands are laid out at once, in the same time, and nobody is
  // shown the marks of what the player may do.
  battle.cardAnimator->SetSnapHandLayouts(true);
  battle.inputBlocker->BlockingFinished = nullptr;
  battle.inputBlocker->BlockingStarted = nullptr;
  judge = scene.CreateGameObject("Battle Result")->AddComponent<BattleResultManager>();
  BattleResultManager::References references;
  references.playerHeroAvatar = battle.playerAvatar;
  references.enemyHeroAvatar = battle.enemyAvatar;
  references.playerCardController = battle.player;
  references.enemyCardController = battle.enemy;
  references.inputBlocker = battle.inputBlocker;
  references.evaluateBattleResult = [](bool isVictory) { LevelManager::EvaluateBattleResult(isVictory); };
  judge->Setup(references);
  // The mode is tested as well, because a given set-up can describe a ruins battle too.
  if (options.setUp == SetUp::Ruins || CombatSettings::gameMode() == GameMode::Ruins) {
    battle.player->SetRuinsLevel(options.ruinsLevel);
    battle.enemy->SetRuinsLevel(options.ruinsLevel);
  }
  const auto computer = [&](CardController* side, const char* name) {
    AiController* ai = scene.CreateGameObject(name)->AddComponent<AiController>();
    ai->Setup(side, battle.targetSelector, battle.sequencer);
    return ai;
  };
  AiController* playerAi = computer(battle.player, "Player Computer");
  AiController* enemyAi = computer(battle.enemy, "Enemy Computer");
  // Both computers share one record and one replay, so the entries of the two sides form a single
  // sequence in the order the moves were made.
  for (AiController* ai : {playerAi, enemyAi}) {
    ai->RecordInto(options.record);
    if (replay) ai->ReplayFrom(&*replay);
  }

  // The event log: every turn start, move and the result, with the time and both heroes' values.
  const auto log = [&](const char* side, const std::string& what) {
    // With the log switched off eventLog stays empty, so its size adds nothing to the signature
    // used to spot a standstill.
    if (!options.keepEventLog) return;
    result.eventLog.push_back(fmt::format(
        "{:9.3f} {} {} | life {}/{} energy {}/{} mana {}/{} hands {}/{} boards {}/{}", engine.time().time(), side, what,
        battle.playerAvatar->currentLifePoints(), battle.enemyAvatar->currentLifePoints(), battle.playerAvatar->energy(),
        battle.enemyAvatar->energy(), battle.playerAvatar->mana(), battle.enemyAvatar->mana(),
        battle.player->hand()->cardCount(), battle.enemy->hand()->cardCount(),
        battle.player->allyField()->creatureCount(), battle.enemy->allyField()->creatureCount()));
  };
  std::vector<std::string> playedByPlayer;
  std::vector<std::string> playedByEnemy;
  const auto moves = [&](AiController* ai, const char* side, std::vector<std::string>& played) {
    // The side name is captured by value because this parameter is gone once the helper returns,
    // while the listener stays registered for the battle.
    ai->MoveMade.Add([&, side](const std::string& label) {
      // The prefix "play " is five characters long, so "play X" adds "X" to the played cards.
      // Other labels go to the event log alone, and the card list is filled even when that log is
      // off.
      if (label.rfind("play ", 0) == 0) played.push_back(label.substr(5));
      log(side, label);
    });
  };
  moves(playerAi, "player", playedByPlayer);
  moves(enemyAi, "enemy", playedByEnemy);
  // What the rules put to work: the skills that ran (their target kinds, and their effect kinds
  // when they had a target), the hero skills by trigger, and the traits seen on a board.
  Usage& usage = result.usage;
  std::set<PassiveEffect> passivesSeen;
  for (CardController* side : {battle.player, battle.enemy}) {
    side->SkillEffectsStarting.Add(
        [&usage, side](VestrelCard* source, const ActiveSkillSO& skill, const std::vector<IDamageable*>& targets) {
          if (const TargetDefinition* definition = skill.targetDefinition()) ++usage.targetKinds[definition->kind()];
          // A skill without a source card is the hero's own, so it is counted under the trigger of
          // that side's hero; skills of cards do not touch this count.
          if (source == nullptr && side->allyHeroAvatar() != nullptr) {
            ++usage.heroTriggers[TriggerName(side->allyHeroAvatar()->heroSkillTrigger())];
          }
          if (targets.empty()) return;
          for (const auto& effect : skill.combatEffects()) {
            if (effect) ++usage.effectKinds[effect->name()];
          }
        });
  }
  const auto notePassives = [&] {
    for (const CardController* side : {battle.player, battle.enemy}) {
      for (const FieldCard* slot : side->allyField()->creatureFieldCards()) {
        const CardBattleData* record = slot->cardData();
        const PassiveSkillSO* passive = record != nullptr ? record->GetPassiveSkill() : nullptr;
        if (passive != nullptr && passive->passiveEffect() != PassiveEffect::None) passivesSeen.insert(passive->passiveEffect());
      }
    }
  };
  // Both options must be set. The hash is carried from line to line, so it depends on the order of
  // the events as well as their text, and two runs can be compared by one number.
  if (options.keepEventLog && options.keepBattleEvents) {
    result.battleEventsHash = BattleEvents::LINES_HASH_START;
    battle.player->events().Raised.Add([&result](const BattleEvent& event) {
      result.battleEvents.push_back(event.Text());
      result.battleEventsHash = BattleEvents::HashLine(result.battleEventsHash, result.battleEvents.back());
    });
  }
  battle.player->TurnStarted.Add([&] { log("player", fmt::format("turn {}", battle.player->totalTurnCounter())); });
  battle.enemy->TurnStarted.Add([&] { log("enemy", fmt::format("turn {}", battle.enemy->totalTurnCounter())); });
  judge->ResultDecided.Add([&](bool victory) { log(victory ? "player" : "enemy", "wins"); });
  battle.player->actions().Applied.Add([&result](const BattleAction& action, bool taken) {
    if (taken && action.kind == BattleAction::Kind::Surrender) result.surrendered = true;
  });

  // The checks run after each jump, so one broken rule would otherwise be reported thousands of
  // times. An identical text is kept once; a changed value, such as energy 12 after energy 11,
  // makes a new entry until the limit is reached.
  const auto fail = [&](std::string failure) {
    if (result.failures.size() < MAX_FAILURES &&
        std::find(result.failures.begin(), result.failures.end(), failure) == result.failures.end()) {
      result.failures.push_back(std::move(failure));
    }
  };
  // The block count at rest, read after the scene is built and before the first tick. It is
  // compared with later counts, so it does not have to be zero.
  const int baseBlock = battle.inputBlocker->blockingAmount();
  // Idle means that no action is running and that the front and late queues are empty; the count
  // of the main queue is not part of the test.
  const auto idle = [&] {
    return !battle.sequencer->isBusy() && battle.sequencer->frontCount() == 0 && battle.sequencer->lateCount() == 0;
  };
  // Tests the rules of the battle after a jump. Limits on energy, mana, life and hand size, and
  // the rule that just one side has the turn, hold at any moment. Dead creatures and the input
  // block are judged only when the sequencer is idle, because a running sequence legitimately
  // passes through such states.
  const auto check = [&] {
    for (const HeroAvatar* avatar : {battle.playerAvatar, battle.enemyAvatar}) {
      const std::string& name = avatar->gameObject().name();
      // Reaching the maximum is allowed: with a limit of 10, an energy of 10 passes and 11 is
      // reported.
      if (avatar->energy() > CombatSettings::maxEnergy()) fail(fmt::format("{}: energy {}", name, avatar->energy()));
      if (avatar->mana() > CombatSettings::maxMana()) fail(fmt::format("{}: mana {}", name, avatar->mana()));
      if (avatar->currentLifePoints() < 0) fail(fmt::format("{}: life {}", name, avatar->currentLifePoints()));
    }
    if (battle.player->turnActive() && battle.enemy->turnActive()) fail("both sides' turns are on at once");
    const bool settled = idle();
    if (settled) notePassives();
    for (const CardController* side : {battle.player, battle.enemy}) {
      const std::string& name = side->gameObject().name();
      if (side->hand()->cardCount() > CombatSettings::maxCardsInHand()) {
        fail(fmt::format("{}: {} cards in hand", name, side->hand()->cardCount()));
      }
      // The board is not judged once the result is in, since the battle may end with its last
      // sequence cut short.
      if (!settled || judge->battleFinished()) continue;
      for (int i = 0; i < side->allyField()->creatureFieldCardsCount(); ++i) {
        const CardBattleData* record = side->allyField()->creatureFieldCards()[static_cast<std::size_t>(i)]->cardData();
        if (record != nullptr && record->currentHealth() == 0) {
          fail(fmt::format("{}: a dead creature stays in slot {} after the sequence", name, i));
        }
      }
    }
    // In the player's own turn, with nothing running and no turn banner moving, every block taken
    // must have been given back. A different count would mean that the player's input stays
    // locked, or was released too often.
    if (settled && !judge->battleFinished() && battle.player->turnActive() && !battle.banner->isAnimating() &&
        battle.inputBlocker->blockingAmount() != baseBlock) {
      fail(fmt::format("block count {} with nothing queued in the player's turn (base {})",
                       battle.inputBlocker->blockingAmount(), baseBlock));
    }
  };
  // Gathers the numbers that normally change when a battle moves. The size of the event log is
  // included so that a logged move counts as progress even when it leaves all the other values as
  // they were.
  const auto signature = [&] {
    return Signature{battle.player->totalTurnCounter(),
                     battle.sequencer->mainCount(),
                     battle.sequencer->frontCount(),
                     battle.sequencer->lateCount(),
                     battle.playerAvatar->currentLifePoints(),
                     battle.enemyAvatar->currentLifePoints(),
                     battle.playerAvatar->energy(),
                     battle.enemyAvatar->energy(),
                     battle.player->hand()->cardCount(),
                     battle.enemy->hand()->cardCount(),
                     battle.player->allyField()->creatureCount(),
                     battle.enemy->allyField()->creatureCount(),
                     result.eventLog.size()};
  };
  // Describes the battle as it stands, for reading after a failure: queues, blocks and turns
  // first, then both sides with piles, hand and board, then the latest events. It reads the live
  // scene, so it has to run while the engine still exists.
  const auto dump = [&] {
    std::string text = fmt::format(
        "seed {} {}: time {:.3f}, frame {}; sequencer main {} front {} late {} busy {} running {}; block {} (base {}); "
        "finished {}; turn {} (player active {}, enemy active {}; computer control {}/{})",
        options.seed, SetUpName(options.setUp), engine.time().time(), result.frames, battle.sequencer->mainCount(),
        battle.sequencer->frontCount(), battle.sequencer->lateCount(), battle.sequencer->isBusy(),
        battle.sequencer->isRunning(), battle.inputBlocker->blockingAmount(), baseBlock, judge->battleFinished(),
        battle.player->totalTurnCounter(), battle.player->turnActive(), battle.enemy->turnActive(),
        playerAi->controlEnabled(), enemyAi->controlEnabled());
    for (const CardController* side : {battle.player, battle.enemy}) {
      const HeroAvatar* avatar = side->allyHeroAvatar();
      // The piles by name as well: whether a side can still draw what breaks a stand-off.
      const auto names = [](const CardStack& pile) {
        std::string listed;
        for (const auto& record : pile.cards()) listed += " " + record->objectName();
        return listed;
      };
      text += fmt::format("\n  {}: life {}/{} energy {} mana {}; deck {} [{} ] graveyard {} [{} ]; hand [",
                          side->gameObject().name(), avatar->currentLifePoints(), avatar->maxLifePoints(), avatar->energy(),
                          avatar->mana(), side->deck()->cardCount(), names(*side->deck()), side->graveyard()->cardCount(),
                          names(*side->graveyard()));
      for (const auto& record : side->hand()->cards()) text += " " + record->objectName();
      text += " ]; board [";
      for (const FieldCard* slot : side->allyField()->creatureFieldCards()) {
        const CardBattleData* record = slot->cardData();
        text += record ? fmt::format(" {} {}/{}", record->objectName(), record->currentHealth(), record->maxHealth()) : " -";
      }
      const CardSO* counter = side->counterCard();
      text += fmt::format(" ] counter {}", counter ? counter->objectName() : "-");
    }
    // Starts at the eighth line from the end: 20 entries begin at index 12, while 5 entries begin
    // at 0. The size is compared first because the subtraction is unsigned and would wrap around
    // for a short log.
    const std::size_t from = result.eventLog.size() > 8 ? result.eventLog.size() - 8 : 0;
    for (std::size_t i = from; i < result.eventLog.size(); ++i) text += "\n  " + result.eventLog[i];
    return text;
  };
  // Advances the battle by one tick and tells whether the engine had a timed wait. At time 2.0
  // with a wake time of 3.5 the clock goes to 3.500001; with no wake time, or one that is not
  // later than now, it moves by one sixtieth of a second plus the nudge. The clock therefore moves
  // forward on each call, which keeps an overdue wait from freezing the loop.
  const auto step = [&] {
    const std::optional<double> wake = engine.NextWakeTime();
    const double now = clock.Now();
    clock.Set((wake && *wake > now ? *wake : now + FRAME) + JUMP_NUDGE);
    engine.Tick();
    ++result.frames;
    return wake.has_value();
  };

  // A frame with a timed wait ahead is never quiet: the signature is only taken on frames without
  // one, and compared with the last such frame when that was the frame before.
  Signature last = signature();
  bool lastFrameQuiet = true;
  int quiet = 0;
  while (!judge->battleFinished()) {
    // Guards against a battle in which both sides keep moving but neither can win. Such a battle
    // changes its signature all the time, so the standstill test further down would not end it.
    if (battle.player->totalTurnCounter() > options.maxTurns) {
      fail(fmt::format("endless: no result after {} turns", options.maxTurns));
      break;
    }
    if (result.frames >= options.maxFrames) {
      fail(fmt::format("stuck: no result after {} frames", options.maxFrames));
      break;
    }
    const bool waited = step();
    check();
    if (waited) {
      quiet = 0;
      lastFrameQuiet = false;
    } else {
      const Signature now = signature();
      // Counts quiet frames in a row that changed nothing. The first quiet frame after a timed
      // wait gives 0, because the stored signature is older than that wait. With stuckFrames at 3,
      // the fourth unchanged frame in a row ends the battle.
      quiet = lastFrameQuiet && now == last ? quiet + 1 : 0;
      last = now;
      lastFrameQuiet = true;
    }
    if (quiet > options.stuckFrames) {
      fail(fmt::format("stuck: nothing pending and nothing changed for {} frames", options.stuckFrames));
      break;
    }
  }
  if (judge->battleFinished()) {
    // The running action ends, the sides stop; a late ending (a rebound, a delayed effect) must
    // not decide a second time.
    for (int i = 0; i < AFTER_RESULT_FRAMES && (battle.player->turnActive() || battle.enemy->turnActive()); ++i) {
      // The loop stops as soon as both turns are off; its frame limit matters only when a side
      // fails to stop, which is then reported below.
      step();
      check();
    }
    for (int i = 0; i < AFTER_RESULT_JUMPS; ++i) {
      step();
      check();
    }
    if (battle.player->turnActive() || battle.enemy->turnActive()) fail("a side's turn is still on after the result");
  }
  result.results = victories + defeats;
  // A battle given up as endless or stuck has no result, and that was already reported; this test
  // concerns finished battles, where 0 or 2 results would both be wrong.
  if (judge->battleFinished() && result.results != 1) fail(fmt::format("{} results instead of one", result.results));
  // The callback and the judge have to agree before the player counts as the winner; an unfinished
  // battle leaves this false.
  result.playerWon = victories > 0 && judge->victory();
  result.turns = battle.player->totalTurnCounter();
  result.seconds = engine.time().time();
  result.playerCardsPlayed = std::move(playedByPlayer);
  result.enemyCardsPlayed = std::move(playedByEnemy);
  // The set holds each trait once, so it adds 1 per battle however many creatures showed it.
  // Summed with Usage::Add, the number tells in how many battles the trait was seen.
  for (const PassiveEffect passive : passivesSeen) ++usage.passives[PassiveName(passive)];
  // Taken after the extra jumps that follow the result, so a recorded battle and its replay are
  // compared at the same point.
  result.finalHash = BattleStateCapture::Of(*battle.player, *battle.enemy, battle.sequencer).Hash();
  if (options.countSceneObjects) {
    result.drawnPieces = scene.FindObjectsOfType<engine::Graphic>(true).size() +
                         scene.FindObjectsOfType<VestrelCardFace>(true).size() +
                         scene.FindObjectsOfType<engine::ParticleSystem>(true).size() +
                         scene.FindObjectsOfType<PlayedVFXAnimation>(true).size();
    result.cardViews = scene.FindObjectsOfType<VestrelCard>(true).size();
    for (const CardController* side : {battle.player, battle.enemy}) {
      for (const CardStack* pile : {side->deck(), side->graveyard()}) {
        result.pileObjects += static_cast<std::size_t>(pile->gameObject().childCount());
      }
    }
  }
  if (options.record != nullptr) options.record->finalHash = result.finalHash;
  // At most one replay failure is reported, the most telling first: a divergence, then entries
  // left unplayed, and only for a replay that followed the record completely a different final
  // state.
  if (replay) {
    result.actionsChecked = replay->actionsChecked();
    if (replay->diverged()) {
      fail("replay: " + replay->failure());
    } else if (replay->position() != options.replay->entries.size()) {
      fail(fmt::format("replay: the battle ended with {} of {} recorded entries played", replay->position(),
                       options.replay->entries.size()));
    } else if (result.finalHash != options.replay->finalHash) {
      fail(fmt::format("replay: final state hash {} where the record has {}", BattleState::HashText(result.finalHash),
                       BattleState::HashText(options.replay->finalHash)));
    }
  }
  // Comes after the last check that can add a failure, so a failed battle has its description and
  // a clean one does not pay for it.
  if (!result.failures.empty()) result.dump = dump();
  // The victory and defeat callbacks refer to counters local to this call, so LevelManager must
  // not keep them beyond it.
  LevelManager::ResetStatics();
  return result;
}

}  // namespace vestrel
