#pragma once

namespace vestrel {

// The board rules of the target kinds the battle core acts on: which creatures or portraits a
// skill may reach and whether one is to be chosen. Kinds not installed here keep the base rule
// (no target, logged once) until the skills add theirs.
class TargetRules {
public:
  // Once per process (the battle's set-up calls it); installing again changes nothing.
  static void Install();
};

}  // namespace vestrel
