#pragma once

namespace vestrel {

// Gives every shipped effect and target kind its battle behaviour. The battle's set-up calls it
// before any skill runs; installing again replaces the behaviours with the same ones.
class SkillBehaviours {
public:
  static void Install();
};

}  // namespace vestrel
