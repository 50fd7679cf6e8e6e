#pragma once

#include <filesystem>

#include "platform/review/ReviewFlow.h"

namespace vestrel::platform {

// The desktop has no store sheet: a launch records that the prompt was shown (a line in
// "review_prompts.log" in the data folder, and the count in memory) and succeeds.
class DesktopReviewFlow : public IReviewFlow {
public:
  static constexpr const char* FILE_NAME = "review_prompts.log";

  // An empty folder records in memory only.
  explicit DesktopReviewFlow(std::filesystem::path folder);

  std::shared_ptr<ReviewRequest> RequestReviewFlow() override;
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(std::shared_ptr<ReviewInfo> info) override;

  int promptsShown() const { return _promptsShown; }
  std::filesystem::path filePath() const;

private:
  std::filesystem::path _folder;
  int _promptsShown = 0;
};

}  // namespace vestrel::platform
