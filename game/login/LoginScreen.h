#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

class CloudLoadDisplay;
class InputBlocker;
class LanguageSelectionDisplay;
class SaveObject;

// The login scene's controller: the sign-in buttons while online and signed out, the offline
// interface with its play-offline button while offline, and the tap-to-start line with the home
// loader once signed in (or playing offline). Every change of the online state and the end of
// every account step work the state out again.
class LoginScreen : public engine::Component {
public:
  static constexpr float ANIM_DURATION = 0.9f;

  enum class State { Offline, OfflinePlay, SignedOut, SignedIn };

  struct View {
    engine::GameObject* offlineUI = nullptr;
    engine::GameObject* onlineUI = nullptr;
    engine::GameObject* loginButtons = nullptr;
    engine::GameObject* playOfflineButton = nullptr;
    InputBlocker* inputBlocker = nullptr;
    engine::Text* tapToStartText = nullptr;
    engine::Text* playerLoggedInText = nullptr;
    engine::Text* offlineModeText = nullptr;
    engine::GameObject* homeLoader = nullptr;
    CloudLoadDisplay* cloudLoadDisplay = nullptr;
    LanguageSelectionDisplay* languageSelectionDisplay = nullptr;
  };

  void Setup(View view) { _view = view; }
  // The game clock's online state by default.
  void SetOnlineCheck(std::function<bool()> isOnline) { _isOnline = std::move(isOnline); }

  void UpdateUI();
  void SetOnlineOfflineUI();
  void GuestLogin();
  void PlayerAccountLogin();
  void PlayOffline();
  void BlockInput();
  void DeblockInputAndUpdateUI();
  void CloudDataFound(SaveObject& cloud);

  // What shows now, worked out from the objects (tests and tools).
  State state() const;

protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

private:
  bool isOnline() const;
  static bool Shown(const engine::GameObject* object);

  View _view;
  std::function<bool()> _isOnline;
  engine::EventToken _connectivityToken;
  float _pulse = 0.0f;
  bool _offlinePlay = false;
};

}  // namespace vestrel
