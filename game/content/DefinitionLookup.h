#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "game/content/ContentReport.h"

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
  template <class T, class FindOne>
  static const T* Resolve(const std::string& name, FindOne&& find, std::string_view field, const std::string& asset,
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

  // The loaded definition of that kind and name; none for a name nothing has.
  template <class T>
  const T* Find(const std::string& objectName) const {
    if constexpr (std::is_same_v<T, CardSO>) return FindCard(objectName);
    else if constexpr (std::is_same_v<T, ActiveSkillSO>) return FindActiveSkill(objectName);
    else if constexpr (std::is_same_v<T, PassiveSkillSO>) return FindPassiveSkill(objectName);
    else if constexpr (std::is_same_v<T, HeroSO>) return FindHero(objectName);
    else if constexpr (std::is_same_v<T, ItemSO>) return FindItem(objectName);
    else if constexpr (std::is_same_v<T, TaskSO>) return FindTask(objectName);
    else if constexpr (std::is_same_v<T, EnemyConfigSO>) return FindEnemyConfig(objectName);
    else if constexpr (std::is_same_v<T, CardBacksideSO>) return FindCardBackside(objectName);
    else static_assert(!sizeof(T), "no lookup for this kind of definition");
  }

  // Resolve over this lookup's definitions of kind T.
  template <class T>
  const T* Resolve(const std::string& name, std::string_view field, const std::string& asset, ContentReport& report,
                   bool required = false) const {
    return Resolve<T>(name, [this](const std::string& n) { return Find<T>(n); }, field, asset, report, required);
  }

  // Each name of a list, reported as "field[i]". A dangling or empty entry is left out, or kept
  // in its place as none when keepPlace (lists that saved records index into).
  template <class T>
  std::vector<const T*> ResolveList(const std::vector<std::string>& names, std::string_view field,
                                    const std::string& asset, ContentReport& report, bool keepPlace) const {
    std::vector<const T*> resolved;
    resolved.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
      const T* found = Resolve<T>(names[i], fmt::format("{}[{}]", field, i), asset, report);
      if (found != nullptr || keepPlace) {
        resolved.push_back(found);
      }
    }
    return resolved;
  }
};

}  // namespace vestrel
