#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vestrel {

class HeroSO;

// A hero's portrait with its level.
class SimpleHeroDisplay : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<SimpleHeroDisplay>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::Image* image, engine::Text* levelText);
  // No hero: logged, the portrait is emptied and the level cleared.
  void SetUI(const HeroSO* heroSO, int level);

private:
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _levelText;
};

}  // namespace vestrel
