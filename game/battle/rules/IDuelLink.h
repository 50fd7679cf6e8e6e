#pragma once

namespace vestrel {

// What the battle asks of a realtime duel's link to the other device, once the link has attached
// itself to both sides (CardController::SetBattlefieldRpcHandler). The link hears the actions
// themselves through BattleActions::Applied.
class IDuelLink {
public:
  virtual ~IDuelLink() = default;
  // The battle's first turn starts on this device (whichever side starts): the local side's seed
  // goes to the peer.
  virtual void SendInitialDrawReadyRpc() = 0;
  // A double attack's first hit is done on the side the peer drives: the acting device may go on.
  virtual void SendDoubleAttackSynced() = 0;
  // The acting device holds the second hit until the peer has reached it (syncing mark, clock paused).
  virtual void DoubleAttackWaitStarted() = 0;
  virtual void DoubleAttackWaitEnded() = 0;
};

}  // namespace vestrel
