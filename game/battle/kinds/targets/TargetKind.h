#pragma once

#include <string>

#include "game/battle/kinds/targets/TargetDefinition.h"

namespace vestrel {

// What every target kind shares: its tag is its class's KIND. A kind is written as
//
//   class EnemyAvatar : public TargetKind<EnemyAvatar> {
//   public:
//     static constexpr std::string_view KIND = "EnemyAvatar";   // its content tag
//     std::vector<EffectTarget> GetPossibleTargets(...) const override;
//   };
//
// A kind that shares a rule with others names the class holding it as Base.
template <class Kind, class Base = TargetDefinition>
class TargetKind : public Base {
protected:
  TargetKind() : Base(std::string(Kind::KIND)) {}
};

}  // namespace vestrel
