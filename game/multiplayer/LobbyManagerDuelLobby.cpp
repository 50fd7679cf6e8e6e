/*
 * Passes the manager's two lost-link events on and runs a leave as a routine on the manager,
 * telling the caller the outcome as a string that is empty on success. With no manager or no
 * lobby, done runs before LeaveLobby returns, so callers must be ready for that.
 */
#include "game/multiplayer/LobbyManagerDuelLobby.h"

#include <utility>

#include "engine/routines/Routine.h"
#include "game/multiplayer/LobbyManager.h"

namespace vestrel {

namespace {

// Runs done exactly once: with the outcome, or with a failure when the routine is dropped unfinished.
class LeaveReport {
public:
  explicit LeaveReport(std::function<void(const std::string&)> done) : _done(std::move(done)) {}
  ~LeaveReport() { Report("the lobby manager went away before the leave finished"); }
  LeaveReport(const LeaveReport&) = delete;
  LeaveReport& operator=(const LeaveReport&) = delete;

  // Moves the callback out and clears the member before the call, so a later Report from the
  // destructor, or one made from inside done, finds nothing to run.
  void Report(const std::string& failure) {
    auto done = std::move(_done);
    _done = nullptr;
    if (done) done(failure);
  }

private:
  std::function<void(const std::string&)> _done;
};

engine::Routine LeaveAndReport(LobbyManager* manager, std::function<void(const std::string&)> done) {
  // Lives in the coroutine's frame, so destroying the suspended routine runs the destructor and
  // done still gets a failure.
  LeaveReport report(std::move(done));
  co_await manager->LeaveLobby();
  report.Report(manager->lastLeaveFailed() ? "the lobby could not be left" : "");
}

}  // namespace

LobbyManagerDuelLobby::LobbyManagerDuelLobby(LobbyManager& manager) : _manager(&manager) {
  manager.OnDisconnect.Add(this, [this] { OnDisconnect.Invoke(); });
  manager.OnOtherPlayerDisconnect.Add(this, [this] { OnOtherPlayerDisconnect.Invoke(); });
}

LobbyManagerDuelLobby::~LobbyManagerDuelLobby() {
  if (LobbyManager* manager = _manager.get()) {
    manager->OnDisconnect.Remove(this);
    manager->OnOtherPlayerDisconnect.Remove(this);
  }
}

void LobbyManagerDuelLobby::LeaveLobby(std::function<void(const std::string& failure)> done) {
  LobbyManager* manager = _manager.get();
  if (manager == nullptr) {
    if (done) done("no lobby manager");
    return;
  }
  if (!manager->connectedLobby()) {
    if (done) done("not in a lobby");
    return;
  }
  manager->StartRoutine(LeaveAndReport(manager, std::move(done)));
}

void LobbyManagerDuelLobby::EndLink() {
  if (LobbyManager* manager = _manager.get()) manager->EndDuelLink();
}

}  // namespace vestrel
