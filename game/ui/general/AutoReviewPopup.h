#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace vestrel::platform {
class IReviewFlow;
}

namespace vestrel {

// Asks once for a rating through the store's review flow when the player has come far enough:
// more than MIN_CAMPAIGN_LEVELS_CLEARED campaign levels, the game clock online, never shown.
class AutoReviewPopup : public engine::Component {
public:
  static constexpr int MIN_CAMPAIGN_LEVELS_CLEARED = 5;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<AutoReviewPopup>(*this); }

  // The flow is not owned and must outlive the component.
  void SetReviewFlow(platform::IReviewFlow* reviewFlow) { _reviewFlow = reviewFlow; }
  // Starts the flow at once, without the conditions (a control).
  void ShowReviewPopup();
  static bool ShouldPromptAutomatically();
  static bool ShouldPromptAutomatically(int campaignLevelsCleared, bool online, bool inAppReviewShown);

protected:
  void Start() override;

private:
  engine::Routine IE_Review();
  platform::IReviewFlow* _reviewFlow = nullptr;
};

}  // namespace vestrel
