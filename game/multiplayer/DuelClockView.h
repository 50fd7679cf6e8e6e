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

class BattlefieldRpcHandlerSpawner;

// Draws the duel's turn clock (ring, seconds, shade) and the syncing mark from the spawner's plain
// state after every frame's update. Hidden outside a realtime duel.
class DuelClockView : public engine::Component {
 public:
  struct References {
    engine::GameObject* clock = nullptr;
    engine::Image* ring = nullptr;
    engine::Text* seconds = nullptr;
    engine::GameObject* syncingIcon = nullptr;
  };

  std::unique_ptr<Component> Clone() const override { return std::make_unique<DuelClockView>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(BattlefieldRpcHandlerSpawner* spawner, const References& references);

 protected:
  void LateUpdate() override;

 private:
  engine::Ref<BattlefieldRpcHandlerSpawner> _spawner;
  engine::Ref<engine::GameObject> _clock;
  engine::Ref<engine::Image> _ring;
  engine::Ref<engine::Text> _seconds;
  engine::Ref<engine::GameObject> _syncingIcon;
};

}  // namespace vestrel
