#pragma once

#include <functional>
#include <string>
#include <utility>

namespace vestrel {

// One move the computer opponent may make now: what it does and how much it wants it. The label
// names the move in logs and event records.
class AiMove {
public:
  AiMove(std::function<void()> OnActivated, float priority, std::string label = {})
      : _OnActivated(std::move(OnActivated)), _priority(priority), _label(std::move(label)) {}

  float priority() const { return _priority; }
  const std::string& label() const { return _label; }
  void Activate() const {
    if (_OnActivated) _OnActivated();
  }

private:
  std::function<void()> _OnActivated;
  float _priority = 0.0f;
  std::string _label;
};

}  // namespace vestrel
