#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"

namespace vestrel {

class CardController;
class ImpactParticle;

// The root of one played copy of an effect template: its impact parts by target index, and the
// moment it plays, which the special parts of the template listen to.
class PlayedVFXAnimation : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<PlayedVFXAnimation>(*this); }

  void Setup(std::string templateName) { _templateName = std::move(templateName); }
  const std::string& templateName() const { return _templateName; }
  void AddImpactParticle(ImpactParticle* impactParticle);
  // The impact part of that target; none past the end (or when it is gone).
  ImpactParticle* GetImpactParticle(int targetIndex) const;
  std::vector<ImpactParticle*> ImpactParticles() const;

  // Raised first when the copy plays, with the acting side (none for a portrait's or a rebound's
  // effect). One listener.
  engine::Callback<CardController*> OnPlay;
  void Play(CardController* cardController);

  // A copy that keeps its parts as lasting marks goes once the last of them has been ended.
  void SetDestroyWhenPartsGone(bool value) { _destroyWhenPartsGone = value; }
  // Goes at the first frame that many seconds of scaled time from now. Watched frame by frame, not
  // timed, so a battle that jumps from wake to wake jumps the same with or without the window.
  void DestroyAfter(float seconds);

protected:
  void LateUpdate() override;

private:
  std::string _templateName;
  std::vector<engine::Ref<ImpactParticle>> _impactParticles;
  bool _destroyWhenPartsGone = false;
  double _destroyAt = -1.0;
};

}  // namespace vestrel
