#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Callback.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routines/Routine.h"

namespace vestrel {

class ActiveSkillSO;
class CardController;
class Field;
class IDamageable;
class InputBlocker;
class VestrelCard;

// Turns a skill's candidates into its targets. Without a choice, or with one candidate, the
// candidates are the targets at once; the computer's side picks by itself; the player's side waits
// for a tap on one of the candidates (SetCardSelected). The chosen creature's column partner joins
// when the target kind asks for it.
//
// The player's input block picture is off while a tap is awaited; only a candidate is accepted, so
// nothing else on the board can be reached mid-action. While the player chooses, every living
// creature on both boards is unselectable (darkened) but the candidates, whose taps answer the
// choice (VestrelCard::OnCardSelected); completing a request makes every creature selectable again.
class TargetSelector : public engine::Component {
public:
  using TargetsChosen = std::function<void(std::vector<IDamageable*> targets)>;

  void Setup(InputBlocker* inputBlocker) { _inputBlocker = inputBlocker; }

  // For the pending skill of source's record; the callback runs once, in this call or at the tap.
  void RequestTarget(VestrelCard* source, CardController* cardController, bool autoSelectTarget,
                     TargetsChosen targetsChosen);
  // For the given skill; source is none for a hero skill.
  void RequestTarget(const ActiveSkillSO* skill, VestrelCard* source, CardController* cardController,
                     bool autoSelectTarget, TargetsChosen targetsChosen);
  // The computer plays the player's side too (a computer-against-computer battle): the player's
  // choices are made at once by the computer's rules.
  void SetComputerPlaysPlayer(bool value) { _computerPlaysPlayer = value; }
  bool isWaitingForPlayer() const { return static_cast<bool>(_pending); }
  const std::vector<IDamageable*>& candidates() const { return _candidates; }
  // The player's tap; false (logged) when nothing is asked or the target is no candidate.
  bool SetCardSelected(IDamageable* target);

  // One listener: the player's side, which sends the choice to a duel peer.
  engine::Callback<IDamageable&> TargetCardSelected;
  // The player's choice opened or closed: a drawn board marks the candidates, or stops marking.
  engine::Event<> ChoiceChanged;

  // The selection frame over one board, or over both for the any-creature kinds.
  static constexpr float WINDOW_WIDTH = 560.0f;
  static constexpr float CREATURE_WINDOW_HEIGHT = 270.0f;
  static constexpr float ANY_CREATURE_WINDOW_HEIGHT = 540.0f;
  bool isFrameShown() const { return _frameShown; }
  float frameHeight() const { return _frameHeight; }
  const engine::Vector3& framePosition() const { return _framePosition; }
  // The frame's cancel button: only hides the frame; the request stays open and a tap on a
  // candidate still completes it.
  void CancelClicked() { _frameShown = false; }

  // The duel peer's choice: completes the open request, or the next one to open (the message may
  // arrive before this device asks). A card that is no candidate is logged and the first
  // candidate taken, so a bad message cannot stall the battle.
  void SetPeerCardSelected(IDamageable* target);

private:
  void Complete(IDamageable* chosen);
  std::vector<Field*> Boards() const;
  void MarkCandidatesTappable();
  void ClearTapRequests();
  engine::Routine IE_PeerCardSelected(IDamageable* target);
  bool _frameShown = false;
  float _frameHeight = CREATURE_WINDOW_HEIGHT;
  engine::Vector3 _framePosition{};

  InputBlocker* _inputBlocker = nullptr;
  CardController* _cardController = nullptr;
  bool _addColumnTarget = false;
  // This request switched the input block off and switches it on again when it completes.
  bool _inputBlockerDisabled = false;
  bool _computerPlaysPlayer = false;
  std::vector<IDamageable*> _candidates;
  TargetsChosen _pending;
};

}  // namespace vestrel
