#pragma once

#include <memory>

namespace vestrel::platform {

// How a step of the store's review flow ended.
enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, StoreNotFound };

// A step of the flow that finishes later; polled by its caller.
class ReviewOperation {
public:
  virtual ~ReviewOperation() = default;
  virtual bool isDone() const = 0;
  virtual ReviewErrorCode error() const = 0;
};

// What a finished request yields: the description the launch needs.
class ReviewInfo {
public:
  virtual ~ReviewInfo() = default;
};

class ReviewRequest : public ReviewOperation {
public:
  // Only once done without an error.
  virtual std::shared_ptr<ReviewInfo> info() const = 0;
};

// The store's in-app review flow: request it, then launch it with the description.
class IReviewFlow {
public:
  virtual ~IReviewFlow() = default;
  virtual std::shared_ptr<ReviewRequest> RequestReviewFlow() = 0;
  virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(std::shared_ptr<ReviewInfo> info) = 0;
};

}  // namespace vestrel::platform
