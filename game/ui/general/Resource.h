#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class ItemSO;
class ResourceGainedAnimation;

// The counter of one inventory item; a rise shows a floating gain (the first count and a rise
// from 0 do not).
class Resource : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Resource>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  // gainedAnimation: a prototype object holding a ResourceGainedAnimation, copied for each gain.
  void Setup(engine::Text* amountText, engine::Image* icon, const ItemSO* resourceItem,
             engine::GameObject* gainedAnimation);
  void UpdateDisplay();
  void ChangeItemSO(const ItemSO* item);
  const ItemSO* resourceItem() const { return _resourceItem; }
  int amount() const { return _amount; }
  // The gain animation made last, if it still runs.
  ResourceGainedAnimation* lastGainAnimation() const { return _lastGain.get(); }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void Listen();
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::Image> _icon;
  const ItemSO* _resourceItem = nullptr;
  engine::Ref<engine::GameObject> _resourceGainedAnimation;
  engine::Ref<ResourceGainedAnimation> _lastGain;
  int _amount = 0;
  int _previousAmount = 0;
};

}  // namespace vestrel
