#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "game/items/ItemData.h"

namespace vestrel {

class MazeGenerator;
class MictlanData;

// The floating "+amount" pop-ups of what the pawn picks up, rising from the tile and fading, and
// the booking of the finds: into the run's collected list, and into the inventory at once or with
// the next save. The pool grows when every pop-up is busy.
class ItemsObtainedDisplayer : public engine::Component {
public:
  static constexpr float DISTANCE = 140.0f;
  static constexpr float START_Y_POS = 30.0f;
  static constexpr float END_Y_POS = 100.0f;
  static constexpr float ANIMATION_TIME = 1.2f;
  static constexpr int INITIAL_POOL = 3;

  // One pop-up's state, drawn by a view at the source tile's screen point plus the mover offset.
  struct ItemObtainedDisplay {
    bool shown = false;
    ItemData item;
    std::string amountText;
    std::string icon;
    engine::Vector2 mover;
    float alpha = 1.0f;
    float elapsed = 0.0f;
    int sourceX = 0;
    int sourceY = 0;
    int sourceFloorSerial = -1;
  };

  void Setup(MictlanData* run, const MazeGenerator* mazeGenerator);

  void Show(const ItemData& item, int sourceX, int sourceY, bool saveImmediately);
  void Show(std::span<const ItemData> items, int sourceX, int sourceY, bool saveImmediately);

  const std::vector<ItemObtainedDisplay>& displays() const { return _itemObtainedDisplays; }
  int shownCount() const;

protected:
  void Awake() override;
  void Update() override;

private:
  ItemObtainedDisplay& FreeDisplay();

  MictlanData* _run = nullptr;
  const MazeGenerator* _mazeGenerator = nullptr;
  std::vector<ItemObtainedDisplay> _itemObtainedDisplays;
};

}  // namespace vestrel
