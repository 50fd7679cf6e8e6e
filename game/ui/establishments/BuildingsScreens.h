#pragma once

#include "game/establishments/WorkersSite.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class CardEditor;
class CardPackAnimator;
class CocoaGardenTab;
class MarketplaceTab;
class WorkersTab;

// Builds the building and card screens inside a parent filling the safe area (1080 wide).
struct BuildingsScreens {
  static WorkersTab* BuildWorkersTab(engine::GameObject* parent, WorkersSite site);
  static CocoaGardenTab* BuildCocoaGardenTab(engine::GameObject* parent);
  static MarketplaceTab* BuildMarketplaceTab(engine::GameObject* parent);
  static CardEditor* BuildCardEditor(engine::GameObject* parent);
  static CardPackAnimator* BuildCardPackAnimator(engine::GameObject* parent);
  // The header's counters of the economy's items, refreshed with the inventory.
  static void BuildResourceBar(engine::GameObject* parent);
};

}  // namespace vestrel
