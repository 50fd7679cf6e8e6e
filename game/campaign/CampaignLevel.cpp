/*
 * Draws one level button from the campaign save and passes its taps on. Setup supplies the
 * widgets, then Configure gives the level number and callback and draws for the first time; later
 * progress needs another SetUI.
 */
#include "game/campaign/CampaignLevel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/campaign/ModeViews.h"
#include "game/saving/data/CampaignData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/ui/general/StarIcon.h"

namespace vestrel {

void CampaignLevel::Setup(engine::Button* battleButton, engine::Image* face, std::array<StarIcon*, 3> stars,
                          BackgroundType backgroundType) {
  _battleButton = engine::Ref<engine::Button>(battleButton);
  _face = engine::Ref<engine::Image>(face);
  for (std::size_t i = 0; i < stars.size(); ++i) _starsIcons[i] = engine::Ref<StarIcon>(stars[i]);
  _backgroundType = backgroundType;
}

void CampaignLevel::Configure(int level, ShowPreview showBattlePreview) {
  _level = level;
  _ShowBattlePreview = std::move(showBattlePreview);
  SetUI();
}

// With level 7 the highest unlocked, 1 to 7 can be played and 8 cannot.
bool CampaignLevel::interactable() const { return SaveMaster::campaignData().highestLevelUnlocked() >= _level; }

void CampaignLevel::SetUI() {
  const bool open = interactable();
  if (engine::Button* button = _battleButton.get()) button->SetInteractable(open);
  const CampaignData& campaign = SaveMaster::campaignData();
  if (engine::Image* face = _face.get()) {
    const bool next = _level == campaign.highestLevelUnlocked();
    // The newest open level stands out: with 7 the highest unlocked, 7 gets the accent, 1 to 6 are
    // green and 8 upwards look locked.
    face->SetColor(!open ? ModeViews::LOCKED : next ? ModeViews::ACCENT : ModeViews::GREEN);
  }
  const std::array<bool, 3> stars = campaign.GetConditionsCompleted(_level);
  for (std::size_t i = 0; i < _starsIcons.size(); ++i) {
    if (StarIcon* star = _starsIcons[i].get()) star->SetFilled(stars[i]);
  }
}

void CampaignLevel::ButtonClicked() {
  // Also covers a tap before Configure, when the callback is still empty.
  if (!interactable() || !_ShowBattlePreview) return;
  _ShowBattlePreview(_level, _backgroundType);
}

}  // namespace vestrel
