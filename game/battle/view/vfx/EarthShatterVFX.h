#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace vestrel {

// A rumble: its sound four times in a row as the effect starts (frame by frame: no wake of its own).
class EarthShatterVFX : public engine::Component {
public:
  static constexpr float DELAY = 0.25f;
  static constexpr int TIMES_TO_PLAY = 4;

  std::unique_ptr<Component> Clone() const override { return std::make_unique<EarthShatterVFX>(*this); }
  void Setup(std::string audioClip) { _audioClip = std::move(audioClip); }
  int timesPlayed() const { return _timesPlayed; }

protected:
  void Start() override;
  void Update() override;

private:
  std::string _audioClip;
  int _timesPlayed = 0;
  double _startedAt = 0.0;
};

}  // namespace vestrel
