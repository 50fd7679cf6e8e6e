#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades, locks or lets clicks through a whole subtree at once. Groups multiply down the tree
// unless one ignores its parents.
class CanvasGroup : public Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasGroup>(*this); }
  // The combined effect of every enabled group on an object and its ancestors.
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };

  float alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

  static State StateOf(const GameObject& object);
  // Combines this object's own enabled groups into a state inherited from above; sets stop when a
  // group ignores its parents (the inherited part is then dropped).
  static State Combine(const GameObject& object, const State& inherited);

private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
