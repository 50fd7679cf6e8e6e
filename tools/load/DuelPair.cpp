/*
 * Puts load on the online servers by playing one host and one guest through duel after duel and
 * timing the steps. Run signs both in, builds their services on one shared transport, then calls
 * PrivateDuel or RankedDuel until its end time; each of those prepares a lobby and hands it to
 * Play. A service call goes through Step, which waits in PumpUntil while the queue is pumped and
 * then files the outcome with Record or Error. A false result travels back up to Run, which counts
 * the failed duel and goes on. The services use the sign-ins and the transport, so they are built
 * after these and torn down before them.
 */
#include "tools/load/DuelPair.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <thread>

#include "platform/online/CredentialFile.h"
#include "platform/online/RelayPeerTransport.h"
#include "protocol/MatchmakerRoutes.h"

namespace vestrel::tools {

namespace pf = vestrel::platform;

namespace {
double Ms(DuelPair::Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(DuelPair::Clock::now() - since).count();
}
}  // namespace

DuelPair::DuelPair(Settings settings, const std::filesystem::path& scratch, const std::string& name)
    : _settings(std::move(settings)) {
  // A setting of 0 or less still gives one connection.
  _transport = std::make_unique<pf::HttpTransport>(_queue, std::max(1, _settings.connections));
  // The two players keep separate credential files, such as "a-host.json" and "a-guest.json" for
  // the name "a". Pairs that share a scratch folder therefore need different names.
  _hostAuth = std::make_unique<pf::ServerPlatformAuth>(_settings.hostUrl, *_transport,
                                                       pf::CredentialFile(scratch / (name + "-host.json")));
  _guestAuth = std::make_unique<pf::ServerPlatformAuth>(_settings.guestUrl, *_transport,
                                                        pf::CredentialFile(scratch / (name + "-guest.json")));
}

DuelPair::~DuelPair() {
  // The order matters: the matchmakers, lobbies and relays hold references to the sign-ins and the
  // transport, and the sign-ins to the transport. The queue is pumped last, while the other
  // members, such as the stats, still exist.
  _hostMatchmaker.reset();
  _guestMatchmaker.reset();
  _hostLobby.reset();
  _guestLobby.reset();
  _hostRelay.reset();
  _guestRelay.reset();
  _hostAuth.reset();
  _guestAuth.reset();
  _transport.reset();
  _queue.Pump();
}

void DuelPair::Run(Clock::time_point start, Clock::time_point end) {
  // Without both sign-ins no duel is tried: failed grows by one and ended stays empty.
  if (!SignIn(*_hostAuth) || !SignIn(*_guestAuth)) {
    ++failed;
    return;
  }
  _hostLobby = std::make_unique<pf::ServerLobbyService>(_settings.hostUrl, *_transport, _queue, *_hostAuth);
  _guestLobby = std::make_unique<pf::ServerLobbyService>(_settings.guestUrl, *_transport, _queue, *_guestAuth);
  _hostRelay = std::make_unique<pf::ServerRelayService>(_settings.hostUrl, *_transport, *_hostAuth);
  _guestRelay = std::make_unique<pf::ServerRelayService>(_settings.guestUrl, *_transport, *_guestAuth);
  _hostMatchmaker = std::make_unique<pf::ServerMatchmakerService>(_settings.hostUrl, *_transport, *_hostAuth);
  _guestMatchmaker = std::make_unique<pf::ServerMatchmakerService>(_settings.guestUrl, *_transport, *_guestAuth);
  // Seeded from the pair's own points, so pairs with different points pause differently, while a
  // repeated run draws the same numbers.
  std::mt19937 random(static_cast<unsigned>(_settings.rankedPoints));
  // With thinkMs 1000 the pause is 500 to 1500 ms; with 0 it is always 0. A negative value would
  // give the distribution a lower bound above its upper one, which it does not allow.
  std::uniform_int_distribution<int> think(_settings.thinkMs / 2, _settings.thinkMs * 3 / 2);
  // The first duel starts somewhere in one think time, so the pairs do not all start at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, _settings.thinkMs)(random)));
  // The end is tested between duels, so a duel begun just before it is still played out and
  // counted.
  while (Clock::now() < end) {
    // The counter moves only when ranked duels are on. It starts at 0, so the first duel is
    // private, the second ranked, the third private again.
    const bool ranked = _settings.ranked && _duels++ % 2 == 1;
    const bool ok = ranked ? RankedDuel() : PrivateDuel();
    ended.emplace_back(std::chrono::duration<double>(Clock::now() - start).count(), ok);
    if (ok) {
      ++passed;
    } else {
      ++failed;
    }
    // After a failure the pause is a fixed 100 ms, which keeps a refusing server from being asked
    // in a tight loop even when thinkMs is 0. Sleeping in 5 ms slices lets the pause stop at the
    // end time.
    const auto rest = Clock::now() + std::chrono::milliseconds(ok ? think(random) : 100);
    while (Clock::now() < rest && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool DuelPair::PumpUntil(const std::function<bool()>& done, std::vector<pf::IPeerTransport*> links, int maxMs) {
  const auto until = Clock::now() + std::chrono::milliseconds(maxMs);
  // The condition is tested before the clock, so something already done succeeds without pumping,
  // and something that finishes in the last pass still counts. The links must outlive the call, as
  // they are held by plain pointer.
  while (!done()) {
    if (Clock::now() > until) return false;
    const int ran = _queue.Pump();
    for (auto* l : links) l->Poll();
    // It sleeps only when the queue had nothing to run; otherwise the next pass follows at once.
    // With links open the sleep is shorter, so that less of it ends up in the measured round
    // trips.
    if (ran == 0) std::this_thread::sleep_for(std::chrono::microseconds(links.empty() ? 500 : 200));
  }
  return true;
}

void DuelPair::Record(const char* name, Clock::time_point t0) {
  stats[_settings.stepPrefix + name].ms.push_back(Ms(t0));
  if (counted) counted(true);
}

void DuelPair::Error(const char* name, const std::string& why) {
  auto& s = stats[_settings.stepPrefix + name];
  // The first three errors of a step name are printed and later ones are just counted, so a server
  // that is down does not flood the output.
  if (++s.errors <= 3) std::fprintf(stderr, "%s%s failed: %s\n", _settings.stepPrefix.c_str(), name, why.empty() ? "-" : why.c_str());
  if (counted) counted(false);
}

template <class Call>
bool DuelPair::Step(const char* name, const std::shared_ptr<Call>& call) {
  // The call was already made when the argument was evaluated, so the time runs from just after
  // the request to the pass that sees the answer.
  const auto t0 = Clock::now();
  const bool ok = PumpUntil([&] { return call->isDone(); }) && call->succeeded();
  if (ok) {
    Record(name, t0);
  } else {
    // "no answer" covers both a call still open after the 10 s limit and one that ended without an
    // error object.
    Error(name, call->isDone() && call->error() ? call->error()->message : "no answer");
  }
  return ok;
}

bool DuelPair::SignIn(pf::ServerPlatformAuth& auth) {
  // The second call is made only if the first succeeded. Both are filed under "sign-in", so one
  // full sign-in adds two latencies.
  return Step("sign-in", auth.Initialize()) && Step("sign-in", auth.SignInAnonymously());
}

bool DuelPair::AllocateRelay(const char* visibility, pf::RelayAllocation& allocation,
                             pf::CreateLobbyOptions& options) {
  auto made = _hostRelay->CreateAllocation(2);
  if (!Step("relay allocation", made)) return false;
  auto joinCode = _hostRelay->GetJoinCode(made->result().allocationId);
  if (!Step("relay join code", joinCode)) return false;
  // The outputs are written once both calls have succeeded; a failure leaves them as the caller
  // passed them.
  allocation = made->result();
  options.isPrivate = true;
  // The guest gets the join code from this entry of the lobby's data; PrivateDuel and RankedDuel
  // read it back under the same key and pass it to Play.
  options.data["j"] = {joinCode->result(), visibility};
  return true;
}

bool DuelPair::PrivateDuel() {
  pf::RelayAllocation allocation;
  pf::CreateLobbyOptions options;
  if (!AllocateRelay("member", allocation, options)) return false;
  auto lobby = _hostLobby->CreateLobby("Duel_Load", 2, options);
  if (!Step("lobby create", lobby)) return false;
  const pf::LobbyRecord made = lobby->result();
  // The delete is sent once, when the inner lambda is built, and its capture keeps the call alive
  // while it is polled. The outcome is ignored and not filed in the stats.
  auto cleanUp = [&] { PumpUntil([d = _hostLobby->DeleteLobby(made.id)] { return d->isDone(); }); };
  bool left = false;
  pf::LobbyEventCallbacks events;
  // Once true the flag stays true, so a later change of another kind cannot hide the guest's leave
  // from Play.
  events.lobbyChanged = [&left](const pf::LobbyChanges& c) { left = left || c.playerLeft.has_value(); };
  if (!Step("lobby subscribe", _hostLobby->SubscribeToLobbyEvents(made.id, events))) {
    cleanUp();
    return false;
  }
  auto joined = _guestLobby->JoinLobbyByCode(made.lobbyCode);
  // The key is checked first because at() below throws when it is missing.
  if (!Step("lobby join by code", joined) || joined->result().data.count("j") == 0) {
    cleanUp();
    return false;
  }
  return Play(allocation, made, joined->result().data.at("j").value, left);
}

bool DuelPair::RankedDuel() {
  const pf::MatchmakerPlayer host{_hostAuth->playerId(), {{std::string(protocol::RANKED_POINTS), _settings.rankedPoints}}};
  const pf::MatchmakerPlayer guest{_guestAuth->playerId(), {{std::string(protocol::RANKED_POINTS), _settings.rankedPoints}}};
  pf::CreateTicketOptions queue;
  queue.queueName = std::string(protocol::RANKED_QUEUE_NAME);
  auto hostTicket = _hostMatchmaker->CreateTicket({host}, queue);
  if (!Step("ranked ticket", hostTicket)) return false;
  auto guestTicket = _guestMatchmaker->CreateTicket({guest}, queue);
  if (!Step("ranked ticket", guestTicket)) {
    // Takes the host's ticket out of the queue, so that it is not matched later with nobody
    // waiting for it.
    PumpUntil([d = _hostMatchmaker->DeleteTicket(hostTicket->result().id)] { return d->isDone(); });
    return false;
  }
  // Both ask once a second, as the queue screen does, until both are matched.
  const auto queued = Clock::now();
  std::string hostMatch, guestMatch;
  bool gaveUp = false;
  while (!gaveUp && (hostMatch.empty() || guestMatch.empty())) {
    const auto second = Clock::now() + std::chrono::seconds(1);
    // Serves as a one-second sleep that keeps the queue pumped. The first status is therefore
    // asked a second after queueing.
    PumpUntil([&] { return Clock::now() >= second; });
    // The tuples are copies, but the third element points at the outer string, so a match id
    // written through it outlasts the loop.
    for (auto [service, ticket, match] : {std::tuple{_hostMatchmaker.get(), hostTicket->result().id, &hostMatch},
                                          std::tuple{_guestMatchmaker.get(), guestTicket->result().id, &guestMatch}}) {
      if (!match->empty()) continue;
      auto status = service->GetTicket(ticket);
      if (!Step("ranked ticket status", status)) {
        gaveUp = true;
        break;
      }
      const auto& value = status->result().value;
      // An empty value means no status yet, and the player is asked again in the next round.
      if (value && value->status == protocol::TicketStatus::Found) *match = value->matchId;
      if (value && (value->status == protocol::TicketStatus::Timeout || value->status == protocol::TicketStatus::Failed)) {
        Error("ranked match", "the ticket ended without a match: " + value->message);
        gaveUp = true;
        break;
      }
    }
    if (!gaveUp && Clock::now() - queued > std::chrono::seconds(20)) {
      Error("ranked match", "no match in 20 s");
      gaveUp = true;
    }
  }
  // The match is taken (or given up): the tickets have done their work.
  auto hostGone = _hostMatchmaker->DeleteTicket(hostTicket->result().id);
  auto guestGone = _guestMatchmaker->DeleteTicket(guestTicket->result().id);
  // Runs on the give-up path too, so neither ticket stays queued.
  PumpUntil([&] { return hostGone->isDone() && guestGone->isDone(); });
  if (gaveUp) return false;
  if (hostMatch != guestMatch) {
    Error("ranked match", "the two players were matched with others");
    return false;
  }
  // The time covers whole one-second rounds, the status calls and the tickets' deletion: a match
  // seen at the third ask is filed as at least 3000 ms.
  Record("ranked match wait", queued);
  pf::RelayAllocation allocation;
  pf::CreateLobbyOptions options;
  if (!AllocateRelay("public", allocation, options)) return false;
  // The host goes first and is waited for, because its options carry the join code that the guest
  // needs from the lobby.
  auto made = _hostLobby->CreateOrJoinLobby(hostMatch, "Ranked_" + hostMatch, 2, options);
  if (!Step("ranked lobby", made)) return false;
  const pf::LobbyRecord lobby = made->result();
  auto cleanUp = [&] { PumpUntil([d = _hostLobby->DeleteLobby(lobby.id)] { return d->isDone(); }); };
  bool left = false;
  pf::LobbyEventCallbacks events;
  events.lobbyChanged = [&left](const pf::LobbyChanges& c) { left = left || c.playerLeft.has_value(); };
  if (lobby.hostId != _hostAuth->playerId() || !Step("lobby subscribe", _hostLobby->SubscribeToLobbyEvents(lobby.id, events))) {
    // Tells the two causes apart: a refused subscription was already filed by Step, a foreign host
    // was not.
    if (lobby.hostId != _hostAuth->playerId()) Error("ranked lobby", "the host did not make the match's lobby");
    cleanUp();
    return false;
  }
  auto joined = _guestLobby->CreateOrJoinLobby(hostMatch, "Ranked_" + hostMatch, 2, options);
  if (!Step("ranked lobby", joined) || joined->result().data.count("j") == 0) {
    cleanUp();
    return false;
  }
  return Play(allocation, lobby, joined->result().data.at("j").value, left);
}

bool DuelPair::Play(const pf::RelayAllocation& hostSide, const pf::LobbyRecord& lobby, const std::string& joinCode,
                    const bool& left) {
  // Used only until the relay is joined; after that the counted delete at the end takes over.
  auto cleanUp = [&] { PumpUntil([d = _hostLobby->DeleteLobby(lobby.id)] { return d->isDone(); }); };
  auto seat = _guestRelay->JoinAllocation(joinCode);
  if (!Step("relay join", seat)) {
    cleanUp();
    return false;
  }
  const auto linkStart = Clock::now();
  auto host = _hostRelay->OpenHostTransport(hostSide);
  auto guest = _guestRelay->OpenClientTransport(seat->result());
  std::vector<std::vector<std::uint8_t>> hostHeard;
  host->MessageReceived = [&](std::vector<std::uint8_t> m) { hostHeard.push_back(std::move(m)); };
  // The guest answers every message, as an opponent's device acknowledges a move.
  guest->MessageReceived = [&](std::vector<std::uint8_t> m) { guest->Send(std::move(m)); };
  bool ok = PumpUntil([&] { return host->IsConnected() && guest->IsConnected(); }, {host.get(), guest.get()});
  if (ok) {
    Record("relay link up", linkStart);
  } else {
    Error("relay link up");
  }
  for (int i = 0; ok && i < _settings.messages; ++i) {
    const std::string text = "move " + std::to_string(i);
    const auto t0 = Clock::now();
    host->Send(std::vector<std::uint8_t>(text.begin(), text.end()));
    // Messages go one at a time, so more than i answers means that answer i is in: message 0 waits
    // for a size of 1. The text is then compared, and a wrong or late answer ends the loop.
    ok = PumpUntil([&] { return hostHeard.size() > static_cast<std::size_t>(i); }, {host.get(), guest.get()});
    if (ok && std::string(hostHeard.back().begin(), hostHeard.back().end()) == text) {
      Record("round trip", t0);
    } else {
      ok = false;
      Error("round trip");
    }
  }
  guest->Close();
  host->Close();
  // Taken before the removal is sent, so the time until the host hears of the leave includes that
  // call.
  const auto leaveStart = Clock::now();
  if (ok) ok = Step("lobby leave", _guestLobby->RemovePlayer(lobby.id, _guestAuth->playerId()));
  if (ok) {
    ok = PumpUntil([&] { return left; });
    if (ok) {
      Record("leave heard by host", leaveStart);
    } else {
      Error("leave heard by host");
    }
  }
  // Runs whether or not the duel went well, so the lobby does not stay behind. A failed delete
  // fails the duel, but a good one does not mend an earlier failure.
  if (!Step("lobby delete", _hostLobby->DeleteLobby(lobby.id))) ok = false;
  return ok;
}

}  // namespace vestrel::tools
