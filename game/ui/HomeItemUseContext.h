#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/items/ItemUseContext.h"

namespace vestrel {

class MessageDisplay;

// What an item used on the home screen reaches: card items add their cards to the collection
// (souls at maximum copies) and name them in the message popup; there is no maze hero or torch here.
class HomeItemUseContext : public engine::Component, public ItemUseContext {
public:
  void Setup(MessageDisplay* messageDisplay) { _messageDisplay = messageDisplay; }

  void AddAndShowCards(const std::vector<const CardSO*>& cards) override;
  int HeroCurrentLife() const override { return 0; }
  int HeroEnergy() const override { return 0; }
  int HeroMana() const override { return 0; }
  void RestoreHeroHealth(int) override {}
  void AddHeroEnergy(int) override {}
  void AddHeroMana(int) override {}
  int PlayerHeroLevel() const override;
  int MaxEnergy() const override;
  int MaxMana() const override;
  void ActivateTorch() override {}
  void SetStepsLeftWithTorch(int) override {}
  void AddItem(const ItemData& item) override;

private:
  engine::Ref<MessageDisplay> _messageDisplay;
};

}  // namespace vestrel
