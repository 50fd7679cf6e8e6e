#include "game/general/ContentCheck.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/general/CardBacksideSO.h"
#include "game/cards/CardSO.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/CreatureCardSO.h"
#include "game/cards/EnemyConfigSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/PassiveSkillSO.h"
#include "game/cards/SpellCardSO.h"
#include "game/cards/AiTargetChoice.h"
#include "game/battle/kinds/HeroSkillTrigger.h"
#include "game/cards/PassiveEffect.h"
#include "game/battle/kinds/TriggerType.h"
#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/battle/kinds/effects/CombatEffectKinds.h"
#include "game/battle/kinds/targets/TargetDefinition.h"
#include "game/battle/kinds/targets/TargetDefinitionKinds.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/items/ItemSO.h"
#include "game/localisation/CSVLoader.h"
#include "game/localisation/Language.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {

namespace {

constexpr std::string_view LIBRARY_LABEL = "SOLibrary";

std::string_view Name(Rarity rarity) {
  switch (rarity) {
    case Rarity::Common: return "common";
    case Rarity::Rare: return "rare";
    case Rarity::Legendary: return "legendary";
  }
  return "?";
}

std::string_view Name(CardType cardType) {
  switch (cardType) {
    case CardType::Creature: return "creature";
    case CardType::Spell: return "spell";
    case CardType::Counter: return "counter";
    case CardType::None: break;
  }
  return "none";
}

bool HasPlayable(const ContentLibrary& library, CardType cardType, Rarity rarity) {
  for (const CardSO* card : library.allPlayableCardSOs().ordered()) {
    if (card->rarity() == rarity && (cardType == CardType::None || card->cardType() == cardType)) {
      return true;
    }
  }
  return false;
}

// Passive traits whose amount a battle rule or the trait's text reads at the creature's level.
bool ReadsAmount(PassiveEffect effect) {
  switch (effect) {
    case PassiveEffect::Energizing:
    case PassiveEffect::Spiritual:
    case PassiveEffect::Thorns:
    case PassiveEffect::Vampirism:
    case PassiveEffect::Undead:
    case PassiveEffect::Regeneration:
      return true;
    default:
      return false;
  }
}

// Creatures of computer opponents reach the highest AI card level, so whatever a creature reads
// by level needs an entry for each of those levels.
void CheckCreatureTables(const CreatureCardSO& creature, ContentReport& report) {
  const int levels = GlobalSettingsSO::MAX_AI_CARD_LEVEL;
  for (const ActiveSkillSO* skill : {creature.creatureSkill1(), creature.creatureSkill2()}) {
    if (skill == nullptr) {
      continue;
    }
    for (const auto& effect : skill->combatEffects()) {
      for (const auto& [key, amounts] : effect->LevelAmountsFields()) {
        const auto size = amounts->size();
        if (size < static_cast<std::size_t>(levels)) {
          report.Add(ContentErrorKind::TableTooShort, skill->assetLabel(),
                     fmt::format("{}: \"{}\" has {} entries, but creature {} can reach level {}", effect->name(),
                                 key, size, creature.objectName(), levels));
        }
      }
    }
  }
  const PassiveSkillSO* passive = creature.passiveSkill();
  if (passive != nullptr && ReadsAmount(passive->passiveEffect()) &&
      passive->effectAmounts().size() < static_cast<std::size_t>(levels)) {
    report.Add(ContentErrorKind::TableTooShort, passive->assetLabel(),
               fmt::format("_effectAmounts has {} entries, but creature {} can reach level {}",
                           passive->effectAmounts().size(), creature.objectName(), levels));
  }
}

void CheckSpecialItem(const ItemSO* item, ItemSO::UsageFunction expected, std::string_view field,
                      ContentReport& report) {
  if (item != nullptr && item->usageFunction() != expected) {
    report.Add(ContentErrorKind::InvalidValue, item->assetLabel(),
               fmt::format("the library's {} must have usage function {}, it has {}", field, static_cast<int>(expected),
                           static_cast<int>(item->usageFunction())));
  }
}

// The settings themselves check the deck's size and that the hero and opponent are named; what
// needs the whole library is checked here.
void CheckStartingDeck(const GlobalSettingsSO& settings, const ContentLibrary& library, ContentReport& report) {
  const auto& label = settings.assetLabel();
  std::map<std::string, int> copies;
  for (const CardSO* card : settings.GetStartingDeck()) {
    if (card == nullptr) {
      continue;  // reported as a dangling reference already
    }
    if (!library.allPlayableCardSOs().Contains(card->objectName())) {
      report.Add(ContentErrorKind::InvalidValue, label,
                 fmt::format("_startingCards names {}, which is not playable", card->objectName()));
    }
    if (!card->unlockedByDefault()) {
      // A stored deck holds only cards the player owns; a new player owns only these.
      report.Add(ContentErrorKind::InvalidValue, label,
                 fmt::format("_startingCards names {}, which a new player does not own (not unlocked by default)",
                             card->objectName()));
    }
    ++copies[card->objectName()];
  }
  for (const auto& [name, count] : copies) {
    if (count > GlobalSettingsSO::MAX_DUPLICATES) {
      report.Add(ContentErrorKind::InvalidValue, label,
                 fmt::format("_startingCards holds {} copies of {}, a deck allows {}", count, name,
                             GlobalSettingsSO::MAX_DUPLICATES));
    }
  }
}


template <class Enum>
struct Named {
  Enum value;
  std::string_view name;
};

// Counter triggers a card can fire on; None, BeforeSendToGraveyard and AfterAnyCreatureSkill
// answer no trigger question, so a counter holding one never fires.
constexpr std::array<Named<TriggerType>, 18> FIRING_TRIGGERS{{
    {TriggerType::BeforeAnyAttack, "BeforeAnyAttack"},
    {TriggerType::BeforeAnyAttackExecution, "BeforeAnyAttackExecution"},
    {TriggerType::BeforeDirectAttack, "BeforeDirectAttack"},
    {TriggerType::BeforeMeleeAttack, "BeforeMeleeAttack"},
    {TriggerType::BeforeRangedAttack, "BeforeRangedAttack"},
    {TriggerType::BeforeEnragedAttack, "BeforeEnragedAttack"},
    {TriggerType::BeforeAnyCreatureSkill, "BeforeAnyCreatureSkill"},
    {TriggerType::BeforeAnyNonAttack, "BeforeAnyNonAttack"},
    {TriggerType::BeforeAnySpell, "BeforeAnySpell"},
    {TriggerType::BeforeSpellAttack, "BeforeSpellAttack"},
    {TriggerType::AfterAnyAttack, "AfterAnyAttack"},
    {TriggerType::AfterDirectAttack, "AfterDirectAttack"},
    {TriggerType::AfterDirectAttackMax1CardInHand, "AfterDirectAttackMax1CardInHand"},
    {TriggerType::AfterAllyCreatureDestroyed, "AfterAllyCreatureDestroyed"},
    {TriggerType::AfterAllyCreatureDestroyedByBattle, "AfterAllyCreatureDestroyedByBattle"},
    {TriggerType::AfterLastCreatureDestroyed, "AfterLastCreatureDestroyed"},
    {TriggerType::AfterAnyRevive, "AfterAnyRevive"},
    {TriggerType::AfterEnemyRevive, "AfterEnemyRevive"},
}};

// A hero whose trigger is None never uses its skill.
constexpr std::array<Named<HeroSkillTrigger>, 5> ACTING_HERO_TRIGGERS{{
    {HeroSkillTrigger::BattleStart, "BattleStart"},
    {HeroSkillTrigger::TwoCreaturesLost, "TwoCreaturesLost"},
    {HeroSkillTrigger::FiveManaSpent, "FiveManaSpent"},
    {HeroSkillTrigger::DealtDirectDamage, "DealtDirectDamage"},
    {HeroSkillTrigger::CreatureRevived, "CreatureRevived"},
}};

// A trait of None is no trait.
constexpr std::array<Named<PassiveEffect>, 19> TRAITS{{
    {PassiveEffect::Flying, "Flying"},
    {PassiveEffect::Agile, "Agile"},
    {PassiveEffect::Fragile, "Fragile"},
    {PassiveEffect::SoftSkin, "SoftSkin"},
    {PassiveEffect::Bloodlust, "Bloodlust"},
    {PassiveEffect::Energizing, "Energizing"},
    {PassiveEffect::Spiritual, "Spiritual"},
    {PassiveEffect::Thorns, "Thorns"},
    {PassiveEffect::Vampirism, "Vampirism"},
    {PassiveEffect::Enrage, "Enrage"},
    {PassiveEffect::Frenzy, "Frenzy"},
    {PassiveEffect::Undead, "Undead"},
    {PassiveEffect::Uncontrollable, "Uncontrollable"},
    {PassiveEffect::Spellcaster, "Spellcaster"},
    {PassiveEffect::Adrenaline, "Adrenaline"},
    {PassiveEffect::Strategist, "Strategist"},
    {PassiveEffect::Regeneration, "Regeneration"},
    {PassiveEffect::Slayer, "Slayer"},
    {PassiveEffect::Cursed, "Cursed"},
}};

// Every choice acts, None included (it takes the first candidate).
constexpr std::array<Named<AiTargetChoice>, 7> AI_TARGET_CHOICES{{
    {AiTargetChoice::None, "None"},
    {AiTargetChoice::Random, "Random"},
    {AiTargetChoice::LowestHealth, "LowestHealth"},
    {AiTargetChoice::LowestHealthPercentage, "LowestHealthPercentage"},
    {AiTargetChoice::WithoutAllyInColumn, "WithoutAllyInColumn"},
    {AiTargetChoice::RandomSilenceTarget, "RandomSilenceTarget"},
    {AiTargetChoice::RandomAllyNotEnraged, "RandomAllyNotEnraged"},
}};

// What the definitions the library reaches use, gathered once.
struct Usage {
  std::set<std::string, std::less<>> effects;
  std::set<std::string, std::less<>> targets;
  std::set<TriggerType> triggers;
  std::set<HeroSkillTrigger> heroTriggers;
  std::set<PassiveEffect> traits;
  std::set<AiTargetChoice> aiChoices;
  std::set<const ActiveSkillSO*> skillsSeen;

  void Add(const ActiveSkillSO* skill) {
    if (skill == nullptr || !skillsSeen.insert(skill).second) {
      return;
    }
    aiChoices.insert(skill->aiTargetChoice());
    if (skill->targetDefinition() != nullptr) {
      targets.insert(skill->targetDefinition()->kind());
    }
    for (const auto& effect : skill->combatEffects()) {
      effects.insert(effect->name());
      // The eruption strikes by a target rule of its own.
      if (const auto* eruption = dynamic_cast<const MagmaEruption*>(effect.get());
          eruption != nullptr && eruption->targetDefinition() != nullptr) {
        targets.insert(eruption->targetDefinition()->kind());
      }
    }
  }
  // The library's other references (settings, items, cards) hold no skill of their own.
  template <class Other>
  void Add(const Other* /*reference*/) {}
};

Usage Gather(const ContentLibrary& library) {
  Usage usage;
  for (const CardSO* card : library.allCardSOs().ordered()) {
    usage.Add(card->activeSkill());
    usage.Add(card->creatureSkill1());
    usage.Add(card->creatureSkill2());
    if (card->passiveSkill() != nullptr) {
      usage.traits.insert(card->passiveSkill()->passiveEffect());
    }
    if (const auto* counter = dynamic_cast<const CounterCardSO*>(card)) {
      usage.triggers.insert(counter->triggerType());
    }
  }
  for (const HeroSO* hero : library.heroSOs().ordered()) {
    usage.Add(hero->heroSkill());
    usage.heroTriggers.insert(hero->heroSkillTrigger());
  }
  const auto& refs = library.references();
#define VESTREL_ADD_SKILL_REFERENCE(Type, name, kind) usage.Add(refs.name);
  VESTREL_LIBRARY_REFERENCES(VESTREL_ADD_SKILL_REFERENCE)
#undef VESTREL_ADD_SKILL_REFERENCE
  return usage;
}

// A skill of one of these kinds is given its targets by the counter routine; anywhere else the
// battle would ask the kind for candidates, which it has none of.
bool ServesCountersOnly(const TargetDefinition* target) {
  return target != nullptr &&
         (target->kind() == AttackedCreatures::KIND || target->kind() == TriggerSourceCreature::KIND);
}

// The counter routine knows the targets of the action that fired the counter only for the
// triggers asked before or after a creature skill or a spell, and the acting creature also for
// the revives; after a death there is neither. Triggers that never fire carry no rule.
bool KnowsTargetsOfTheAction(TriggerType trigger) {
  switch (trigger) {
    case TriggerType::BeforeAnyAttack:
    case TriggerType::BeforeAnyAttackExecution:
    case TriggerType::BeforeDirectAttack:
    case TriggerType::BeforeMeleeAttack:
    case TriggerType::BeforeRangedAttack:
    case TriggerType::BeforeEnragedAttack:
    case TriggerType::BeforeAnyCreatureSkill:
    case TriggerType::BeforeAnyNonAttack:
    case TriggerType::BeforeAnySpell:
    case TriggerType::BeforeSpellAttack:
    case TriggerType::AfterAnyAttack:
    case TriggerType::AfterDirectAttack:
    case TriggerType::AfterDirectAttackMax1CardInHand:
    case TriggerType::AfterAllyCreatureDestroyedByBattle:
      return true;
    default:
      return false;
  }
}

bool KnowsTheActingCreature(TriggerType trigger) {
  return KnowsTargetsOfTheAction(trigger) || trigger == TriggerType::AfterAnyRevive ||
         trigger == TriggerType::AfterEnemyRevive;
}

bool NeverFires(TriggerType trigger) {
  return std::none_of(FIRING_TRIGGERS.begin(), FIRING_TRIGGERS.end(),
                      [&](const Named<TriggerType>& named) { return named.value == trigger; });
}

void CheckCounterOnlyTargets(const ContentLibrary& library, ContentReport& report) {
  // user: who runs the skill; counter: the counter card when that is who.
  const auto check = [&](const ActiveSkillSO* skill, const std::string& user, const CounterCardSO* counter) {
    if (skill == nullptr) {
      return;
    }
    for (const auto& effect : skill->combatEffects()) {
      if (const auto* eruption = dynamic_cast<const MagmaEruption*>(effect.get());
          eruption != nullptr && ServesCountersOnly(eruption->targetDefinition())) {
        report.Add(ContentErrorKind::InvalidValue, skill->assetLabel(),
                   fmt::format("the eruption strikes by {}, which serves counters only",
                               eruption->targetDefinition()->kind()));
      }
    }
    const TargetDefinition* target = skill->targetDefinition();
    if (!ServesCountersOnly(target)) {
      return;
    }
    if (counter == nullptr) {
      report.Add(ContentErrorKind::InvalidValue, skill->assetLabel(),
                 fmt::format("target {} serves counters only, but {} uses the skill", target->kind(), user));
      return;
    }
    const TriggerType trigger = counter->triggerType();
    const bool known = target->kind() == AttackedCreatures::KIND ? KnowsTargetsOfTheAction(trigger)
                                                                  : KnowsTheActingCreature(trigger);
    if (!known && !NeverFires(trigger)) {
      report.Add(ContentErrorKind::InvalidValue, counter->assetLabel(),
                 fmt::format("its skill {} aims at {}, which trigger {} does not give", skill->objectName(),
                             target->kind(), static_cast<int>(trigger)));
    }
  };
  for (const CardSO* card : library.allCardSOs().ordered()) {
    const auto* counter = dynamic_cast<const CounterCardSO*>(card);
    check(card->activeSkill(), card->objectName(), counter);
    check(card->creatureSkill1(), card->objectName(), nullptr);
    check(card->creatureSkill2(), card->objectName(), nullptr);
  }
  for (const HeroSO* hero : library.heroSOs().ordered()) {
    check(hero->heroSkill(), hero->objectName(), nullptr);
  }
  // The library's skills that creatures run; thorns and the vampirism heal only show their
  // effect on targets the reflex names.
  const auto& refs = library.references();
  for (const ActiveSkillSO* skill :
       {refs.regenerationHeal, refs.revive, refs.meleeAttack, refs.rangedAttack, refs.doubleMeleeAttack,
        refs.doubleRangedAttack, refs.randomMeleeAttack, refs.randomRangedAttack, refs.randomDoubleMeleeAttack,
        refs.randomDoubleRangedAttack, refs.enrage, refs.defend, refs.mayhem}) {
    check(skill, std::string(LIBRARY_LABEL), nullptr);
  }
}

void ReportUnused(std::string_view what, std::string_view name, ContentReport& report) {
  report.Add(ContentErrorKind::MissingContent, std::string(LIBRARY_LABEL),
             fmt::format("no card, skill, hero or trait uses the {} {}", what, name));
}

template <class Enum, std::size_t N>
void ReportUnused(std::string_view what, const std::array<Named<Enum>, N>& values, const std::set<Enum>& used,
                  ContentReport& report) {
  for (const auto& [value, name] : values) {
    if (!used.contains(value)) {
      ReportUnused(what, name, report);
    }
  }
}

}  // namespace

ContentCheck::Result ContentCheck::Run(const std::filesystem::path& root, Coverage coverage) {
  Result result;
  engine::Resources resources(root);
  result.library = ContentLibrary::Load(resources, result.report);
  CheckLibrary(*result.library, result.report);
  if (coverage == Coverage::EveryKind) {
    CheckCoverage(*result.library, result.report);
  }
  CheckPictures(resources, result.report);
  CheckTextKeys(resources, result.report);
  result.counts = Count(*result.library);
  return result;
}

void ContentCheck::CheckLibrary(const ContentLibrary& library, ContentReport& report) {
  // The daily sale offers a rare and a legendary card of each kind.
  for (const CardType cardType : {CardType::Creature, CardType::Spell, CardType::Counter}) {
    for (const Rarity rarity : {Rarity::Rare, Rarity::Legendary}) {
      if (!HasPlayable(library, cardType, rarity)) {
        report.Add(ContentErrorKind::MissingContent, std::string(LIBRARY_LABEL),
                   fmt::format("the daily sale needs a playable {} {}, and there is none", Name(rarity), Name(cardType)));
      }
    }
  }
  // Card packs draw a playable card of their rarity; random decks draw each kind.
  for (const Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::Legendary}) {
    if (!HasPlayable(library, CardType::None, rarity)) {
      report.Add(ContentErrorKind::MissingContent, std::string(LIBRARY_LABEL),
                 fmt::format("card packs need a playable {} card, and there is none", Name(rarity)));
    }
  }
  if (library.heroSOs().empty()) {
    report.Add(ContentErrorKind::MissingContent, std::string(ContentLibrary::HEROES_FOLDER), "there is no hero");
  }

  for (const CreatureCardSO* creature : library.creatureCardSOs().ordered()) {
    CheckCreatureTables(*creature, report);
  }
  // A spell or counter levels with its skill; a player's card stops at the highest upgrade level.
  for (const CardSO* card : library.allPlayableCardSOs().ordered()) {
    const ActiveSkillSO* skill = card->activeSkill();
    if (card->cardType() != CardType::Creature && skill != nullptr &&
        skill->maxLevel() > GlobalSettingsSO::MAX_UPGRADEABLE_CARD_LEVEL) {
      report.Add(ContentErrorKind::InvalidValue, skill->assetLabel(),
                 fmt::format("_maxLevel {} of {}'s skill is above the highest level a player's card reaches ({})",
                             skill->maxLevel(), card->objectName(), GlobalSettingsSO::MAX_UPGRADEABLE_CARD_LEVEL));
    }
  }
  // Non-playable creatures (the ruins opponent's card) fight at opponent levels too.
  for (const CardSO* card : library.allCardSOs().ordered()) {
    if (!card->isPlayable()) {
      if (const auto* creature = dynamic_cast<const CreatureCardSO*>(card)) {
        CheckCreatureTables(*creature, report);
      }
    }
  }

  const auto& refs = library.references();
  using Usage = ItemSO::UsageFunction;
  CheckSpecialItem(refs.commonCard, Usage::GetCommonCard, "_commonCard", report);
  CheckSpecialItem(refs.rareCard, Usage::GetRareCard, "_rareCard", report);
  CheckSpecialItem(refs.legendaryCard, Usage::GetLegendaryCard, "_legendaryCard", report);
  CheckSpecialItem(refs.commonSoul, Usage::Exchange20ForCommonCard, "_commonSoul", report);
  CheckSpecialItem(refs.rareSoul, Usage::Exchange20ForRareCard, "_rareSoul", report);
  CheckSpecialItem(refs.legendarySoul, Usage::Exchange20ForLegendaryCard, "_legendarySoul", report);
  CheckSpecialItem(refs.torch, Usage::MictlanTorch, "_torch", report);

  if (refs.globalSettings != nullptr) {
    CheckStartingDeck(*refs.globalSettings, library, report);
  }
  CheckCounterOnlyTargets(library, report);
}

void ContentCheck::CheckCoverage(const ContentLibrary& library, ContentReport& report) {
  const Usage usage = Gather(library);
  for (const std::string_view tag : CombatEffectKinds::Tags()) {
    if (!usage.effects.contains(tag)) {
      ReportUnused("combat effect kind", tag, report);
    }
  }
  for (const std::string_view tag : TargetDefinitionKinds::Tags()) {
    if (!usage.targets.contains(tag)) {
      ReportUnused("target kind", tag, report);
    }
  }
  ReportUnused("counter trigger", FIRING_TRIGGERS, usage.triggers, report);
  ReportUnused("hero skill trigger", ACTING_HERO_TRIGGERS, usage.heroTriggers, report);
  ReportUnused("passive effect", TRAITS, usage.traits, report);
  ReportUnused("computer target choice", AI_TARGET_CHOICES, usage.aiChoices, report);
  CheckTaskKinds(library, report);
}

void ContentCheck::CheckTaskKinds(const ContentLibrary& library, ContentReport& report) {
  // A counter no task follows is a goal the player is never offered.
  for (const std::string_view kind : TaskSO::KindNames()) {
    const auto& tasks = library.taskSOs().ordered();
    if (std::none_of(tasks.begin(), tasks.end(), [&](const TaskSO* task) { return task->kind() == kind; })) {
      report.Add(ContentErrorKind::MissingContent, std::string(ContentLibrary::TASKS_FOLDER),
                 fmt::format("no task uses the task kind {}", kind));
    }
  }
}

namespace {

bool Inside(const std::filesystem::path& root, const std::filesystem::path& path) {
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty() && std::next(r) == root.end()) return true;  // a root written with a trailing slash
    if (p == path.end() || *r != *p) return false;
  }
  return true;
}

// Whether a path read from a content file names something outside the asset root: absolute, up
// past the root with "..", or through a link that leads out (the path as written, or the file of
// its stem that a path without extension finds).
bool LeavesRoot(const std::filesystem::path& root, std::string_view path) {
  namespace fs = std::filesystem;
  const fs::path normalRoot = root.lexically_normal();
  const fs::path wanted = (normalRoot / fs::path(std::string(path))).lexically_normal();
  if (!Inside(normalRoot, wanted)) return true;
  std::error_code ec;
  const fs::path realRoot = fs::weakly_canonical(normalRoot, ec);
  if (ec) return false;
  const auto leads = [&realRoot](const fs::path& found) {
    std::error_code real;
    const fs::path target = fs::weakly_canonical(found, real);
    return !real && !Inside(realRoot, target);
  };
  if (fs::symlink_status(wanted, ec).type() != fs::file_type::not_found && !ec) return leads(wanted);
  const fs::path folder = wanted.parent_path();
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->path().stem() == wanted.filename() && leads(it->path())) return true;
  }
  return false;
}

}  // namespace

void ContentCheck::CheckPictures(const engine::Resources& resources, ContentReport& report) {
  // The paths the load read; a copy, as the warnings go into the same report.
  const std::vector<PicturePath> pictures = report.pictures();
  for (const auto& picture : pictures) {
    if (LeavesRoot(resources.Root(), picture.path)) {
      // Not a missing file: the content names a file that is not the game's, which it must never read.
      report.Add(ContentErrorKind::InvalidValue, picture.asset,
                 fmt::format("\"{}\": the path {} leaves the asset root", picture.field, picture.path));
      continue;
    }
    if (!resources.Exists(picture.path)) {
      report.Add(ContentErrorKind::MissingPicture, picture.asset,
                 fmt::format("\"{}\": no file at {}", picture.field, picture.path));
    }
  }
}

void ContentCheck::CheckTextKeys(const engine::Resources& resources, ContentReport& report) {
  if (!resources.Exists(CSVLoader::csvFilePath)) {
    return;
  }
  CSVLoader table;
  if (!table.LoadCSV(resources)) {
    report.Add(ContentErrorKind::UnreadableFile, std::string(CSVLoader::csvFilePath), "the localisation table cannot be read");
    return;
  }
  // A key the table has is a line of it, so the English column holds every key.
  const CSVLoader::Dictionary texts = table.GetDictionaryValues(LANGUAGE_CODES.front());
  const std::vector<TextKeyUse> uses = report.textKeys();
  std::set<std::pair<std::string, std::string>> reported;
  for (const auto& use : uses) {
    if (texts.contains(use.key) || !reported.emplace(use.asset, use.key).second) {
      continue;
    }
    report.Add(ContentErrorKind::MissingContent, use.asset,
               fmt::format("\"{}\": the text key \"{}\" is not in the localisation table", use.field, use.key));
  }
}

std::vector<std::pair<std::string, std::size_t>> ContentCheck::Count(const ContentLibrary& library) {
  return {
      {"playable creatures", library.creatureCardSOs().size()},
      {"playable spells", library.spellCardSOs().size()},
      {"playable counters", library.counterCardSOs().size()},
      {"playable cards", library.allPlayableCardSOs().size()},
      {"cards in all", library.allCardSOs().size()},
      {"items", library.itemSOs().size()},
      {"heroes", library.heroSOs().size()},
      {"tasks", library.taskSOs().size()},
      {"active skills", library.activeSkillSOs().size()},
      {"passive skills", library.passiveSkillSOs().size()},
      {"opponents", library.enemyConfigSOs().size()},
      {"card backs", library.cardBacksideSOs().size()},
      {"settings assets", library.settingsAssets().size()},
  };
}

}  // namespace vestrel
