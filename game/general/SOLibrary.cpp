/*
 * Holds the process's single content library and answers lookups by name, type, group or list
 * position. The first component to awake loads the content, installs it as the live content, lets
 * the record steps bring the saved state in line, and only then marks the library initialized. All
 * of this state sits in function-local statics, so the static lookups work without a component.
 * Lookups that read the content directly give null or an empty list while none is loaded; the
 * named references come from LiveContent instead.
 */
#include "game/general/SOLibrary.h"

#include <spdlog/spdlog.h>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/cards/ActiveSkillSO.h"
#include "game/cards/CardSO.h"
#include "game/cards/CounterCardSO.h"
#include "game/cards/CreatureCardSO.h"
#include "game/cards/HeroSO.h"
#include "game/cards/SpellCardSO.h"
#include "game/content/ContentReport.h"
#include "game/content/LiveContent.h"
#include "game/general/LibraryRecordSteps.h"
#include "game/items/ItemSO.h"
#include "game/tasks/TaskSO.h"

namespace vestrel {

namespace {

// Process-wide: the library outlives the scene that first created it.
std::unique_ptr<ContentLibrary>& Content() {
  // Built on the first call, so it does not depend on the initialization order of other source
  // files.
  static std::unique_ptr<ContentLibrary> content;
  return content;
}

// Points to the component, not the content: it can be null while lookups still answer.
SOLibrary*& Instance() {
  static SOLibrary* instance = nullptr;
  return instance;
}

// True only after an install has run to its end; content may be present while this is false.
bool& Initialized() {
  static bool initialized = false;
  return initialized;
}

// Borrowed, never deleted here: whoever registers the steps must keep them alive or register null
// before they go.
LibraryRecordSteps*& RecordSteps() {
  static LibraryRecordSteps* steps = nullptr;
  return steps;
}

// Where the hero of that object name stands in the list; none for no hero or one not listed.
std::optional<std::size_t> IndexOfHero(const std::vector<const HeroSO*>& heroes, const HeroSO* hero) {
  // The null test sits in the loop condition, so no hero skips the loop. Heroes match by object
  // name, not by address.
  for (std::size_t i = 0; hero != nullptr && i < heroes.size(); ++i) {
    if (heroes[i]->objectName() == hero->objectName()) {
      return i;
    }
  }
  return std::nullopt;
}

// A vector of derived pointers does not convert to a vector of base pointers, so this builds a new
// one and converts each element, keeping the order.
template <class T>
std::vector<const CardSO*> AsCards(const NameIndex<T>& index) {
  return {index.ordered().begin(), index.ordered().end()};
}

// One of the live content's lists in library order, without a copy; empty while nothing is loaded.
template <class T>
const std::vector<const T*>& Ordered(const NameIndex<T>& (ContentLibrary::*index)() const) {
  // Static because the function returns a reference, which a local empty list would not outlive.
  static const std::vector<const T*> none;
  return Content() != nullptr ? (Content().get()->*index)().ordered() : none;
}

// Callers must expect null: an empty pool has no valid index, so it is caught before the random
// source is asked for one.
template <class T>
const T* Draw(const std::vector<const T*>& pool, RandomSource& random, std::string_view what) {
  if (pool.empty()) {
    spdlog::error("SOLibrary: no {} to draw from", what);
    return nullptr;
  }
  return pool[static_cast<std::size_t>(random.Next(static_cast<int>(pool.size())))];
}

}  // namespace

SOLibrary* SOLibrary::instance() { return Instance(); }

void SOLibrary::Awake() {
  // The test is on the content, not the component. Once the first component is destroyed, a later
  // one does not take its place, and instance() stays null while the content remains.
  if (Content() != nullptr) {
    return;  // a later component: its scene's references are ignored
  }
  // Set before loading, so code called during the load already finds the component.
  Instance() = this;
  Initialize(engine().resources());
}

void SOLibrary::OnDestroy() {
  // The content outlives the component's scene; only the pointer to the component goes.
  if (Instance() == this) {
    Instance() = nullptr;
  }
}

// The result says whether start-up completed; a repeat call gives the earlier outcome and leaves
// the collect report untouched. Issues are logged whether or not a report is passed.
bool SOLibrary::Initialize(const engine::Resources& resources, ContentReport* collect) {
  if (Content() != nullptr) {
    // Later libraries change nothing: the first one's content stays for the whole run.
    return Initialized();
  }
  ContentReport own;
  ContentReport& report = collect != nullptr ? *collect : own;
  auto content = ContentLibrary::Load(resources, report);
  for (const auto& issue : report.issues()) {
    if (issue.isWarning()) {
      spdlog::warn("SOLibrary: {}", issue.ToString());
    } else {
      spdlog::error("SOLibrary: {}", issue.ToString());
    }
  }
  // Must run before refs() is read below, since installing is what publishes the references. The
  // local pointer is null after the move.
  const bool complete = Install(std::move(content));
  // The run goes on with what could be read, but the log says plainly what is missing.
  const auto& r = refs();
  // Takes a void pointer so that references of different types fit one check; kinds other than
  // Settings pass silently.
  const auto settings = [](const void* reference, std::string_view key, std::string_view kind) {
    if (reference == nullptr && kind == "Settings") {
      spdlog::error("SOLibrary: start-up without the settings asset {}; its values are the code defaults", key);
    }
  };
// Expands to one check per entry of the reference list. An entry called x is read as r.x and
// logged as _x.
#define VESTREL_CHECK_REFERENCE(Type, name, kind) settings(r.name, "_" #name, #kind);
  VESTREL_LIBRARY_REFERENCES(VESTREL_CHECK_REFERENCE)
#undef VESTREL_CHECK_REFERENCE
  if (report.HasErrors()) {
    spdlog::error("SOLibrary: the content loaded with {} error(s)", report.errors().size());
  }
  // Errors in the report do not make this false; it repeats what Install returned.
  return complete;
}

// Replaces whatever content is present, unlike Initialize, which keeps the first.
bool SOLibrary::Install(std::unique_ptr<ContentLibrary> content) {
  // Read before the move, which leaves the parameter null.
  const bool complete = content->complete();
  Content() = std::move(content);
  // Cleared first, so isInitialized() is false while the record steps run and stays false if the
  // content is incomplete.
  Initialized() = false;
  // Records find their definitions through the live content, so it is installed before they load.
  LiveContent::Install(*Content(), Content()->references(), Content()->allPlayableCardSOs().ordered());
  if (!complete) {
    spdlog::error("SOLibrary: the content has object names taken twice; start-up does not complete");
    // The incomplete content stays installed: lookups answer from it, but the record steps are not
    // run.
    return false;
  }
  // The saved state follows the content before anyone counts on the library.
  if (RecordSteps() != nullptr) {
    RecordSteps()->OnContentLoaded();
  }
  Initialized() = true;
  return true;
}

// Register the steps before the content is installed: setting them later does not make up for the
// missed OnContentLoaded call.
void SOLibrary::SetRecordSteps(LibraryRecordSteps* steps) { RecordSteps() = steps; }

LibraryRecordSteps* SOLibrary::recordSteps() { return RecordSteps(); }

void SOLibrary::ReloadProgressData() {
  if (RecordSteps() == nullptr || Content() == nullptr) {
    spdlog::warn("SOLibrary: no card progress to reload (no content or no saved records)");
    return;
  }
  RecordSteps()->ReloadProgressData();
}

bool SOLibrary::isInitialized() { return Initialized(); }

void SOLibrary::Reset() {
  Instance() = nullptr;
  // LiveContent was given references into the content, so it lets go before the content is
  // destroyed. The registered record steps stay, and a later Initialize loads afresh.
  LiveContent::Reset();
  Content().reset();
  Initialized() = false;
}

const ContentLibrary* SOLibrary::content() { return Content().get(); }

const ContentLibrary::References& SOLibrary::refs() { return LiveContent::references(); }

// Returns a copy of the pointer list, so a caller may sort or filter it without touching the
// library's order.
std::vector<const CardSO*> SOLibrary::GetAllPlayableCardSOs() { return Ordered(&ContentLibrary::allPlayableCardSOs); }

std::vector<const CardSO*> SOLibrary::GetAllCardSOs(CardType cardType) {
  if (Content() == nullptr) {
    return {};
  }
  switch (cardType) {
    case CardType::Creature: return AsCards(Content()->creatureCardSOs());
    case CardType::Spell: return AsCards(Content()->spellCardSOs());
    case CardType::Counter: return AsCards(Content()->counterCardSOs());
    // None, like a value outside the enum, ends in the empty list below.
    case CardType::None: break;
  }
  return {};
}

std::vector<const ItemSO*> SOLibrary::GetAllItemSOs() { return Ordered(&ContentLibrary::itemSOs); }

std::vector<const HeroSO*> SOLibrary::GetAllHeroSOs() { return Ordered(&ContentLibrary::heroSOs); }

const CardSO* SOLibrary::GetCardSO(std::string_view objectName) {
  return Content() != nullptr ? Content()->allCardSOs().Find(objectName) : nullptr;
}

// Decided by object name, so the card need not be the library's own object.
bool SOLibrary::IsPlayable(const CardSO* cardSO) {
  return cardSO != nullptr && Content() != nullptr && Content()->allPlayableCardSOs().Contains(cardSO->objectName());
}

const ItemSO* SOLibrary::GetItemSO(std::string_view objectName) {
  return Content() != nullptr ? Content()->itemSOs().Find(objectName) : nullptr;
}

const HeroSO* SOLibrary::GetHeroSO(std::string_view objectName) {
  return Content() != nullptr ? Content()->heroSOs().Find(objectName) : nullptr;
}

const TaskSO* SOLibrary::GetTaskSO(std::string_view objectName) {
  return Content() != nullptr ? Content()->taskSOs().Find(objectName) : nullptr;
}

const CardSO* SOLibrary::GetRandomCreature(RandomSource& random) {
  return Draw(Ordered(&ContentLibrary::creatureCardSOs), random, "playable creature");
}

const CardSO* SOLibrary::GetRandomSpell(RandomSource& random) {
  return Draw(Ordered(&ContentLibrary::spellCardSOs), random, "playable spell");
}

const CardSO* SOLibrary::GetRandomCounter(RandomSource& random) {
  return Draw(Ordered(&ContentLibrary::counterCardSOs), random, "playable counter");
}

const HeroSO* SOLibrary::GetRandomHero(RandomSource& random) {
  return Draw(Ordered(&ContentLibrary::heroSOs), random, "hero");
}

std::vector<const TaskSO*> SOLibrary::GetTasks(TaskGroup taskGroup) {
  std::vector<const TaskSO*> tasks;
  if (Content() == nullptr) {
    return tasks;
  }
  for (const TaskSO* task : Content()->taskSOs().ordered()) {
    if (task->taskGroup() == taskGroup) {
      tasks.push_back(task);
    }
  }
  return tasks;
}

// Swaps the four plain attacks for their random-target references, compared by address; other
// skills come back unchanged. The result is null if the matching random reference is missing.
const ActiveSkillSO* SOLibrary::GetSkillReplacedByUncontrollable(const ActiveSkillSO* activeSkill) {
  const auto& r = refs();
  // Comes before the comparisons, because a null skill would otherwise equal a missing reference
  // and be replaced.
  if (activeSkill == nullptr) {
    return nullptr;
  }
  if (activeSkill == r.meleeAttack) return r.randomMeleeAttack;
  if (activeSkill == r.doubleMeleeAttack) return r.randomDoubleMeleeAttack;
  if (activeSkill == r.rangedAttack) return r.randomRangedAttack;
  if (activeSkill == r.doubleRangedAttack) return r.randomDoubleRangedAttack;
  return activeSkill;
}

// Any style other than Melee gets the ranged attack.
const ActiveSkillSO* SOLibrary::GetFrenzyAttack(CombatStyle combatStyle) {
  return combatStyle == CombatStyle::Melee ? refs().randomMeleeAttack : refs().randomRangedAttack;
}

// Steps through the cards of one type and rarity in library order. With candidates A, B, C, a
// previous B gives C and a previous C wraps to A; an empty or unlisted name also gives A. A lone
// candidate is returned again each time.
const CardSO* SOLibrary::GetNextCardSO(std::string_view previousCardSOName, Rarity rarity, CardType cardType) {
  std::vector<const CardSO*> candidates;
  for (const CardSO* card : GetAllCardSOs(cardType)) {
    if (card->rarity() == rarity) {
      candidates.push_back(card);
    }
  }
  if (candidates.empty()) {
    spdlog::error("SOLibrary: no playable card of that kind and rarity for the sale");
    return nullptr;
  }
  if (!previousCardSOName.empty()) {
    std::size_t i = 0;
    while (i < candidates.size() && candidates[i]->objectName() != previousCardSOName) {
      ++i;
    }
    // Covers two cases at once: the last candidate has no successor, and a name not found leaves i
    // at the size. Both fall through to the first card.
    if (i + 1 < candidates.size()) {
      return candidates[i + 1];
    }
  }
  return candidates.front();
}

const HeroSO* SOLibrary::GetNextHeroSO(const HeroSO* currentHero) {
  const auto& heroes = Ordered(&ContentLibrary::heroSOs);
  if (heroes.empty()) {
    return nullptr;
  }
  const auto i = IndexOfHero(heroes, currentHero);
  // The optional is tested for presence, so index 0 counts as found. The last hero, a null one and
  // an unlisted one all lead to the first.
  return i && *i + 1 < heroes.size() ? heroes[*i + 1] : heroes.front();
}

const HeroSO* SOLibrary::GetPreviousHeroSO(const HeroSO* currentHero) {
  const auto& heroes = Ordered(&ContentLibrary::heroSOs);
  if (heroes.empty()) {
    return nullptr;
  }
  const auto i = IndexOfHero(heroes, currentHero);
  // Index 0 has nothing before it and wraps to the last hero, as does a null or unlisted hero. The
  // size check above keeps back() off an empty list.
  return i && *i > 0 ? heroes[*i - 1] : heroes.back();
}

// Defines one static getter per entry of the reference list, so a new entry gets its body here
// without further code. Each reads the live references at call time and may return null.
#define VESTREL_REFERENCE_ACCESSOR(Type, name, kind) \
  const Type* SOLibrary::name() { return refs().name; }
VESTREL_LIBRARY_REFERENCES(VESTREL_REFERENCE_ACCESSOR)
#undef VESTREL_REFERENCE_ACCESSOR

}  // namespace vestrel
