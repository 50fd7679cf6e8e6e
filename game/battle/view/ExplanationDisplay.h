#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class TextLocalizerUI;
class VestrelCard;

// The explanation of a card beside its enlarged view: level, rarity, cost and, for a creature, the
// descriptions of its two skills.
class ExplanationDisplay : public engine::Component {
public:
  struct Parts {
    TextLocalizerUI* manaEnergyCostText = nullptr;
    TextLocalizerUI* levelText = nullptr;
    TextLocalizerUI* rarityText = nullptr;
    TextLocalizerUI* activeSkillText1 = nullptr;
    TextLocalizerUI* activeSkillText2 = nullptr;
    engine::GameObject* creatureUI = nullptr;
    engine::GameObject* nonCreatureUI = nullptr;
  };
  void Setup(const Parts& parts);
  void SetRarityColors(engine::Color common, engine::Color rare, engine::Color legendary);

  // A card without a record is logged and leaves the panel closed.
  void Show(VestrelCard& vestrelCard);
  void Hide();

  bool shown() const { return gameObject().activeSelf(); }

private:
  engine::Ref<TextLocalizerUI> _manaEnergyCostText;
  engine::Ref<TextLocalizerUI> _levelText;
  engine::Ref<TextLocalizerUI> _rarityText;
  engine::Ref<TextLocalizerUI> _activeSkillText1;
  engine::Ref<TextLocalizerUI> _activeSkillText2;
  engine::Ref<engine::GameObject> _creatureUI;
  engine::Ref<engine::GameObject> _nonCreatureUI;
  engine::Color _commonColor{0.85f, 0.85f, 0.85f, 1.0f};
  engine::Color _rareColor{0.2f, 0.6f, 0.95f, 1.0f};
  engine::Color _legendaryColor{0.95f, 0.65f, 0.1f, 1.0f};
};

}  // namespace vestrel
