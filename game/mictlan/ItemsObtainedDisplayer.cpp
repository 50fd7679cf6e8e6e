/*
 * Shows a rising, fading pop-up for each stack gained in the maze and books the items at the same
 * time. Show adds them to the run's collected list, then either to the inventory or to the run's
 * unsaved items, and fills one free pop-up per stack. Update moves, fades and retires them;
 * clearing a pop-up's shown flag frees it for reuse. Setup supplies the run and the maze; without
 * a run nothing is booked, but the pop-ups still appear.
 */
#include "game/mictlan/ItemsObtainedDisplayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/time/Time.h"
#include "game/items/ItemSO.h"
#include "game/mictlan/MazeGenerator.h"
#include "game/saving/data/Inventory.h"
#include "game/saving/data/MictlanData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/sfx/SfxPlayer.h"
#include "game/sfx/SoundType.h"

namespace vestrel {

void ItemsObtainedDisplayer::Setup(MictlanData* run, const MazeGenerator* mazeGenerator) {
  _run = run;
  _mazeGenerator = mazeGenerator;
}

void ItemsObtainedDisplayer::Awake() { _itemObtainedDisplays.resize(INITIAL_POOL); }

int ItemsObtainedDisplayer::shownCount() const {
  return static_cast<int>(std::count_if(_itemObtainedDisplays.begin(), _itemObtainedDisplays.end(),
                                        [](const ItemObtainedDisplay& d) { return d.shown; }));
}

// The caller must set shown before asking again, or it gets the same pop-up twice.
ItemsObtainedDisplayer::ItemObtainedDisplay& ItemsObtainedDisplayer::FreeDisplay() {
  for (ItemObtainedDisplay& display : _itemObtainedDisplays) {
    if (!display.shown) return display;
  }
  // Every pop-up is busy: one more joins the pool.
  return _itemObtainedDisplays.emplace_back();
}

void ItemsObtainedDisplayer::Show(const ItemData& item, int sourceX, int sourceY, bool saveImmediately) {
  Show(std::span<const ItemData>(&item, 1), sourceX, sourceY, saveImmediately);
}

void ItemsObtainedDisplayer::Show(std::span<const ItemData> items, int sourceX, int sourceY, bool saveImmediately) {
  if (_run != nullptr) {
    _run->AddItemsCollected(items);
    if (saveImmediately) {
      SaveMaster::inventory().AddItems(items);
    } else {
      _run->AddUnsavedItemsCollected(items);
    }
  }
  const float n = static_cast<float>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    ItemObtainedDisplay& display = FreeDisplay();
    display.shown = true;
    display.item = items[i];
    display.amountText = fmt::format("+{}", items[i].amount());
    const ItemSO* definition = items[i].itemSO();
    display.icon = definition != nullptr ? definition->icon() : std::string();
    // Centres the row on 0: three items sit at -1, 0 and 1 times DISTANCE, two at -0.5 and 0.5.
    display.mover = {(0.5f - n / 2.0f + static_cast<float>(i)) * DISTANCE, START_Y_POS};
    display.alpha = 1.0f;
    display.elapsed = 0.0f;
    display.sourceX = sourceX;
    display.sourceY = sourceY;
    // Remembers the floor the pop-up belongs to; Update drops it once the serial changes. The -1
    // is not compared while there is no maze.
    display.sourceFloorSerial = _mazeGenerator != nullptr ? _mazeGenerator->floorSerial() : -1;
  }
  if (SfxPlayer* sfx = SfxPlayer::instance()) sfx->PlaySound(SoundType::Collect);
}

void ItemsObtainedDisplayer::Update() {
  const float dt = static_cast<float>(time().deltaTime());
  for (ItemObtainedDisplay& display : _itemObtainedDisplays) {
    if (!display.shown) continue;
    // The tile it rises from is gone (a new floor): the pop-up goes with it.
    if (_mazeGenerator != nullptr && display.sourceFloorSerial != _mazeGenerator->floorSerial()) {
      display.shown = false;
      continue;
    }
    display.elapsed += dt;
    const float k = std::clamp(display.elapsed / ANIMATION_TIME, 0.0f, 1.0f);
    display.mover.y = START_Y_POS + k * (END_Y_POS - START_Y_POS);
    const float fadeStart = ANIMATION_TIME / 2.0f;
    // Opaque for the first half of ANIMATION_TIME, then linear to 0: at three quarters of the time
    // (elapsed - fadeStart) / fadeStart is 0.5, so alpha is 0.5.
    display.alpha = display.elapsed <= fadeStart ? 1.0f : std::clamp(1.0f - (display.elapsed - fadeStart) / fadeStart, 0.0f, 1.0f);
    if (display.elapsed >= ANIMATION_TIME) display.shown = false;
  }
}

}  // namespace vestrel
