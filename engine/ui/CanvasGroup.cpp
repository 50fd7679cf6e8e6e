/*
 * Works out the alpha, interactable and raycast state that groups give an object. StateOf recurses
 * to the topmost ancestor and then combines downwards, so alphas of 0.5 on a parent and 0.5 on its
 * child give 0.25, while one false flag switches off everything below it.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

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
  // One ignoring group is enough to drop the inherited state, but the object's other enabled
  // groups still count.
  if (ignoreParents) return own;
  return State{own.alpha * inherited.alpha, own.interactable && inherited.interactable,
               own.blocksRaycasts && inherited.blocksRaycasts};
}

CanvasGroup::State CanvasGroup::StateOf(const GameObject& object) {
  // Top down, without a list: controls ask for this every frame.
  const GameObject* parent = object.parent();
  return Combine(object, parent != nullptr ? StateOf(*parent) : State{});
}

}  // namespace engine
