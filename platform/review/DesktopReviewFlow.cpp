/*
 * Answers both steps of the review flow with objects that are already finished, so a caller
 * polling isDone() need not wait. A launch is counted in memory first and then, when a folder is
 * set, appended to the log file; the file has no effect on the result returned.
 */
#include "platform/review/DesktopReviewFlow.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <fstream>
#include <system_error>

namespace vestrel::platform {

namespace {

class Finished : public ReviewRequest {
public:
  explicit Finished(ReviewErrorCode error) : _error(error) {}
  bool isDone() const override { return true; }
  ReviewErrorCode error() const override { return _error; }
  std::shared_ptr<ReviewInfo> info() const override {
    // The object carries nothing; being non-null is what the launch checks.
    return _error == ReviewErrorCode::NoError ? std::make_shared<ReviewInfo>() : nullptr;
  }

private:
  ReviewErrorCode _error;
};

}  // namespace

DesktopReviewFlow::DesktopReviewFlow(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path DesktopReviewFlow::filePath() const {
  // An empty folder joined with the name would give a relative path, and so a file in the working
  // directory; the empty path makes the launch skip the file.
  return _folder.empty() ? std::filesystem::path{} : _folder / FILE_NAME;
}

std::shared_ptr<ReviewRequest> DesktopReviewFlow::RequestReviewFlow() {
  return std::make_shared<Finished>(ReviewErrorCode::NoError);
}

std::shared_ptr<ReviewOperation> DesktopReviewFlow::LaunchReviewFlow(std::shared_ptr<ReviewInfo> info) {
  // Without a description nothing is counted or written.
  if (info == nullptr) return std::make_shared<Finished>(ReviewErrorCode::ErrorLaunchingFlow);
  ++_promptsShown;
  spdlog::info("Review prompt shown");
  const std::filesystem::path path = filePath();
  if (!path.empty()) {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    std::ofstream out(path, std::ios::app);
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    out << "review prompt shown at " << seconds << '\n';
    if (!out) spdlog::warn("The review prompt could not be recorded in '{}'", path.string());
  }
  return std::make_shared<Finished>(ReviewErrorCode::NoError);
}

}  // namespace vestrel::platform
