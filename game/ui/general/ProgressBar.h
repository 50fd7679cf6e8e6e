#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vestrel {

// A filled bar with a caption (a time left, a count).
class ProgressBar : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ProgressBar>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::Image* foreground, engine::Text* timeText);
  // progressValue 0 to 1 (outside: held to the nearer end; not a number: empty).
  void SetUI(float progressValue, std::string text);

  engine::Image* foreground() const { return _foreground.get(); }
  engine::Text* timeText() const { return _timeText.get(); }

private:
  engine::Ref<engine::Image> _foreground;
  engine::Ref<engine::Text> _timeText;
};

}  // namespace vestrel
