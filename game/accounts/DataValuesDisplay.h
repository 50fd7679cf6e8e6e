#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace vestrel {

class SaveObject;

// One panel of the cloud-or-local popup: a save's hero level, cards unlocked and last time in play.
class DataValuesDisplay : public engine::Component {
public:
  void Setup(engine::Text* heroLevelValue, engine::Text* cardsUnlockedValue, engine::Text* lastOnlineValue);
  void SetUI(const SaveObject& saveObject);

private:
  engine::Ref<engine::Text> _heroLevelValue;
  engine::Ref<engine::Text> _cardsUnlockedValue;
  engine::Ref<engine::Text> _lastOnlineValue;
};

}  // namespace vestrel
