/*
 * Drives the store's review flow as a routine with two waits, one for the request and one for the
 * launch. Start enters it when the conditions hold, ShowReviewPopup without them. A missing flow,
 * a null handle or an error ends it before the shown flag is set, so a later Start may try again.
 */
#include "game/ui/general/AutoReviewPopup.h"

#include <spdlog/spdlog.h>

#include "game/saving/data/AppAndDeviceData.h"
#include "game/saving/data/SaveMaster.h"
#include "game/saving/data/StatisticsData.h"
#include "game/utilities/TimeSystem.h"
#include "platform/review/ReviewFlow.h"

namespace vestrel {

bool AutoReviewPopup::ShouldPromptAutomatically(int campaignLevelsCleared, bool online, bool inAppReviewShown) {
  // The comparison is strict: five cleared levels are not enough, six are.
  return campaignLevelsCleared > MIN_CAMPAIGN_LEVELS_CLEARED && online && !inAppReviewShown;
}

bool AutoReviewPopup::ShouldPromptAutomatically() {
  return ShouldPromptAutomatically(SaveMaster::statisticsData().campaignLevelsCleared(), TimeSystem::isOnline(),
                                   SaveMaster::appAndDeviceData().inAppReviewShown());
}

void AutoReviewPopup::Start() {
  if (ShouldPromptAutomatically()) StartRoutine(IE_Review());
}

void AutoReviewPopup::ShowReviewPopup() { StartRoutine(IE_Review()); }

engine::Routine AutoReviewPopup::IE_Review() {
  if (_reviewFlow == nullptr) co_return;
  // The shared pointer keeps the request alive over the frames in which the routine waits.
  std::shared_ptr<platform::ReviewRequest> request = _reviewFlow->RequestReviewFlow();
  if (request == nullptr) co_return;
  while (!request->isDone()) co_await engine::NextFrame{};
  if (request->error() != platform::ReviewErrorCode::NoError) {
    spdlog::info("Review flow request ended with error {}", static_cast<int>(request->error()));
    co_return;
  }
  // The launch needs the info from the request, so it comes only after that has finished without
  // error.
  std::shared_ptr<platform::ReviewOperation> launch = _reviewFlow->LaunchReviewFlow(request->info());
  if (launch == nullptr) co_return;
  while (!launch->isDone()) co_await engine::NextFrame{};
  if (launch->error() != platform::ReviewErrorCode::NoError) {
    spdlog::info("Review flow launch ended with error {}", static_cast<int>(launch->error()));
    co_return;
  }
  // Saved with the next save of the game.
  SaveMaster::appAndDeviceData().SetInAppReviewShown();
}

}  // namespace vestrel
