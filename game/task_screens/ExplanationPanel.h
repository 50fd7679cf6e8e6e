#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/ui/general/MenuDisplay.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class TextLocalizerUI;

// The popup that explains a new-player benefit: darkens the screen behind it; the back key or a tap
// on the backdrop closes it.
class ExplanationPanel : public MenuDisplay {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ExplanationPanel>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupPanel(engine::GameObject* ui, TextLocalizerUI* text);

  void Show(const std::string& explanationKey);
  void Hide();
  void HideUI();
  void EscapeKeyPressed() override { Hide(); }

private:
  engine::Ref<engine::GameObject> _UI;
  engine::Ref<TextLocalizerUI> _text;
};

}  // namespace vestrel
