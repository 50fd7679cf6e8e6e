#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector3.h"

namespace vestrel {

// Where an impact part is put when it plays.
enum class AnimationPosition { AtTargets = 0, AtCenter = 1, AtFieldCenter = 2, AtSource = 3, Unchanged = 4, AtColumnCenter = 5 };

// A skill's visual effect as content: a part shown at the source, parts flying to the targets and
// parts shown at the targets, each with the particle emitter it plays (a particle settings object,
// see engine/particles/ParticleSettings.h). The template fixes when the skill's effects land.
class VFXAnimation {
public:
  // A part with behaviour of its own, put on the part that names it.
  enum class SpecialKind { MagmaEruption, EarthShatter, EnrageBorder, Reforge, SolarFlareFlame };
  struct SpecialPart {
    SpecialKind kind = SpecialKind::Reforge;
    std::string _explosion;       // magma eruption: the particles of the blast
    std::string _loopingCracks;   // magma eruption: the particles that glow until it goes off
    std::string _explosionSound;  // magma eruption: a sound type by name; empty: silent
    std::string _audioClip;       // earth shatter: a sound type by name, heard four times
    std::string _sprite;          // enrage border: the picture wiped in
    float scaleSpeed = 1.5f;      // solar flare: height lost a second
    float shrinkDelay = 0.3f;     // solar flare: before it starts shrinking
  };
  struct AppearParticle {
    std::string _mainParticleSystem;  // particle settings asset path; empty: nothing drawn
    bool _lookAtTarget = false;
    bool _setToSourcePos = true;
    std::optional<SpecialPart> _special;
  };
  struct MovingParticle {
    static constexpr float BASE_TRAVEL_TIME = 0.2f;
    std::string _mainParticleSystem;
    float _particleSpeed = 1.0f;  // world units a second
    float _startDelay = 0.0f;
    bool _lookAtTarget = false;
    // Time from its start to its arrival at a target that far away.
    float ArrivalTime(float distance) const;
  };
  struct ImpactParticle {
    std::string _mainParticleSystem;
    AnimationPosition _animationPosition = AnimationPosition::AtTargets;
    bool _trackSource = false;
    bool _lookAtTarget = false;
    // Sound types by name, heard when the part appears and _audioImpactDelay after it shows.
    std::string _onAppearClip;
    std::string _onImpactClip;
    float _audioImpactDelay = 0.5f;
    std::optional<SpecialPart> _special;
  };

  static constexpr float DEFAULT_IMPACT_DELAY = 0.5f;

  // Reads a template; anything malformed is logged with the name and gives none.
  static std::optional<VFXAnimation> FromJson(const std::string& name, const nlohmann::json& json);
  // The template of an effect that draws nothing and lands after the default delay.
  static VFXAnimation Empty(float impactDelay = DEFAULT_IMPACT_DELAY);

  const std::string& name() const { return _name; }
  const std::optional<AppearParticle>& appearParticle() const { return _appearParticle; }
  const std::vector<MovingParticle>& movingParticles() const { return _movingParticles; }
  const std::vector<ImpactParticle>& impactParticles() const { return _impactParticles; }
  float impactDelay() const { return _impactDelay; }
  bool autoDestroy() const { return _autoDestroy; }
  bool alwaysPlayImpact() const { return _alwaysPlayImpact; }
  bool setPosToCenterOfTargets() const { return _setPosToCenterOfTargets; }
  bool targetEnemyHand() const { return _targetEnemyHand; }

  // How many targets get an impact part: the impact parts bound it.
  int ImpactTargetCount(int targetCount) const;
  // The time from play to impact for these destinations (one per target, in target order): the
  // latest arrival of the parts that fly, so the effects never land before a farther projectile;
  // the template's own delay when none flies.
  float ImpactDelay(engine::Vector3 source, const std::vector<engine::Vector3>& destinations) const;

private:
  std::string _name;
  std::optional<AppearParticle> _appearParticle;
  std::vector<MovingParticle> _movingParticles;
  std::vector<ImpactParticle> _impactParticles;
  float _impactDelay = DEFAULT_IMPACT_DELAY;
  bool _autoDestroy = true;
  bool _alwaysPlayImpact = false;
  bool _setPosToCenterOfTargets = false;
  bool _targetEnemyHand = false;
};

}  // namespace vestrel
