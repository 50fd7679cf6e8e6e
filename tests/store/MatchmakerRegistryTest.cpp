#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "protocol/LobbyRoutes.h"
#include "protocol/MatchmakerRoutes.h"
#include "server/core/ServerClock.h"
#include "server/lobby/LobbyRegistry.h"
#include "server/lobby/RedisLobbyState.h"
#include "server/matchmaker/MatchmakerRegistry.h"
#include "server/matchmaker/MemoryTicketState.h"
#include "server/matchmaker/RedisTicketState.h"
#include "server/redis/RedisPool.h"
#include "server/security/Secrets.h"
#include "store/StateBackings.h"

namespace vestrel::server::matchmaker {
namespace {

using protocol::TicketStatus;

// The queue's rules against tickets in this process and in Redis.
class MatchmakerRegistryTest : public testing::TestWithParam<Backing> {
protected:
  // Standing still: the cases step whole seconds up to a window's exact edge.
  ServerClock clock = ServerClock::StandingAt(1800000000);
  std::string prefix = FreshPrefix();
  std::unique_ptr<lobby::LobbyRegistry> ownedLobbies = NewLobbies(prefix);
  lobby::LobbyRegistry& lobbies = *ownedLobbies;
  std::unique_ptr<MatchmakerRegistry> owned = NewQueue(prefix, lobbies);
  MatchmakerRegistry& registry = *owned;

  void SetUp() override {
    ASSERT_TRUE(Secrets::Init());
    if (GetParam() == Backing::Redis) {
      ASSERT_NE(TestRedis(), nullptr) << "no Redis to test against";
    }
  }

  bool InRedis() const { return GetParam() == Backing::Redis && TestRedis() != nullptr; }
  std::unique_ptr<lobby::LobbyRegistry> NewLobbies(const std::string& keys) {
    if (!InRedis()) return std::make_unique<lobby::LobbyRegistry>(clock);
    return std::make_unique<lobby::LobbyRegistry>(clock, std::make_unique<lobby::RedisLobbyState>(*TestRedis(), keys));
  }
  // A queue of its own (keys: FreshPrefix()), or one more instance on the same tickets (prefix).
  std::unique_ptr<MatchmakerRegistry> NewQueue(const std::string& keys, lobby::LobbyRegistry& on) {
    if (!InRedis()) return std::make_unique<MatchmakerRegistry>(clock, on);
    return std::make_unique<MatchmakerRegistry>(clock, on, std::make_unique<RedisTicketState>(*TestRedis(), keys));
  }

  // Moves the server clock on; the listed players ask about their tickets on the way, once a
  // second as the game does, so only those who stop asking are dropped.
  void Wait(std::int64_t seconds, std::initializer_list<std::pair<std::string, std::string>> asking = {}) {
    for (std::int64_t s = 0; s < seconds; ++s) {
      clock.SetOffset(clock.offset() + 1);
      for (const auto& [player, ticket] : asking) registry.Status(player, ticket);
    }
  }
  TicketAnswer Ask(const std::string& player, const std::string& ticket) {
    const auto a = registry.Status(player, ticket);
    EXPECT_TRUE(a.has_value()) << player;
    return a.value_or(TicketAnswer{TicketStatus::Failed, "", "gone"});
  }
  std::string Ticket(const std::string& player, std::int64_t points) {
    const auto t = registry.Create(player, points);
    EXPECT_TRUE(t.has_value());
    return t.value_or("");
  }
};

TEST_P(MatchmakerRegistryTest, PairsNearPointsAndWidensTheWindowWithTheNewerTicketsWait) {
  struct Case {
    const char* name;
    std::int64_t a, b;       // points
    std::int64_t bornApart;  // seconds between the two tickets
    std::int64_t waited;     // seconds the newer one has waited at the sweep
    bool matched;
  } cases[] = {
      {"same points at once", 1000, 1000, 0, 0, true},
      {"neighbouring ranks at once", 1000, 1100, 0, 0, true},
      {"just out of reach at once", 1000, 1101, 0, 0, false},
      {"150 apart after 9 s", 1200, 1050, 0, 9, false},
      {"150 apart after 10 s", 1200, 1050, 0, 10, true},
      {"300 apart after 39 s", 1000, 1300, 0, 39, false},
      {"300 apart after 40 s", 1000, 1300, 0, 40, true},
      {"lowest and highest rank after 59 s", 1000, 1400, 0, 59, false},
      {"lowest and highest rank after 60 s", 1000, 1400, 0, 60, true},
      // The older ticket's long wait does not stretch the newcomer's window.
      {"150 apart, older waited 50 s, newer 0 s", 1000, 1150, 50, 0, false},
      {"150 apart, older waited 60 s, newer 10 s", 1000, 1150, 50, 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto queue = NewQueue(FreshPrefix(), lobbies);
    MatchmakerRegistry& mm = *queue;
    const std::string ta = *mm.Create("a", c.a);
    for (std::int64_t s = 0; s < c.bornApart; ++s) {
      clock.SetOffset(clock.offset() + 1);
      mm.Status("a", ta);
      mm.Sweep();  // alone, a cannot pair
    }
    const std::string tb = *mm.Create("b", c.b);
    for (std::int64_t s = 0; s < c.waited; ++s) {
      clock.SetOffset(clock.offset() + 1);
      mm.Status("a", ta);
      mm.Status("b", tb);
      if (s + 1 < c.waited) mm.Sweep();
    }
    // Sweeps before the last second must not have paired a pair that is only in reach at the end.
    EXPECT_NE(mm.Status("a", ta)->status, TicketStatus::Found);
    const SweepReport r = mm.Sweep();
    EXPECT_EQ(r.matched, c.matched ? 1 : 0);
    const auto a = *mm.Status("a", ta);
    const auto b = *mm.Status("b", tb);
    EXPECT_EQ(a.status, c.matched ? TicketStatus::Found : TicketStatus::InProgress);
    EXPECT_EQ(b.status, a.status);
    EXPECT_EQ(a.matchId, b.matchId);
    EXPECT_EQ(a.matchId.empty(), !c.matched);
  }
}

TEST_P(MatchmakerRegistryTest, TheOldestTicketsPairFirstAndAnOutOfReachOneWaits) {
  const std::string a = Ticket("a", 1000);
  Wait(1, {{"a", a}});
  const std::string far = Ticket("far", 1400);
  Wait(1, {{"a", a}, {"far", far}});
  const std::string b = Ticket("b", 1050);
  Wait(1, {{"a", a}, {"far", far}, {"b", b}});
  const std::string c = Ticket("c", 1000);
  registry.Sweep();
  EXPECT_EQ(Ask("a", a).status, TicketStatus::Found);
  EXPECT_EQ(Ask("b", b).matchId, Ask("a", a).matchId);
  EXPECT_EQ(Ask("far", far).status, TicketStatus::InProgress);
  EXPECT_EQ(Ask("c", c).status, TicketStatus::InProgress);
}

TEST_P(MatchmakerRegistryTest, TheMatchIdsLobbyAdmitsTheMatchedPairOnly) {
  const std::string a = Ticket("a", 1200);
  const std::string b = Ticket("b", 1200);
  registry.Sweep();
  const std::string matchId = Ask("a", a).matchId;
  ASSERT_FALSE(matchId.empty());
  ASSERT_TRUE(lobby::LobbyRegistry::IsValidLobbyId(matchId));
  lobby::LobbyOptions options;
  options.name = "Ranked_Lobby_" + matchId;
  options.isPrivate = true;
  const auto stranger = lobbies.CreateOrJoin("eve", matchId, options);
  ASSERT_FALSE(stranger);
  EXPECT_EQ(stranger.refusal.reason, protocol::LobbyReason::NOT_ADMITTED);
  const auto host = lobbies.CreateOrJoin("b", matchId, options);
  const auto guest = lobbies.CreateOrJoin("a", matchId, options);
  ASSERT_TRUE(host && guest);
  EXPECT_EQ((*guest.value)["hostId"], "b");
  EXPECT_EQ((*guest.value)["players"].size(), 2u);
  EXPECT_FALSE(lobbies.CreateOrJoin("eve", matchId, options));
  // Two matches never share an id.
  const std::string c = Ticket("c", 1000);
  const std::string d = Ticket("d", 1000);
  registry.Sweep();
  EXPECT_NE(Ask("c", c).matchId, matchId);
}

TEST_P(MatchmakerRegistryTest, AnUnmatchedTicketTimesOutAndIsNeverMatchedAfter) {
  const std::string a = Ticket("a", 1000);
  Wait(protocol::MATCHMAKER_TICKET_TIMEOUT_SECONDS - 1, {{"a", a}});
  EXPECT_EQ(registry.Sweep().timedOut, 0);
  EXPECT_EQ(Ask("a", a).status, TicketStatus::InProgress);
  Wait(1, {{"a", a}});
  EXPECT_EQ(registry.Sweep().timedOut, 1);
  EXPECT_EQ(Ask("a", a).status, TicketStatus::Timeout);
  const std::string b = Ticket("b", 1000);
  EXPECT_EQ(registry.Sweep().matched, 0);
  EXPECT_EQ(Ask("a", a).status, TicketStatus::Timeout);
  EXPECT_EQ(Ask("b", b).status, TicketStatus::InProgress);
}

TEST_P(MatchmakerRegistryTest, ADeletedTicketIsForgottenAndOnlyItsPlayerDeletesIt) {
  const std::string a = Ticket("a", 1000);
  EXPECT_FALSE(registry.Delete("b", a));
  EXPECT_FALSE(registry.Status("b", a).has_value());
  EXPECT_TRUE(registry.Delete("a", a));
  EXPECT_FALSE(registry.Status("a", a).has_value());
  EXPECT_FALSE(registry.Delete("a", a));
  const std::string b = Ticket("b", 1000);
  EXPECT_EQ(registry.Sweep().matched, 0);
  EXPECT_EQ(Ask("b", b).status, TicketStatus::InProgress);
  EXPECT_EQ(registry.ticketCount(), 1u);
}

TEST_P(MatchmakerRegistryTest, ANewTicketReplacesThePlayersOldOne) {
  const std::string first = Ticket("a", 1000);
  const std::string second = Ticket("a", 1400);
  EXPECT_NE(first, second);
  EXPECT_FALSE(registry.Status("a", first).has_value());
  EXPECT_EQ(registry.ticketCount(), 1u);
  // The old ticket's points are gone with it: a 1000 player is out of reach of the new 1400.
  const std::string b = Ticket("b", 1000);
  EXPECT_EQ(registry.Sweep().matched, 0);
  EXPECT_EQ(Ask("b", b).status, TicketStatus::InProgress);
  // b's own new ticket at 1400 is in reach of a's.
  Ticket("b", 1400);
  EXPECT_EQ(registry.Sweep().matched, 1);
}

TEST_P(MatchmakerRegistryTest, ATicketNobodyAsksAboutIsDroppedAndNotMatched) {
  const std::string gone = Ticket("gone", 1000);
  const std::string stays = Ticket("stays", 1300);
  Wait(protocol::MATCHMAKER_POLL_GRACE_SECONDS, {{"stays", stays}});
  EXPECT_EQ(registry.Sweep().dropped, 0);
  Wait(1, {{"stays", stays}});
  EXPECT_EQ(registry.Sweep().dropped, 1);
  EXPECT_FALSE(registry.Status("gone", gone).has_value());
  EXPECT_EQ(Ask("stays", stays).status, TicketStatus::InProgress);
  // A newcomer next to the dropped one's points finds nobody there.
  const std::string late = Ticket("late", 1000);
  EXPECT_EQ(registry.Sweep().matched, 0);
  // A found ticket its player stopped reading goes too.
  Wait(40, {{"stays", stays}, {"late", late}});
  EXPECT_EQ(registry.Sweep().matched, 1);
  Wait(protocol::MATCHMAKER_POLL_GRACE_SECONDS + 1);
  EXPECT_EQ(registry.Sweep().dropped, 2);
  EXPECT_EQ(registry.ticketCount(), 0u);
}

// Two instances on the same tickets, both sweeping at the same moments: every pair is made once,
// and each player of it gets into the match lobby through its own instance.
TEST_P(MatchmakerRegistryTest, TicketsOnTwoInstancesArePairedOnce) {
  const auto otherLobbies = InRedis() ? NewLobbies(prefix) : nullptr;
  lobby::LobbyRegistry& lobbiesB = otherLobbies ? *otherLobbies : lobbies;
  const auto otherQueue = InRedis() ? NewQueue(prefix, lobbiesB) : nullptr;
  MatchmakerRegistry& queueB = otherQueue ? *otherQueue : registry;
  std::vector<std::pair<std::string, std::string>> tickets;  // player, ticket
  for (int i = 0; i < 20; ++i) {
    const std::string player = "p" + std::to_string(i);
    MatchmakerRegistry& on = i % 2 == 0 ? registry : queueB;
    tickets.emplace_back(player, *on.Create(player, 1000 + 10 * i));
  }
  int matched = 0;
  for (int round = 0; round < 5; ++round) {
    SweepReport a, b;
    std::thread ta([&] { a = registry.Sweep(); });
    std::thread tb([&] { b = queueB.Sweep(); });
    ta.join();
    tb.join();
    matched += a.matched + b.matched;
  }
  EXPECT_EQ(matched, 10);
  std::map<std::string, std::vector<std::string>> byMatch;
  for (const auto& [player, ticket] : tickets) {
    const TicketAnswer answer = Ask(player, ticket);
    ASSERT_EQ(answer.status, TicketStatus::Found) << player;
    byMatch[answer.matchId].push_back(player);
  }
  ASSERT_EQ(byMatch.size(), 10u);
  lobby::LobbyOptions options;
  options.name = "Ranked_Lobby";
  options.isPrivate = true;
  for (const auto& [matchId, players] : byMatch) {
    ASSERT_EQ(players.size(), 2u) << matchId;
    ASSERT_TRUE(lobbies.CreateOrJoin(players[0], matchId, options));
    const auto joined = lobbiesB.CreateOrJoin(players[1], matchId, options);
    ASSERT_TRUE(joined) << joined.refusal.message;
    EXPECT_EQ((*joined.value)["players"].size(), 2u);
  }
}

// A match whose ticket goes before its player read it falls through for the other player, unless
// that one already knows and is on its way to the lobby. The leaver goes through another instance
// (on Redis), by withdrawing or by asking for a new ticket.
TEST_P(MatchmakerRegistryTest, AMatchWhoseOtherPlayerLeftUnawareFailsTheRemainingTicket) {
  enum class Leaves { Withdrawn, Replaced };
  struct Case {
    const char* name;
    Leaves how;
    bool leaverSaw;      // the leaving player read its found answer first
    bool stayerSaw;      // the remaining player read its found answer first
    TicketStatus after;  // what the remaining player reads next
    bool idKept;         // the match id still opens its lobby
  } cases[] = {
      {"withdrawn unseen, neither knew", Leaves::Withdrawn, false, false, TicketStatus::Failed, false},
      {"withdrawn after reading it", Leaves::Withdrawn, true, false, TicketStatus::Found, true},
      {"withdrawn unseen, the other already knew", Leaves::Withdrawn, false, true, TicketStatus::Found, true},
      {"replaced unseen, neither knew", Leaves::Replaced, false, false, TicketStatus::Failed, false},
      {"replaced after reading it", Leaves::Replaced, true, false, TicketStatus::Found, true},
  };
  lobby::LobbyOptions options;
  options.name = "Ranked_Lobby";
  options.isPrivate = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string keys = FreshPrefix();
    const auto freshLobbies = NewLobbies(keys);
    const auto queue = NewQueue(keys, *freshLobbies);
    const auto otherQueue = InRedis() ? NewQueue(keys, *freshLobbies) : nullptr;
    MatchmakerRegistry& mm = *queue;
    MatchmakerRegistry& leaverSide = otherQueue ? *otherQueue : mm;
    const std::string leaver = *mm.Create("leaver", 1000);
    const std::string stayer = *mm.Create("stayer", 1000);
    ASSERT_EQ(mm.Sweep().matched, 1);
    std::string matchId;
    if (c.leaverSaw) matchId = leaverSide.Status("leaver", leaver)->matchId;
    if (c.stayerSaw) matchId = mm.Status("stayer", stayer)->matchId;
    ASSERT_EQ(freshLobbies->reservationCount(), 1u);
    if (c.how == Leaves::Withdrawn) ASSERT_TRUE(leaverSide.Delete("leaver", leaver));
    else ASSERT_TRUE(leaverSide.Create("leaver", 1000));
    const auto answer = mm.Status("stayer", stayer);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.after);
    if (c.after == TicketStatus::Failed) {
      EXPECT_EQ(answer->message, MatchmakerRegistry::PARTNER_LEFT);
      EXPECT_TRUE(answer->matchId.empty());
    } else {
      matchId = answer->matchId;
    }
    EXPECT_EQ(freshLobbies->reservationCount(), c.idKept ? 1u : 0u);
    if (c.idKept) {
      const auto made = freshLobbies->CreateOrJoin("stayer", matchId, options);
      EXPECT_TRUE(made) << made.refusal.message;
    }
    // The remaining ticket is done with: a newcomer pairs with nobody, or only with the leaver's
    // new ticket.
    mm.Create("newcomer", 1000);
    EXPECT_EQ(mm.Sweep().matched, c.how == Leaves::Replaced ? 1 : 0);
    EXPECT_EQ(mm.Status("stayer", stayer)->status, c.after);
  }
  {
    SCOPED_TRACE("both stop asking before either read the match");
    const std::string keys = FreshPrefix();
    const auto freshLobbies = NewLobbies(keys);
    const auto mm = NewQueue(keys, *freshLobbies);
    mm->Create("a", 1000);
    mm->Create("b", 1000);
    ASSERT_EQ(mm->Sweep().matched, 1);
    clock.SetOffset(clock.offset() + protocol::MATCHMAKER_POLL_GRACE_SECONDS + 1);
    EXPECT_EQ(mm->Sweep().dropped, 2);
    EXPECT_EQ(freshLobbies->reservationCount(), 0u);
  }
}

// What a sweep reads: the tickets not asked about since a moment, and the waiting ones oldest
// first; answered, withdrawn and dropped tickets leave both.
TEST_P(MatchmakerRegistryTest, TheSweepFindsTheSilentAndTheWaitingTicketsWithoutReadingTheRest) {
  const std::string keys = FreshPrefix();
  std::unique_ptr<TicketState> state;
  if (InRedis()) state = std::make_unique<RedisTicketState>(*TestRedis(), keys);
  else state = std::make_unique<MemoryTicketState>();
  auto make = [&](const std::string& player, std::int64_t created) {
    matchmaker::Ticket t;
    t.id = player + "-ticket";
    t.player = player;
    t.points = 1000;
    t.created = t.lastAsked = created;
    EXPECT_TRUE(state->Create(t, 100).done);
    return t.id;
  };
  auto sorted = [](std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  auto waitingIds = [&] {
    std::vector<std::string> ids;
    for (const auto& t : state->Waiting()) ids.push_back(t.id);
    return ids;
  };
  const std::string a = make("a", 100), b = make("b", 101), c = make("c", 102), d = make("d", 103), e = make("e", 104);
  state->Status("b", b, 110);
  state->Status("d", d, 111);
  state->Status("d", "b-ticket", 140);  // not d's ticket: no ask of b's
  EXPECT_EQ(sorted(state->Silent(105)), (std::vector<std::string>{a, c, e}));
  EXPECT_EQ(sorted(state->Silent(111)), (std::vector<std::string>{a, b, c, e}));
  EXPECT_EQ(waitingIds(), (std::vector<std::string>{a, b, c, d, e}));
  ASSERT_TRUE(state->Pair(a, b, "match"));
  ASSERT_TRUE(state->Answer(c, {TicketStatus::Timeout, "", "late"}));
  EXPECT_EQ(waitingIds(), (std::vector<std::string>{d, e}));
  EXPECT_TRUE(state->DropIfSilent(a, 105).done);
  EXPECT_FALSE(state->DropIfSilent(d, 105).done);  // asked at 111
  EXPECT_TRUE(state->Delete("e", e).done);
  EXPECT_EQ(sorted(state->Silent(200)), (std::vector<std::string>{b, c, d}));
  EXPECT_EQ(waitingIds(), (std::vector<std::string>{d}));
  if (!InRedis()) return;
  // A ticket gone on Redis's clock leaves the waiting tickets at once and its other entries
  // with the sweep of the silent ones, without being counted as dropped.
  redis::RedisPool& pool = *TestRedis();
  pool.Run({"DEL", keys + "ticket:" + d});
  EXPECT_TRUE(state->Waiting().empty());
  EXPECT_FALSE(state->DropIfSilent(d, 200).done);
  EXPECT_EQ(sorted(state->Silent(200)), (std::vector<std::string>{b, c}));
  for (const char* index : {"tickets", "tickets-asked", "tickets-waiting"}) {
    EXPECT_EQ(pool.Run({"ZSCORE", keys + index, d}).type, redis::RedisValue::Type::Nil) << index;
  }
}

// Tickets an older server left in Redis (without the asked and waiting entries) are swept as
// the others: paired when in reach, dropped when silent.
TEST_P(MatchmakerRegistryTest, TicketsAnOlderServerMadeAreSweptToo) {
  if (!InRedis()) {
    GTEST_SKIP() << "only Redis outlives a server";
  }
  redis::RedisPool& pool = *TestRedis();
  const std::int64_t now = clock.Now();
  int order = 0;
  for (const char* player : {"old-a", "old-b", "old-silent"}) {
    const std::string id = std::string(player) + "-ticket";
    const std::string asked = std::to_string(std::string(player) == "old-silent" ? now - 60 : now);
    pool.Run({"HSET", prefix + "ticket:" + id, "player", player, "points", "1000", "created", asked, "lastAsked", asked,
              "order", std::to_string(++order), "status", "3", "matchId", "", "message", "", "partner", "", "seen", "0"});
    pool.Run({"ZADD", prefix + "tickets", std::to_string(order), id});
    pool.Run({"SET", prefix + "ticket-of:" + player, id});
  }
  pool.Run({"SET", prefix + "ticket-order", "3"});
  const SweepReport report = registry.Sweep();
  EXPECT_EQ(report.matched, 1);
  EXPECT_EQ(report.dropped, 1);
  EXPECT_EQ(Ask("old-a", "old-a-ticket").status, TicketStatus::Found);
  EXPECT_EQ(Ask("old-b", "old-b-ticket").matchId, Ask("old-a", "old-a-ticket").matchId);
  EXPECT_EQ(registry.ticketCount(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Backings, MatchmakerRegistryTest, testing::Values(Backing::Memory, Backing::Redis), BackingName);

}  // namespace
}  // namespace vestrel::server::matchmaker
