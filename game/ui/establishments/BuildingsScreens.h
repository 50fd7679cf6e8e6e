#pragma once

#include <functional>

#include "game/establishments/WorkersSite.h"
#include "game/general/EstablishmentType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class CardEditor;
class CardPackDisplay;
class CardPackAnimator;
class CocoaGardenTab;
class ItemDisplay;
class MarketplaceTab;
class RewardsDisplayer;
class WorkersTab;

// Builds the building and card screens inside a parent filling the safe area (1080 wide).
struct BuildingsScreens {
  // What a building's tab on the home map uses of the home scene.
  struct PlaceLinks {
    RewardsDisplayer* rewards = nullptr;  // harvests are shown and claimed there
    ItemDisplay* itemDisplay = nullptr;
    std::function<void()> back;           // the back button and the back key lead to the map
  };
  // The tab a map place opens for the forest, mine, cocoa garden or marketplace: the resource bar,
  // the building's screen and a back button, filling the safe area; none for any other place.
  static engine::GameObject* BuildPlaceTab(engine::GameObject* parent, EstablishmentType type, PlaceLinks links);
  // itemDisplay (may be none) opens when a cost row is tapped.
  static WorkersTab* BuildWorkersTab(engine::GameObject* parent, WorkersSite site, ItemDisplay* itemDisplay = nullptr);
  static CocoaGardenTab* BuildCocoaGardenTab(engine::GameObject* parent, ItemDisplay* itemDisplay = nullptr);
  static MarketplaceTab* BuildMarketplaceTab(engine::GameObject* parent, ItemDisplay* itemDisplay = nullptr);
  static CardEditor* BuildCardEditor(engine::GameObject* parent);
  static CardPackAnimator* BuildCardPackAnimator(engine::GameObject* parent);
  // The pack offer; a purchase opens the reveal in animator (built over it).
  static CardPackDisplay* BuildCardPackOffer(engine::GameObject* parent, CardPackAnimator* animator);
  // The header's counters of the economy's items, refreshed with the inventory.
  static void BuildResourceBar(engine::GameObject* parent);
};

}  // namespace vestrel
