#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "game/battle/kinds/effects/CombatEffect.h"
#include "game/content/ContentReport.h"
#include "game/content/DefinitionLookup.h"
#include "game/content/DefinitionReader.h"
#include "game/content/FieldEntry.h"
#include "game/content/FieldListFwd.h"

namespace vestrel {

// The loading half every combat effect kind shares, driven by the kind's one field list.
//
// A kind is written as
//
//   class RestoreEnergy : public CombatEffectKind<RestoreEnergy> {
//   public:
//     static constexpr std::string_view KIND = "RestoreEnergy";   // its content tag
//     static constexpr auto Fields() { return std::tuple{MakeField("_amount", &RestoreEnergy::_amount)}; }
//     int amount() const { return _amount; }
//     int GetMainEffectAmount(const Source* source) const override;
//   private:
//     int _amount = 0;                                            // the code default
//   };
//
// A kind without fields declares no Fields(); a kind that extends another (Base) reads the
// other's fields too, by starting its list with Base::Fields(). Fields of type LevelAmounts are
// per-level tables; a nested std::unique_ptr<TargetDefinition> and an AssetReference are required.
template <class Kind, class Base = CombatEffect>
class CombatEffectKind : public Base {
public:
  void Read(DefinitionReader& reader) override {
    if constexpr (HasFieldList<Kind>) {
      FieldList::Read(reader, Self());
      ForEachField([&](const auto& field) {
        using T = typename std::decay_t<decltype(field)>::ValueType;
        if constexpr (field_traits::IsKindPointer<T>) {
          // A rule the effect runs with cannot be left out.
          if (!reader.Has(field.key)) {
            reader.Require(field.key);
          }
        }
      });
    }
  }

  void ResolveReferences(const DefinitionLookup& lookup, ContentReport& report, const std::string& asset) override {
    if constexpr (HasFieldList<Kind>) {
      // Unlike a definition's optional links, every asset an effect names is needed to run it:
      // an empty name is reported too.
      ForEachField([&](const auto& field) {
        using T = typename std::decay_t<decltype(field)>::ValueType;
        if constexpr (field_traits::IsReference<T>) {
          using Target = std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<const T&>().get())>>;
          auto& reference = Self().*(field.member);
          reference.Set(lookup.template Resolve<Target>(reference.name(), field.key, asset, report, true));
        }
      });
    }
  }

  void Validate(ContentReport& report, const std::string& asset, int maxLevel) const override {
    if constexpr (HasFieldList<Kind>) {
      FieldList::Validate(Self(), report, asset);
    }
    for (const auto& [key, amounts] : LevelAmountsFields()) {
      if (amounts->size() < static_cast<std::size_t>(std::max(maxLevel, 0))) {
        report.Add(ContentErrorKind::TableTooShort, asset,
                   fmt::format("{}: \"{}\" has {} entries, the skill reaches level {}", this->name(), key,
                               amounts->size(), maxLevel));
      }
    }
  }

  std::vector<CombatEffect::LevelAmountsField> LevelAmountsFields() const override {
    std::vector<CombatEffect::LevelAmountsField> tables;
    if constexpr (HasFieldList<Kind>) {
      ForEachField([&](const auto& field) {
        using T = typename std::decay_t<decltype(field)>::ValueType;
        if constexpr (std::is_same_v<T, LevelAmounts>) {
          tables.push_back({field.key, &(Self().*(field.member))});
        }
      });
    }
    return tables;
  }

protected:
  CombatEffectKind() : Base(std::string(Kind::KIND)) {}
  // For a kind that another kind extends: the extending kind's tag.
  explicit CombatEffectKind(std::string name) : Base(std::move(name)) {}

private:
  Kind& Self() { return static_cast<Kind&>(*this); }
  const Kind& Self() const { return static_cast<const Kind&>(*this); }

  template <class Visit>
  static void ForEachField(Visit&& visit) {
    static constexpr auto fields = Kind::Fields();
    std::apply([&](const auto&... field) { (visit(field), ...); }, fields);
  }
};

}  // namespace vestrel
