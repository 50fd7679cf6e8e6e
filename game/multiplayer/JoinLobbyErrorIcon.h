#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"

namespace engine {
class Image;
}

namespace vestrel {

class LobbyManager;

// The small blinking mark shown for SHOW_TIME when joining a private lobby by its code fails. Sits
// on the mark's own object, which starts inactive.
class JoinLobbyErrorIcon : public engine::Component {
 public:
  static constexpr float DEFAULT_LOOP_DURATION = 0.5f;
  static constexpr float SHOW_TIME = 2.0f;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<JoinLobbyErrorIcon>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::Image* icon, engine::Color endColor, float loopDuration = DEFAULT_LOOP_DURATION);
  // Shows whenever the manager's join by code fails, until this mark or the manager goes.
  void Connect(LobbyManager& manager);
  // Shows the mark for SHOW_TIME of game time; ignored while it is showing.
  void Show();

  bool animationBusy() const { return _animationBusy; }

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine IE_Hide();

  engine::Ref<engine::Image> _icon;
  engine::Color _endColor = engine::Color::White();
  float _loopDuration = DEFAULT_LOOP_DURATION;
  bool _animationBusy = false;
  engine::Ref<LobbyManager> _manager;
};

}  // namespace vestrel
