#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

// Shrinks its rect to the screen's safe area while enabled (put it on a full-screen child of a
// canvas); disabled, the rect fills its parent again.
class SafeAreaInset : public Component, public ILayoutController {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<SafeAreaInset>(*this); }
  void ApplyLayout(const UISystem& ui) override;

protected:
  void Awake() override;
  void OnDisable() override;
};

}  // namespace engine
