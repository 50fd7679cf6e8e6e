#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::State CanvasGroup::Combine(const GameObject& object, const State& inherited) {
  State own;
  bool ignoreParents = false;
  for (const auto& c : object.components()) {
    const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
    if (group == nullptr || !group->enabled() || group->IsDestroyed()) continue;
    own.alpha *= group->_alpha;
    own.interactable = own.interactable && group->_interactable;
    own.blocksRaycasts = own.blocksRaycasts && group->_blocksRaycasts;
    ignoreParents = ignoreParents || group->_ignoreParentGroups;
  }
  if (ignoreParents) return own;
  return State{own.alpha * inherited.alpha, own.interactable && inherited.interactable,
               own.blocksRaycasts && inherited.blocksRaycasts};
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject& object) {
  std::vector<const GameObject*> chain;
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) chain.push_back(o);
  State state;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = Combine(**it, state);
  return state;
}

}  // namespace engine
