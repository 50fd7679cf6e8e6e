#pragma once

#include <memory>
#include <string>

#include "engine/events/OneShot.h"
#include "engine/routines/Routine.h"

namespace engine {

// Progress of a background scene load. Loading finishes within a frame (progress 0.9 while the
// activation is held back); the scene then activates at the start of the next frame in which
// allowSceneActivation is true, and the operation is done (progress 1). A load that cannot happen
// (unknown scene) is done at once and failed.
class AsyncOperation {
public:
  explicit AsyncOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

  // Setting this to false holds the loaded scene back until it is set to true again.
  bool allowSceneActivation = true;

  bool isDone() const { return _done; }
  bool failed() const { return _failed; }
  float progress() const { return _progress; }
  const std::string& sceneName() const { return _sceneName; }

  // Raised once when the operation is done (activated or failed).
  OneShot<AsyncOperation&> completed;

private:
  friend class SceneManager;
  void SetProgress(float p) { _progress = p; }
  void Complete(bool failed) {
    _done = true;
    _failed = failed;
    if (!failed) _progress = 1.0f;
    completed.Invoke(*this);
  }

  std::string _sceneName;
  float _progress = 0.0f;
  bool _done = false;
  bool _failed = false;
};

// `co_await operation;` in a routine waits until the load is done (activated or failed).
WaitUntil AsRoutineWait(const std::shared_ptr<AsyncOperation>& operation);

}  // namespace engine
