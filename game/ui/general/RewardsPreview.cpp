/*
 * Spreads a fixed set of boxes over a list of rewards, pairing them by index. Setup stores the
 * boxes and the callback that fills them; each SetRewards call then fills, shows and places the
 * boxes it needs and hides the rest. BoxPosition depends on its arguments alone, so a layout can
 * be computed without any boxes.
 */
#include "game/ui/general/RewardsPreview.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace vestrel {

void RewardsPreview::RemapReferences(const engine::CloneMap& map) {
  for (auto& box : _itemBoxes) map.Remap(box);
}

void RewardsPreview::Setup(std::vector<engine::GameObject*> itemBoxes, FillBox fillBox) {
  _itemBoxes.clear();
  for (engine::GameObject* box : itemBoxes) _itemBoxes.emplace_back(box);
  _fillBox = std::move(fillBox);
}

// With count 5 and two rows, boxes 0 to 2 go to x -190, 0 and 190 at y 95, and boxes 3 and 4 to x
// -95 and 95 at y -95. A single row is centred at y 0.
engine::Vector2 RewardsPreview::BoxPosition(int index, int count, bool inOneLine) {
  const int perRow = inOneLine ? count : std::min(count, TOP_AMOUNT);
  const bool twoRows = count > perRow;
  if (index < perRow) {
    const float x = (0.5f - static_cast<float>(perRow) * 0.5f + static_cast<float>(index)) * X_DIFFERENCE;
    return {x, twoRows ? X_DIFFERENCE * 0.5f : 0.0f};
  }
  const float x = (static_cast<float>(index - perRow) - 0.5f) * X_DIFFERENCE;
  return {x, -X_DIFFERENCE * 0.5f};
}

void RewardsPreview::SetRewards(std::span<const ItemData> itemData, bool inOneLine) {
  const int count = static_cast<int>(itemData.size());
  for (std::size_t i = 0; i < _itemBoxes.size(); ++i) {
    engine::GameObject* box = _itemBoxes[i].get();
    // A missing box is skipped but keeps its index, so its place stays empty.
    if (box == nullptr) continue;
    const int index = static_cast<int>(i);
    if (index >= count) {
      box->SetActive(false);
      continue;
    }
    // Filled before it is activated, so a box coming into view already holds its new reward.
    if (_fillBox) _fillBox(*box, itemData[i]);
    box->SetActive(true);
    if (engine::RectTransform* rect = box->rectTransform()) {
      const engine::Vector2 position = BoxPosition(index, count, inOneLine);
      rect->SetLocalPosition({position.x, position.y, 0.0f});
    }
  }
}

}  // namespace vestrel
