#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace vestrel {

// A text shown only while the game clock is offline ("no connection"), kept up to date while
// enabled.
class OfflineText : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<OfflineText>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(engine::Text* text);
  void ShowText();

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<engine::Text> _text;
};

}  // namespace vestrel
