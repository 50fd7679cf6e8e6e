#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "game/multiplayer/ILobbyDisplay.h"
#include "game/ui/general/CanvasDisplay.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace vestrel {

class BattlefieldBackground;
class DuelPlayerDisplay;
class LobbyManager;
class TextButton;

// The full-screen lobby of a duel: both players' panels (or the searching text while no opponent
// is there), the ready button, the private lobby's code, the ranked label, the leave button and
// the duel's battlefield behind them. A ranked lobby that has no opponent RANKED_TIMEOUT after it
// showed is left. Hidden, it empties itself, so the next lobby starts blank.
class LobbyDisplay : public CanvasDisplay, public ILobbyDisplay {
 public:
  static constexpr float RANKED_TIMEOUT = 30.0f;

  struct References {
    DuelPlayerDisplay* localPlayerDisplay = nullptr;
    DuelPlayerDisplay* otherPlayerDisplay = nullptr;
    BattlefieldBackground* battlefieldBackground = nullptr;
    TextButton* readyButton = nullptr;
    engine::GameObject* searchingForOpponentText = nullptr;
    engine::Text* joinCode = nullptr;
    engine::GameObject* joinCodeUI = nullptr;
    engine::GameObject* rankedMatchText = nullptr;
    engine::GameObject* exitButton = nullptr;
  };
  // What the screen reads of the duel tab and the lobby manager; by default their instances (none:
  // not ranked, nobody ready, no lobby).
  struct Sources {
    std::function<bool()> isRankedMatch;
    std::function<bool()> thisPlayerReady;
    std::function<bool()> otherPlayerReady;
    std::function<bool()> isPrivate;
    std::function<std::string()> lobbyJoinCode;
    std::function<void()> leaveLobby;
    static Sources FromInstances();
  };

  // canvas: the screen's object, switched by Show and Hide; this component sits on it.
  void Setup(engine::GameObject* canvas, const References& references, Sources sources = Sources::FromInstances());

  // Redraws whenever the manager connects to a lobby, until this screen or the manager goes.
  void Connect(LobbyManager& manager);

  void SetLocalPlayerDisplay(const CombatNetworkData& record) override;
  void SetEnemyPlayerDisplay(const CombatNetworkData& record) override;
  void SetBackgroundType(BackgroundType backgroundType) override;
  void UpdateUI() override;
  void Hide() override { CanvasDisplay::Hide(); }

  void OnAfterEnable() override;
  void OnAfterDisable() override;

  bool timeoutRunning() const { return static_cast<bool>(_timeout); }

 protected:
  void OnDestroy() override;

 private:
  // Fills one player panel from its record, or hides it when the record is empty.
  void SetPanel(DuelPlayerDisplay* panel, const CombatNetworkData& record);
  engine::Routine IE_LeaveIfRankedMatchTimesOut();
  bool Read(const std::function<bool()>& source) const { return source && source(); }

  engine::Ref<DuelPlayerDisplay> _localPlayerDisplay;
  engine::Ref<DuelPlayerDisplay> _otherPlayerDisplay;
  engine::Ref<BattlefieldBackground> _battlefieldBackground;
  engine::Ref<TextButton> _readyButton;
  engine::Ref<engine::GameObject> _searchingForOpponentText;
  engine::Ref<engine::Text> _joinCode;
  engine::Ref<engine::GameObject> _joinCodeUI;
  engine::Ref<engine::GameObject> _rankedMatchText;
  engine::Ref<engine::GameObject> _exitButton;
  Sources _sources;
  engine::RoutineHandle _timeout;
  engine::Ref<LobbyManager> _manager;
};

}  // namespace vestrel
