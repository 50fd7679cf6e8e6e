#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class CombatNetworkData;
class SimpleHeroDisplay;
class TextLocalizerUI;

// One player's panel of the duel lobby: name, hero portrait with level, the deck's power, the
// rank mark and the ready mark. Sits on the panel's own object, which Hide switches off.
class DuelPlayerDisplay : public engine::Component {
 public:
  static constexpr float READY_ANIMATION_SCALE = 2.0f;
  static constexpr float READY_ANIMATION_DURATION = 0.2f;

  struct References {
    engine::Text* playerName = nullptr;
    engine::Text* powerText = nullptr;
    SimpleHeroDisplay* simpleHeroDisplay = nullptr;
    engine::GameObject* readyText = nullptr;
    engine::Image* rankIcon = nullptr;
    TextLocalizerUI* rankName = nullptr;  // may be null
  };

  std::unique_ptr<Component> Clone() const override { return std::make_unique<DuelPlayerDisplay>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(const References& references);
  // Fills the panel from the record and shows it.
  void SetUI(const CombatNetworkData& record);
  // Shows or hides the ready mark; going from hidden to shown it sounds and shrinks into place.
  void SetReadyText(bool state);
  void Hide();

  bool shown() const;
  bool readyShown() const;
  // The rank mark's colour, bronze 0 ... diamond 4 (a rank outside reads as the nearest).
  static engine::Color RankColor(int rank);

 private:
  engine::Ref<engine::Text> _playerName;
  engine::Ref<engine::Text> _powerText;
  engine::Ref<SimpleHeroDisplay> _simpleHeroDisplay;
  engine::Ref<engine::GameObject> _readyText;
  engine::Ref<engine::Image> _rankIcon;
  engine::Ref<TextLocalizerUI> _rankName;
};

}  // namespace vestrel
