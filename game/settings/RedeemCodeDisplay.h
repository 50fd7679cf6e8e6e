#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/items/ItemData.h"
#include "game/ui/general/MenuDisplay.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

namespace vestrel {

namespace platform {
class ICodeRedeemer;
}
class InputBlocker;
class RewardsDisplayer;

// The settings screen's popup for typing a code. Only a well-formed code ([A-Z0-9]{4,20} once
// upper-cased) is sent; the server hands the rewards out once per player, whichever device asks,
// and they are parked in the rewards popup until claimed.
class RedeemCodeDisplay : public MenuDisplay {
public:
  enum class Outcome { None, Invalid, NotAvailable, Redeemed };

  void Setup(engine::InputField* inputField, engine::GameObject* background, engine::GameObject* invalidCodeText,
             engine::GameObject* codeNotAvailableText, RewardsDisplayer* rewardsDisplayer, InputBlocker* inputBlocker);
  // The service; none: the accounts component's, when there is one.
  void SetCodeRedeemer(platform::ICodeRedeemer* redeemer) { _redeemer = redeemer; }

  void Show();
  void HideBackground();
  void Hide();
  // The confirm button: the typed code, upper-cased; an empty field does nothing.
  void ApplyCode();
  engine::Routine TryRedeemCode(std::string codeName);

  Outcome lastOutcome() const { return _lastOutcome; }
  // What the last redeemed code granted.
  const std::vector<ItemData>& lastRewards() const { return _lastRewards; }
  bool busy() const { return _busy; }
  void EscapeKeyPressed() override;

private:
  engine::Routine IE_ApplyCode(std::string code);
  platform::ICodeRedeemer* redeemer() const;
  void ShowOutcome(Outcome outcome);

  engine::Ref<engine::InputField> _inputField;
  engine::Ref<engine::GameObject> _background;
  engine::Ref<engine::GameObject> _invalidCodeText;
  engine::Ref<engine::GameObject> _codeNotAvailableText;
  engine::Ref<RewardsDisplayer> _rewardsDisplayer;
  engine::Ref<InputBlocker> _inputBlocker;
  platform::ICodeRedeemer* _redeemer = nullptr;
  Outcome _lastOutcome = Outcome::None;
  std::vector<ItemData> _lastRewards;
  bool _busy = false;
};

}  // namespace vestrel
