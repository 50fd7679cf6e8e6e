/*
 * Copies the shown timer's last redraw and the syncing icon's state onto the scene's widgets in
 * LateUpdate, keeping no clock state of its own. Setup supplies the references, which are looked
 * up again on each pass, so a missing spawner hides both the clock and the mark, and a missing
 * widget is skipped.
 */
#include "game/multiplayer/DuelClockView.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/multiplayer/BattlefieldRpcHandlerSpawner.h"
#include "game/multiplayer/DuelTimer.h"
#include "game/multiplayer/SyncingIcon.h"
#include "game/ui/general/HexColor.h"

namespace vestrel {

namespace {

engine::Color ShadeColor(DuelTimer::Shade shade) {
  switch (shade) {
    case DuelTimer::Shade::HalfMinuteLeft:
      return HexColor("#F5B041");
    case DuelTimer::Shade::AlmostOutOfTime:
      return HexColor("#E74C3C");
    case DuelTimer::Shade::Pause:
      return HexColor("#7F8C8D");
    case DuelTimer::Shade::Normal:
      break;
  }
  // Normal leaves the switch and lands here, so a value without a case would get this colour too.
  return HexColor("#2ECC71");
}

}  // namespace

// Covers the same five references that Setup fills; one added there has to be remapped here as
// well, or a clone would keep the copied value.
void DuelClockView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_spawner);
  map.Remap(_clock);
  map.Remap(_ring);
  map.Remap(_seconds);
  map.Remap(_syncingIcon);
}

void DuelClockView::Setup(BattlefieldRpcHandlerSpawner* spawner, const References& references) {
  _spawner = spawner;
  _clock = references.clock;
  _ring = references.ring;
  _seconds = references.seconds;
  _syncingIcon = references.syncingIcon;
}

void DuelClockView::LateUpdate() {
  const BattlefieldRpcHandlerSpawner* spawner = _spawner.get();
  // The clock of the side whose turn it is: this player's own, or the other's during its turn.
  const DuelTimer* timer = spawner != nullptr ? spawner->shownTimer() : nullptr;
  const SyncingIcon* icon = spawner != nullptr ? spawner->syncingIcon() : nullptr;
  if (engine::GameObject* clock = _clock.get()) {
    const bool visible = timer != nullptr && timer->canvasVisible();
    // Switched when the state changes, not on each frame.
    if (clock->activeSelf() != visible) clock->SetActive(visible);
    // A visible clock implies a timer, so the reads below need no further null check.
    if (visible) {
      if (engine::Image* ring = _ring.get()) {
        ring->SetFillAmount(timer->fillAmount());
        ring->SetColor(ShadeColor(timer->shade()));
      }
      if (engine::Text* seconds = _seconds.get()) seconds->SetText(timer->timeText());
    }
  }
  if (engine::GameObject* mark = _syncingIcon.get()) {
    const bool shown = icon != nullptr && icon->shown();
    if (mark->activeSelf() != shown) mark->SetActive(shown);
    // Being shown likewise implies an icon; the rotation is about z, in degrees.
    if (shown) mark->transform().SetLocalEulerAngles({0.0f, 0.0f, icon->rotationDegrees()});
  }
}

}  // namespace vestrel
