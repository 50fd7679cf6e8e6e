#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "game/general/ContentReport.h"

namespace vestrel {

class ActiveSkillSO;
class CardBacksideSO;
class CardSO;
class EnemyConfigSO;
class HeroSO;
class ItemSO;
class PassiveSkillSO;
class TaskSO;

// Finds loaded definitions by object name while references are resolved; the asset library
// implements it over everything it loaded. Each answer is none for a name nothing has.
class DefinitionLookup {
public:
  virtual ~DefinitionLookup() = default;

  virtual const CardSO* FindCard(const std::string& objectName) const = 0;
  virtual const ActiveSkillSO* FindActiveSkill(const std::string& objectName) const = 0;
  virtual const PassiveSkillSO* FindPassiveSkill(const std::string& objectName) const = 0;
  virtual const HeroSO* FindHero(const std::string& objectName) const = 0;
  virtual const ItemSO* FindItem(const std::string& objectName) const = 0;
  virtual const TaskSO* FindTask(const std::string& objectName) const = 0;
  virtual const EnemyConfigSO* FindEnemyConfig(const std::string& objectName) const = 0;
  virtual const CardBacksideSO* FindCardBackside(const std::string& objectName) const = 0;

  // Resolves one name with find; an empty name gives none (reported when required), a name
  // nothing has gives none and is reported as a dangling reference.
  template <class T, class Find>
  static const T* Resolve(const std::string& name, Find&& find, std::string_view field, const std::string& asset,
                          ContentReport& report, bool required = false) {
    if (name.empty()) {
      if (required) {
        report.Add(ContentErrorKind::MissingContent, asset, fmt::format("field \"{}\" names no asset", field));
      }
      return nullptr;
    }
    const T* found = find(name);
    if (found == nullptr) {
      report.Add(ContentErrorKind::DanglingReference, asset,
                 fmt::format("field \"{}\" names \"{}\", which does not exist", field, name));
    }
    return found;
  }
};

}  // namespace vestrel
