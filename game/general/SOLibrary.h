#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/cards/CardType.h"
#include "game/cards/CombatStyle.h"
#include "game/cards/Rarity.h"
#include "game/general/ContentLibrary.h"
#include "game/tasks/TaskGroup.h"
#include "game/utilities/RandomSource.h"

namespace engine {
class Resources;
}

namespace vestrel {

class ContentReport;
class LibraryRecordSteps;

// The one place that owns the game's content at run time. The first library component of the run
// (or the first Initialize) loads every definition (ContentLibrary) from the engine's resources and
// keeps it for the whole process; every later one is ignored. Everything else reaches definitions
// through the static operations below: a name that nothing has gives none, and so does every
// operation while nothing is loaded. The component itself holds no state of its own: its
// references (settings assets, special items, cards, skills) are data in the content tree.
class SOLibrary : public engine::Component {
public:
  // The live component: the one whose creation loaded the content; none before and without one.
  static SOLibrary* instance();

  // Loads the content under the resources' root, once per process: true when the library is
  // initialised afterwards. Content with a name taken twice is reported and leaves the library
  // uninitialised (its lookups still answer from what was read).
  // The content's problems are logged, and also collected in report when one is given.
  static bool Initialize(const engine::Resources& resources, ContentReport* report = nullptr);
  static bool isInitialized();

  // Drops whatever is loaded (tests and tools then initialise again from another tree).
  static void Reset();

  // The saved records' start-up steps (not owned; none removes them). Installed before the library
  // starts; every complete load runs them, also the loads of tests.
  static void SetRecordSteps(LibraryRecordSteps* steps);
  static LibraryRecordSteps* recordSteps();
  // The card progress rebuilt over every playable card; after a cloud copy replaced the save and
  // after an account reset. Nothing happens without record steps or content.
  static void ReloadProgressData();

  // The live content, or none before the first initialisation.
  static const ContentLibrary* content();

  static std::vector<const CardSO*> GetAllPlayableCardSOs();
  // The playable cards of that kind in library order; empty for None.
  static std::vector<const CardSO*> GetAllCardSOs(CardType cardType);
  static std::vector<const ItemSO*> GetAllItemSOs();
  static std::vector<const HeroSO*> GetAllHeroSOs();

  // Any loaded card of that name, playable or not.
  static const CardSO* GetCardSO(std::string_view objectName);
  static bool IsPlayable(const CardSO* cardSO);
  static const ItemSO* GetItemSO(std::string_view objectName);
  static const HeroSO* GetHeroSO(std::string_view objectName);
  static const TaskSO* GetTaskSO(std::string_view objectName);

  // Each playable card of the kind (each hero) equally likely; none when there is none to draw.
  static const CardSO* GetRandomCreature(RandomSource& random = RandomSource::Shared());
  static const CardSO* GetRandomSpell(RandomSource& random = RandomSource::Shared());
  static const CardSO* GetRandomCounter(RandomSource& random = RandomSource::Shared());
  static const HeroSO* GetRandomHero(RandomSource& random = RandomSource::Shared());

  static std::vector<const TaskSO*> GetTasks(TaskGroup taskGroup);

  // The attack an uncontrollable creature uses instead of its own; any other skill unchanged.
  static const ActiveSkillSO* GetSkillReplacedByUncontrollable(const ActiveSkillSO* activeSkill);
  static const ActiveSkillSO* GetFrenzyAttack(CombatStyle combatStyle);

  // The daily sale's card after previousCardSOName among the playable cards of that kind and
  // rarity, starting again at the first after the last (and for an empty or unknown name).
  static const CardSO* GetNextCardSO(std::string_view previousCardSOName, Rarity rarity, CardType cardType);

  // Hero browsing, wrapping around at both ends; the first (last) hero for an unknown one.
  static const HeroSO* GetNextHeroSO(const HeroSO* currentHero);
  static const HeroSO* GetPreviousHeroSO(const HeroSO* currentHero);

  // The library's references, one accessor each (globalSettings(), gold(), mayhem(), ...).
#define VESTREL_REFERENCE_ACCESSOR(Type, name, kind) static const Type* name();
  VESTREL_LIBRARY_REFERENCES(VESTREL_REFERENCE_ACCESSOR)
#undef VESTREL_REFERENCE_ACCESSOR

protected:
  void Awake() override;
  void OnDestroy() override;

private:
  static bool Install(std::unique_ptr<ContentLibrary> content);
  static const ContentLibrary::References& refs();
};

}  // namespace vestrel
