#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace vestrel::test {

// The lifecycle tests' component: writes "tag.phase" into a shared log for each lifecycle call
// (awake, enable, start, update, disable, destroy). Update is logged unless logUpdates is off (tests
// that only follow activation), counted, and may run a hook.
class LifecycleTracker : public engine::Component {
public:
  using Log = std::vector<std::string>;

  LifecycleTracker(Log& log, std::string tag, bool logUpdates = true)
      : _log(log), _tag(std::move(tag)), _logUpdates(logUpdates) {}

  std::function<void()> onUpdate;
  int updates = 0;

protected:
  void Awake() override { Add("awake"); }
  void OnEnable() override { Add("enable"); }
  void Start() override { Add("start"); }
  void Update() override {
    ++updates;
    if (_logUpdates) Add("update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Add("disable"); }
  void OnDestroy() override { Add("destroy"); }

private:
  void Add(const char* what) { _log.push_back(_tag + "." + what); }
  Log& _log;
  std::string _tag;
  bool _logUpdates;
};

}  // namespace vestrel::test
