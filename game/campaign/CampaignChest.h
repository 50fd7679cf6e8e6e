#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

class ChestRewardsDisplay;

// One chest on the campaign map: its stars out of 30, closed until all three rewards are claimed;
// a tap opens its popup.
class CampaignChest : public engine::Component {
public:
  void Setup(engine::GameObject* chestClosed, engine::GameObject* chestOpen, engine::Text* starCounter,
             ChestRewardsDisplay* chestRewardsDisplay, int chestNumber);
  void SetUI();
  void ChestClicked();

  int chestNumber() const { return _chestNumber; }
  bool open() const;

protected:
  void Start() override { SetUI(); }

private:
  engine::Ref<engine::GameObject> _chestClosed;
  engine::Ref<engine::GameObject> _chestOpen;
  engine::Ref<engine::Text> _starCounter;
  engine::Ref<ChestRewardsDisplay> _chestRewardsDisplay;
  int _chestNumber = 1;
};

}  // namespace vestrel
