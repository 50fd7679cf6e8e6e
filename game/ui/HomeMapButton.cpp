/*
 * Opens or bars a place on the home map by comparing the campaign levels cleared with the
 * establishment's requirement. Configure makes that decision and sets which of the two buttons
 * takes the tap. ButtonClicked passes the stored index to the callback, while
 * InvisibleButtonClicked explains the requirement in an animated bubble. Setup must run before
 * Configure, which reads the parts and the establishment type.
 */
#include "game/ui/HomeMapButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/general/GlobalSettingsSO.h"
#include "game/general/SOLibrary.h"
#include "game/localisation/LocalisedString.h"
#include "game/localisation/TextLocalizerUI.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/ui/general/TextButton.h"
#include "game/utilities/ColorPalette.h"

namespace vestrel {

void HomeMapButton::Setup(const Parts& parts, EstablishmentType establishmentType) {
  _textButton = parts.textButton;
  _invisibleButton = parts.invisibleButton;
  _actionAvailableMarkParent = parts.actionAvailableMarkParent;
  _clearToUnlockParent = parts.clearToUnlockParent;
  _clearToUnlockText = parts.clearToUnlockText;
  _establishmentType = establishmentType;
}

int HomeMapButton::campaignRequirement() const {
  const GlobalSettingsSO* settings = SOLibrary::globalSettings();
  // Without settings the requirement is 0, which a player with no cleared levels already meets.
  return settings != nullptr ? settings->GetCampaignLevelRequirement(_establishmentType) : 0;
}

void HomeMapButton::Configure(int gameModeIndex, std::function<void(int)> OnClick) {
  _gameModeIndex = gameModeIndex;
  _OnClick = std::move(OnClick);
  // Tested once per scene load: a requirement met later counts from the next visit.
  _unlocked = SaveMaster::statisticsData().campaignLevelsCleared() >= campaignRequirement();
  // The mark and the text button follow _unlocked and the cover is its opposite. With a
  // requirement of 5, 4 cleared levels leave the cover active and 5 remove it.
  if (engine::GameObject* mark = _actionAvailableMarkParent.get()) mark->SetActive(_unlocked);
  if (TextButton* button = _textButton.get()) button->SetInteractable(_unlocked);
  if (engine::GameObject* invisible = _invisibleButton.get()) invisible->SetActive(!_unlocked);
}

void HomeMapButton::ButtonClicked() { _OnClick.Invoke(_gameModeIndex); }

void HomeMapButton::InvisibleButtonClicked() {
  // One run lasts 0.2 + 2 + 0.2 = 2.4 seconds; a second one started meanwhile would animate the
  // same scale against it.
  if (_isAnimating) return;
  _isAnimating = true;
  if (TextLocalizerUI* text = _clearToUnlockText.get()) {
    text->SetLocalisedString(LocalisedString("id_clear_campaign_level", static_cast<float>(campaignRequirement()),
                                             ColorPalette::orange()));
  }
  engine::GameObject* bubble = _clearToUnlockParent.get();
  if (bubble == nullptr) {
    // No sequence will run to release the flag on this path, so it is released here; otherwise
    // every later tap would be ignored.
    _isAnimating = false;
    return;
  }
  // The scale is zeroed before the bubble is activated, so it does not flash at its old size
  // before growing.
  bubble->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  bubble->SetActive(true);
  engine::Tweens& tweens = engine::Tweens::For(*this);
  engine::Sequence sequence = tweens.CreateSequence();
  sequence.Append(tweens.Scale(bubble->transform(), 1.0f, POPUP_TWEEN_DURATION).SetEase(engine::Ease::OutBack))
      .AppendInterval(WAIT_DELAY)
      .Append(tweens.Scale(bubble->transform(), 0.0f, POPUP_TWEEN_DURATION).SetEase(engine::Ease::InBack))
      .AppendCallback([ref = engine::Ref<HomeMapButton>(this)] {
        if (HomeMapButton* self = ref.get()) self->_isAnimating = false;
      });
  sequence.SetLink(&gameObject());
}

}  // namespace vestrel
