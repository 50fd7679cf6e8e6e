/*
 * Draws one temple floor from the rules and passes a tap on to whoever shows the battle preview.
 * Setup supplies the widgets and has to precede SetUI, which looks up the opponent and the floor's
 * state and can be called again whenever progress changes.
 */
#include "game/campaign/TempleStage.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/campaign/ModeViews.h"
#include "game/campaign/TempleManager.h"
#include "game/cards/HeroSO.h"
#include "game/general/SOLibrary.h"
#include "game/general/TempleSettingsSO.h"
#include "game/items/ItemData.h"
#include "game/items/ItemSO.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"

namespace vestrel {
namespace {

// Puts an object on the other side of its parent's centre line (or back).
void MirrorX(engine::GameObject* object, bool mirrored) {
  if (object == nullptr) return;
  engine::RectTransform* rect = object->rectTransform();
  engine::Vector2 position = rect->anchoredPosition();
  // Taking the absolute value first makes repeated calls harmless: 300 becomes -300 when mirrored
  // and stays -300 the next time, where a plain sign change would swing back.
  position.x = (mirrored ? -1.0f : 1.0f) * std::abs(position.x);
  rect->SetAnchoredPosition(position);
}

}  // namespace

// The parts are borrowed pointers, and any of them may be null; SetUI skips those.
void TempleStage::Setup(const Parts& parts) { _parts = parts; }

void TempleStage::SetUI(int stage, std::function<void(int)> showBattlePreview) {
  _floor = stage;
  _ShowBattlePreview = std::move(showBattlePreview);
  const TempleSettingsSO* settings = SOLibrary::templeSettings();
  const std::optional<EnemyData> enemy =
      settings != nullptr ? TempleManager::GetEnemyData(*settings, stage) : std::optional<EnemyData>();
  const HeroSO* hero = enemy ? enemy->GetHero() : nullptr;
  const TempleManager::FloorState state = TempleManager::GetFloorState(stage, hero != nullptr && hero->lookingRight());
  _interactable = state.interactable;
  _mirrored = state.mirrored;

  if (_parts.shine != nullptr) _parts.shine->SetActive(state.shines);
  if (_parts.buttonImage != nullptr) _parts.buttonImage->SetColor(state.shines ? ModeViews::GOLD : ModeViews::LOCKED);
  if (_parts.heroImage != nullptr) {
    _parts.heroImage->SetTexturePath(hero != nullptr ? hero->heroOnlySprite() : std::string());
    _parts.heroImage->gameObject().transform().SetLocalScale({state.heroFlipped ? -1.0f : 1.0f, 1.0f, 1.0f});
  }
  // The group's alpha is set where the floor is built, so enabling the group is what dims a
  // cleared floor.
  if (_parts.canvasGroup != nullptr) _parts.canvasGroup->SetEnabled(state.cleared);
  if (_parts.clearedText != nullptr) _parts.clearedText->SetActive(state.cleared);
  if (_parts.stageText != nullptr) _parts.stageText->SetLocalisedString(LocalisedString("id_temple_floor", static_cast<float>(stage)));
  if (_parts.battleButton != nullptr) _parts.battleButton->SetInteractable(state.interactable);
  if (_parts.soulImage != nullptr) {
    const std::vector<ItemData> rewards = settings != nullptr ? settings->GetStageRewards(stage) : std::vector<ItemData>{};
    // The second reward entry supplies the soul picture. With fewer than two rewards, or no item
    // behind it, the image is hidden.
    const ItemSO* soul = rewards.size() >= 2 ? rewards[1].itemSO() : nullptr;
    _parts.soulImage->SetTexturePath(soul != nullptr ? soul->icon() : std::string());
    _parts.soulImage->gameObject().SetActive(soul != nullptr);
  }
  MirrorX(_parts.stageDisplay, state.mirrored);
  // Takes the opposite flag so the hero stands across from the label: on even floors the label
  // goes left and the hero right.
  if (_parts.heroImage != nullptr) MirrorX(&_parts.heroImage->gameObject(), !state.mirrored);
}

// Checks the state stored by SetUI, so a direct call for a floor that is not next does nothing
// either.
void TempleStage::ShowBattlePreview() {
  if (!_interactable || !_ShowBattlePreview) return;
  _ShowBattlePreview(_floor);
}

bool TempleStage::shining() const { return _parts.shine != nullptr && _parts.shine->activeSelf(); }
bool TempleStage::mirrored() const { return _mirrored; }

}  // namespace vestrel
