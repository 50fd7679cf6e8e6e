#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace vestrel {

class MessageDisplay;
class RewardsDisplayer;

// Brings the save up to date each time "Home" loads, before any home screen starts (so in Awake),
// in this order: a maze run still flagged lost is cleared, the player id is stored, the login
// reward, the daily card sale and the task lists are refreshed when due, the merchant ship shows on
// its days, the tutorial starts when unfinished, and a save that never had it gets the one-off
// arena compensation. Each step writes its own stamp or flag, so a second load the same day changes
// nothing.
class DailyChangesHandler : public engine::Component {
public:
  static constexpr int COMPENSATION_JADE = 1000;
  static constexpr int COMPENSATION_ARENA_TOKENS = 3000;

  // The steps other screens own. Each screen fills its hook when it is built; an empty hook is a
  // step whose screen is not in the game yet.
  struct Hooks {
    std::function<std::string()> getPlayerID;              // the signed-in services player id
    std::function<void()> addAndShowLoginRewardIfNextDay;  // the login rewards screen
    std::function<void()> refreshSaleIfNextDay;           // the daily card sale
    std::function<void()> refreshTasksIfNextDay;          // the daily and weekly task lists
  };

  void Setup(MessageDisplay* messageDisplay, RewardsDisplayer* rewardsDisplayer, engine::GameObject* tutorialCanvas,
             engine::GameObject* merchantShipButton, engine::GameObject* merchantShipImage);
  Hooks hooks;

  void RunDailyChanges();
  void ShowOrHideMerchantShip();
  void ShowArenaBugCompensation();

  bool ran() const { return _ran; }

protected:
  void Awake() override;

private:
  engine::Ref<MessageDisplay> _messageDisplay;
  engine::Ref<RewardsDisplayer> _rewardsDisplayer;
  engine::Ref<engine::GameObject> _tutorialCanvas;
  engine::Ref<engine::GameObject> _merchantShipButton;
  engine::Ref<engine::GameObject> _merchantShipImage;
  bool _ran = false;
};

}  // namespace vestrel
