#pragma once

#include <vector>

namespace vestrel {

class CardSO;
class ItemData;

// What using an item reaches: the card pack display, the maze hero portrait, the maze torch and
// the inventory. The item popup that uses an item gives its scene's objects through this.
class ItemUseContext {
public:
  virtual ~ItemUseContext() = default;

  // Adds the cards to the collection (at maximum copies they become souls) and plays the pack display.
  virtual void AddAndShowCards(const std::vector<const CardSO*>& cards) = 0;

  // The hero portrait, with its visual effects on every gain.
  virtual int HeroCurrentLife() const = 0;
  virtual int HeroEnergy() const = 0;
  virtual int HeroMana() const = 0;
  virtual void RestoreHeroHealth(int gain) = 0;
  virtual void AddHeroEnergy(int gain) = 0;
  virtual void AddHeroMana(int gain) = 0;
  // The player's hero level, which sets the hero's full life.
  virtual int PlayerHeroLevel() const = 0;
  // The battle's energy and mana limits.
  virtual int MaxEnergy() const = 0;
  virtual int MaxMana() const = 0;

  // Lights the maze torch and gives it its steps.
  virtual void ActivateTorch() = 0;
  virtual void SetStepsLeftWithTorch(int steps) = 0;

  virtual void AddItem(const ItemData& item) = 0;
};

}  // namespace vestrel
