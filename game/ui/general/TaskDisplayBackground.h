#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vestrel {

// The background of a task row: its picture and its description text, which the task lists
// colour and fill.
class TaskDisplayBackground : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<TaskDisplayBackground>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::Image* image, engine::Text* description);
  engine::Image* image() const { return _image.get(); }
  engine::Text* description() const { return _description.get(); }

private:
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Text> _description;
};

}  // namespace vestrel
