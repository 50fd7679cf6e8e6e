#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Callback.h"
#include "game/ui/general/SortType.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace vestrel {

// One button of a list's sort bar: reports its order when tapped and shows its pressed picture
// while the list is sorted that way.
class SortButton : public engine::Component {
public:
  std::unique_ptr<Component> Clone() const override { return std::make_unique<SortButton>(*this); }
  void RemapReferences(const engine::CloneMap& map) override;

  // button may be null when the owner binds ButtonClicked itself.
  void Setup(engine::GameObject* clickedImage, SortType sortType, engine::Button* button = nullptr);
  void ButtonClicked();
  void SetUI(SortType currentSortType);

  SortType sortType() const { return _sortType; }

  engine::Callback<SortType> SortButtonClicked;

private:
  engine::Ref<engine::GameObject> _clickedImage;
  SortType _sortType = SortType::Name;
};

}  // namespace vestrel
