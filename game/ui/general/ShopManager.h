#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace vestrel {

class TextHeaders;

// The shop screen's tab switch: the text tab bar picks which shop tab is shown.
class ShopManager : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<ShopManager>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  void Setup(TextHeaders* textHeaders, std::vector<engine::GameObject*> shopTabs);
  // Shows that tab only; an index without a tab hides them all (logged).
  void ShowTab(int index);

protected:
  void Start() override;

private:
  engine::Ref<TextHeaders> _textHeaders;
  std::vector<engine::Ref<engine::GameObject>> _shopTabs;
};

}  // namespace vestrel
