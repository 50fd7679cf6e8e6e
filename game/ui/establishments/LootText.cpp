/*
 * Joins item stacks into one string, each as the item's name, " x" and its amount, with three
 * spaces between entries.
 */
#include "game/ui/establishments/LootText.h"

#include "game/ui/establishments/BuildingsUi.h"

namespace vestrel {

std::string LootText::Of(std::span<const ItemData> stacks) {
  std::string text;
  for (const ItemData& stack : stacks) {
    if (!text.empty()) text += "   ";
    text += BuildingsUi::NameOf(stack.itemSO()) + " x" + std::to_string(stack.amount());
  }
  return text.empty() ? std::string("-") : text;
}

}  // namespace vestrel
