#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/general/EstablishmentType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class TextButton;
class TextLocalizerUI;

// One place on the home map, bound to an establishment type: it opens its tab once the player has
// cleared the campaign levels that establishment needs. Until then a transparent button lies over
// it, and a tap there pops up a bubble naming the level to clear (scale in, hold, scale out; taps
// meanwhile are ignored).
class HomeMapButton : public engine::Component {
public:
  static constexpr float POPUP_TWEEN_DURATION = 0.2f;
  static constexpr float WAIT_DELAY = 2.0f;

  struct Parts {
    TextButton* textButton = nullptr;
    engine::GameObject* invisibleButton = nullptr;
    engine::GameObject* actionAvailableMarkParent = nullptr;
    engine::GameObject* clearToUnlockParent = nullptr;
    TextLocalizerUI* clearToUnlockText = nullptr;
  };
  void Setup(const Parts& parts, EstablishmentType establishmentType);

  void Configure(int gameModeIndex, std::function<void(int)> OnClick);
  void ButtonClicked();
  void InvisibleButtonClicked();

  bool unlocked() const { return _unlocked; }
  bool isAnimating() const { return _isAnimating; }
  int gameModeIndex() const { return _gameModeIndex; }
  EstablishmentType establishmentType() const { return _establishmentType; }
  int campaignRequirement() const;
  engine::GameObject* clearToUnlockParent() const { return _clearToUnlockParent.get(); }

private:
  engine::Ref<TextButton> _textButton;
  engine::Ref<engine::GameObject> _invisibleButton;
  engine::Ref<engine::GameObject> _actionAvailableMarkParent;
  engine::Ref<engine::GameObject> _clearToUnlockParent;
  engine::Ref<TextLocalizerUI> _clearToUnlockText;
  EstablishmentType _establishmentType = EstablishmentType::None;
  engine::Callback<int> _OnClick;
  int _gameModeIndex = 0;
  bool _isAnimating = false;
  bool _unlocked = true;
};

}  // namespace vestrel
