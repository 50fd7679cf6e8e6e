/*
 * Runs the lobby rules as parameterised tests, once against lobbies held in memory and once
 * against lobbies in Redis. The fixture builds a registry on a clock the tests can move and a key
 * prefix, and makes further instances on that same prefix, so a test can act through one instance
 * and check through another. Events pushed to subscribers are parsed and collected by player name
 * under a lock, and the tests wait for an expected number of them. Calls that return just a
 * refusal succeed when it is empty, hence the many ASSERT_FALSE lines, while a LobbyResult is true
 * on success and then holds the lobby's JSON.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/LobbyRoutes.h"
#include "server/core/ServerClock.h"
#include "server/lobby/LobbyRegistry.h"
#include "server/lobby/RedisLobbyState.h"
#include "server/security/Secrets.h"
#include "store/StateBackings.h"

namespace vestrel::server::lobby {
namespace {

using nlohmann::json;
namespace Reason = protocol::LobbyReason;

// Every rule runs against the lobbies in this process and in Redis. With Redis the members'
// events come back over its channel on another thread, so the tests wait for them.
class LobbyRegistryTest : public testing::TestWithParam<Backing> {
protected:
  // Stands before the registry because members are initialised in declaration order and
  // NewRegistry uses both the clock and the prefix. Tests move it with SetOffset instead of
  // sleeping.
  ServerClock clock;
  // Shared by the registries this fixture makes on Redis; the common prefix is what puts them on
  // the same lobbies.
  std::string prefix = FreshPrefix();
  // Built while the fixture is constructed, so before SetUp has looked for Redis; NewRegistry must
  // therefore cope with there being none.
  std::unique_ptr<LobbyRegistry> owned = NewRegistry();
  LobbyRegistry& registry = *owned;

  // A fatal failure here keeps the test body from running, so a Redis case without a Redis fails
  // with its message and does not quietly pass on the in-memory fallback.
  void SetUp() override {
    ASSERT_TRUE(Secrets::Init());
    if (GetParam() == Backing::Redis) {
      ASSERT_NE(TestRedis(), nullptr) << "no Redis to test against";
    }
  }

  // A registry on the same lobbies as `registry`: another instance on the same Redis, or the
  // same registry again in memory.
  std::unique_ptr<LobbyRegistry> NewRegistry() {
    // The fallback to memory when Redis is missing just lets construction finish; SetUp then fails
    // the test.
    if (GetParam() == Backing::Memory || TestRedis() == nullptr) return std::make_unique<LobbyRegistry>(clock);
    auto state = std::make_unique<RedisLobbyState>(*TestRedis(), prefix);
    // Waits until the state listens on its channel, so that events published right after are not
    // missed. It is an EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(state->WaitListening(std::chrono::seconds(5)));
    return std::make_unique<LobbyRegistry>(clock, std::move(state));
  }
  // Instance 0 is the fixture's own registry and higher numbers are made on first use: Instance(2)
  // with none made yet adds two and returns the second. In memory, any number gives the same
  // registry. The list grows without a lock, so instances used from several threads must be made
  // beforehand.
  LobbyRegistry& Instance(int i) {
    if (GetParam() == Backing::Memory || i == 0) return registry;
    while (static_cast<int>(others.size()) < i) others.push_back(NewRegistry());
    return *others[static_cast<std::size_t>(i - 1)];
  }

  // The defaults give a public lobby for two with one data entry, "j". Tests that count entries or
  // players build on these values.
  static LobbyOptions Options(bool isPrivate = false, int maxPlayers = 2) {
    LobbyOptions o;
    o.name = "Casual_Lobby_42";
    o.maxPlayers = maxPlayers;
    o.isPrivate = isPrivate;
    o.data["j"] = {"RELAYCODE", DataVisibility::Public};
    return o;
  }
  // Goes through the first instance and gives a null JSON value when refused, after marking the
  // test as failed.
  json Create(const std::string& host, bool isPrivate = false) {
    auto r = registry.Create(host, Options(isPrivate));
    EXPECT_TRUE(r) << r.refusal.message;
    return r ? *r.value : json();
  }
  // Subscribes the player under a fresh connection number, through the given instance or else the
  // first one. The ASSERT returns from this helper alone; the calling test carries on with the
  // failure recorded.
  void Listen(const std::string& player, const std::string& lobbyId, LobbyRegistry* on = nullptr) {
    // Incremented before use, so numbers start at 1001 and stay clear of the 1 and 7 that tests
    // pass to Subscribe themselves.
    static std::atomic<std::uint64_t> connection = 1000;
    const auto refused = (on ? *on : registry).Subscribe(++connection, player, lobbyId, [this, player](const std::string& text) {
      // With Redis this runs on another thread than the test, so the map is touched under the lock
      // here and in Heard.
      std::lock_guard lock(heardMutex);
      heard[player].push_back(json::parse(text));
      heardChanged.notify_all();
    });
    ASSERT_FALSE(refused) << refused->message;
  }
  // What the player has heard once it heard `count` events, or after a few seconds.
  std::vector<json> Heard(const std::string& player, std::size_t count) {
    std::unique_lock lock(heardMutex);
    // The outcome of the wait is ignored: on a timeout the caller gets what has come so far, which
    // is why tests assert the size before indexing. A count of 0 is met at once, so it does not
    // wait for late events.
    heardChanged.wait_for(lock, std::chrono::seconds(5), [&] { return heard[player].size() >= count; });
    return heard[player];
  }

  // Instances 1 and up, at index i - 1; stays empty when the backing is memory.
  std::vector<std::unique_ptr<LobbyRegistry>> others;
  std::mutex heardMutex;
  std::condition_variable heardChanged;
  // Pushed events by subscriber name.
  std::map<std::string, std::vector<json>> heard;
};

TEST_P(LobbyRegistryTest, CodesAreSixUnambiguousCharactersAndUnique) {
  std::set<std::string> codes;
  for (int i = 0; i < 300; ++i) {
    // A different host each time keeps the limit on lobbies per player out of this test.
    const json lobby = Create("host" + std::to_string(i));
    const std::string code = lobby["lobbyCode"];
    ASSERT_EQ(code.size(), 6u);
    for (const char c : code) EXPECT_NE(protocol::LOBBY_CODE_ALPHABET.find(c), std::string_view::npos) << code;
    codes.insert(code);
  }
  // The set drops repeats, so 300 entries mean that no code was given twice.
  EXPECT_EQ(codes.size(), 300u);
  for (const char c : std::string("01IO")) EXPECT_EQ(protocol::LOBBY_CODE_ALPHABET.find(c), std::string_view::npos);
}

// The cases share one lobby that is already full with host and guest, and run in table order, so
// each refused call must leave the lobby as it was for the next.
TEST_P(LobbyRegistryTest, RefusalsCarryTheirReasons) {
  const json lobby = Create("host");
  const std::string id = lobby["id"];
  const std::string code = lobby["lobbyCode"];
  ASSERT_TRUE(registry.JoinByCode("guest", code));
  struct Case {
    const char* name;
    std::function<std::optional<LobbyRefusal>()> call;
    int reason;
  };
  // Brings calls that return a lobby to the same shape as those that return just an optional
  // refusal, so one table can hold both.
  auto refusalOf = [](const LobbyResult<json>& r) -> std::optional<LobbyRefusal> {
    if (r) return std::nullopt;
    return r.refusal;
  };
  LobbyOptions longName = Options();
  longName.name = std::string(65, 'n');
  LobbyOptions threePlayers = Options(false, 3);
  LobbyOptions bigValue = Options();
  // Replaces the text of the default entry and leaves its visibility, so the length is the one
  // thing changed.
  bigValue.data["j"].value = std::string(513, 'v');
  LobbyOptions manyEntries = Options();
  // Eight entries on top of the default "j" make the nine that the case is named for.
  for (int i = 0; i < 8; ++i) manyEntries.data["k" + std::to_string(i)] = {"v", DataVisibility::Public};
  LobbyOptions controlName = Options();
  controlName.name = "bad\nname";
  // The lambdas hold references to the locals above and run in the loop below, while those are
  // still alive.
  const std::vector<Case> cases = {
      {"an outsider reads the lobby", [&] { return refusalOf(registry.Get("outsider", id)); }, Reason::NOT_A_MEMBER},
      {"an outsider subscribes", [&] { return registry.Subscribe(1, "outsider", id, [](const std::string&) {}); },
       Reason::NOT_A_MEMBER},
      {"a guest sends the heartbeat", [&] { return registry.Heartbeat("guest", id); }, Reason::NOT_THE_HOST},
      {"a guest removes the host", [&] { return registry.RemovePlayer("guest", id, "host"); }, Reason::NOT_THE_HOST},
      {"an outsider removes the guest", [&] { return registry.RemovePlayer("outsider", id, "guest"); }, Reason::NOT_A_MEMBER},
      {"a guest deletes the lobby", [&] { return registry.Delete("guest", id); }, Reason::NOT_THE_HOST},
      {"a third player joins", [&] { return refusalOf(registry.JoinByCode("third", code)); }, Reason::LOBBY_FULL},
      {"an unknown code", [&] { return refusalOf(registry.JoinByCode("third", "ZZZZZZ")); }, Reason::NOT_FOUND},
      {"a heartbeat for no lobby", [&] { return registry.Heartbeat("host", "nosuch"); }, Reason::NOT_FOUND},
      {"an id nobody reserved", [&] { return refusalOf(registry.CreateOrJoin("third", "match-1", Options(true))); },
       Reason::NOT_ADMITTED},
      {"a name too long", [&] { return refusalOf(registry.Create("third", longName)); }, Reason::BAD_OPTIONS},
      {"a control character in the name", [&] { return refusalOf(registry.Create("third", controlName)); },
       Reason::BAD_OPTIONS},
      {"three players", [&] { return refusalOf(registry.Create("third", threePlayers)); }, Reason::BAD_OPTIONS},
      {"a data value too long", [&] { return refusalOf(registry.Create("third", bigValue)); }, Reason::BAD_OPTIONS},
      {"nine data entries", [&] { return refusalOf(registry.Create("third", manyEntries)); }, Reason::BAD_OPTIONS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refusal = c.call();
    // Stops the whole test if a call was let through, since there is no refusal to read then; a
    // wrong reason fails its case and the table goes on.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->reason, c.reason) << refusal->message;
  }
  // None of those changed the lobby.
  const json after = *registry.Get("host", id).value;
  EXPECT_EQ(after["players"].size(), 2u);
  EXPECT_EQ(after["hostId"], "host");
}

TEST_P(LobbyRegistryTest, APlayerIsInAFewLobbiesAtMost) {
  // Create expects success, so a limit that struck too early would already fail here.
  for (std::size_t i = 0; i < protocol::LOBBY_MAX_PER_PLAYER; ++i) Create("greedy");
  const auto refused = registry.Create("greedy", Options());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.refusal.reason, Reason::TOO_MANY_LOBBIES);
  const json other = Create("host");
  // Membership counts towards the limit, not just hosting: joining someone else's lobby is refused
  // as well.
  EXPECT_EQ(registry.JoinByCode("greedy", other["lobbyCode"]).refusal.reason, Reason::TOO_MANY_LOBBIES);
}

TEST_P(LobbyRegistryTest, QuickJoinTakesTheOldestPublicLobbyWithAFreePlace) {
  EXPECT_EQ(registry.QuickJoin("p").refusal.reason, Reason::NO_OPEN_LOBBY);
  Create("privateHost", true);
  const json full = Create("fullHost");
  ASSERT_TRUE(registry.JoinByCode("fullGuest", full["lobbyCode"]));
  const json older = Create("olderHost");
  Create("newerHost");
  // Never into the private or the full lobby, nor into one's own.
  EXPECT_EQ(registry.QuickJoin("olderHost").value->at("hostId"), "newerHost");
  // The newer lobby was filled by olderHost just above, and olderHost's own still has a place, so
  // that is the one p must get.
  const auto joined = registry.QuickJoin("p");
  ASSERT_TRUE(joined);
  EXPECT_EQ((*joined.value)["id"], older["id"]);
  // Both public lobbies with room now have two players and the private one still has a place, yet
  // q is offered nothing.
  EXPECT_EQ(registry.QuickJoin("q").refusal.reason, Reason::NO_OPEN_LOBBY);
}

TEST_P(LobbyRegistryTest, AReservedIdAdmitsOnlyTheMatchedPairOneHostingTheOtherJoining) {
  registry.Reserve("match-7", {"a", "b"});
  EXPECT_EQ(registry.CreateOrJoin("c", "match-7", Options(true)).refusal.reason, Reason::NOT_ADMITTED);
  // Asks first although the reservation names "a" first: the host is whoever arrives first, not
  // whoever is listed first.
  const auto first = registry.CreateOrJoin("b", "match-7", Options(true));
  const auto second = registry.CreateOrJoin("a", "match-7", Options(true));
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ((*first.value)["id"], "match-7");
  EXPECT_EQ((*second.value)["hostId"], "b");
  EXPECT_EQ((*second.value)["players"].size(), 2u);
  // A match lobby is never offered to quick join, even with room.
  registry.Reserve("match-8", {"x", "y"});
  // Made as not private and with one place free, so it is the reserved id alone that keeps quick
  // join away.
  ASSERT_TRUE(registry.CreateOrJoin("x", "match-8", Options(false)));
  EXPECT_EQ(registry.QuickJoin("z").refusal.reason, Reason::NO_OPEN_LOBBY);
}

// A match id is held only while it can still be used: until its lobby ends, and for a while when
// nobody makes the lobby at all; a fallen-through match gives it up at once. The matchmaker and
// the sweeper may be on other instances than the players.
TEST_P(LobbyRegistryTest, AMatchIdIsGivenUpWhenItsLobbyEndsOrIsNeverMade) {
  registry.Reserve("never-made", {"a", "b"});
  registry.Reserve("fell-through", {"c", "d"});
  registry.Reserve("played", {"e", "f"});
  // Of three reserved ids this gives up one, through another instance, which leaves the two
  // counted below: "never-made" and "played".
  Instance(1).Release("fell-through");
  EXPECT_EQ(registry.CreateOrJoin("c", "fell-through", Options(true)).refusal.reason, Reason::NOT_ADMITTED);
  ASSERT_TRUE(registry.CreateOrJoin("e", "played", Options(true)));
  ASSERT_TRUE(registry.CreateOrJoin("f", "played", Options(true)));
  // A lobby already made keeps its id through a release.
  registry.Release("played");
  EXPECT_EQ(registry.reservationCount(), 2u);
  // Exactly at the end of the reservation time the unused id is still held; one second more,
  // further down, gives it up.
  clock.SetOffset(clock.offset() + protocol::LOBBY_RESERVATION_SECONDS);
  // Renews the played lobby after the clock's jump, so that it does not go stale and the sweep is
  // left with the reservations alone to judge.
  registry.Heartbeat("e", "played");
  EXPECT_EQ(registry.ExpireStale(), 0);
  EXPECT_EQ(registry.reservationCount(), 2u);
  clock.SetOffset(clock.offset() + 1);
  registry.Heartbeat("e", "played");
  // ExpireStale counts ended lobbies, not reservations: it returns 0 here while the reservation
  // count drops from 2 to 1.
  EXPECT_EQ(Instance(1).ExpireStale(), 0);
  EXPECT_EQ(registry.reservationCount(), 1u);
  EXPECT_EQ(registry.CreateOrJoin("a", "never-made", Options(true)).refusal.reason, Reason::NOT_ADMITTED);
  // The played lobby ends with its last member, and its id with it: nobody reopens it.
  ASSERT_FALSE(registry.RemovePlayer("f", "played", "f"));
  ASSERT_FALSE(registry.RemovePlayer("e", "played", "e"));
  EXPECT_EQ(registry.reservationCount(), 0u);
  EXPECT_EQ(registry.CreateOrJoin("e", "played", Options(true)).refusal.reason, Reason::NOT_ADMITTED);
}

TEST_P(LobbyRegistryTest, TheRemainingMemberHearsWhoLeftAndTheKickedOneHearsIt) {
  const json lobby = Create("host");
  const std::string id = lobby["id"];
  ASSERT_TRUE(registry.JoinByCode("guest", lobby["lobbyCode"]));
  Listen("host", id);
  Listen("guest", id);
  // The host leaves: the guest hears index 0 left and hosts from now on.
  ASSERT_FALSE(registry.RemovePlayer("host", id, "host"));
  const auto guestHeard = Heard("guest", 1);
  ASSERT_EQ(guestHeard.size(), 1u);
  EXPECT_EQ(guestHeard[0]["event"], "lobbyChanged");
  EXPECT_EQ(guestHeard[0]["playerLeft"], json::array({0}));
  EXPECT_EQ(guestHeard[0]["lobbyDeleted"], false);
  // Asked once the guest's event has arrived; the host caused the change by leaving and is not
  // told of it.
  EXPECT_TRUE(Heard("host", 0).empty());
  EXPECT_EQ((*registry.Get("guest", id).value)["hostId"], "guest");

  // The new host removes a newcomer: the newcomer hears it was kicked.
  ASSERT_TRUE(registry.JoinByCode("newcomer", lobby["lobbyCode"]));
  Listen("newcomer", id);
  ASSERT_FALSE(registry.RemovePlayer("guest", id, "newcomer"));
  const auto newcomerHeard = Heard("newcomer", 1);
  ASSERT_EQ(newcomerHeard.size(), 1u);
  EXPECT_EQ(newcomerHeard[0]["event"], "kicked");
  // After the host left, the guest moved up to index 0 and the newcomer took index 1. This is the
  // guest's second event, the first being the host's leaving.
  EXPECT_EQ(Heard("guest", 2).back()["playerLeft"], json::array({1}));
  EXPECT_EQ(registry.Get("newcomer", id).refusal.reason, Reason::NOT_A_MEMBER);

  // The last one out ends the lobby.
  ASSERT_FALSE(registry.RemovePlayer("guest", id, "guest"));
  EXPECT_EQ(registry.lobbyCount(), 0u);
  EXPECT_EQ(registry.JoinByCode("late", lobby["lobbyCode"]).refusal.reason, Reason::NOT_FOUND);
}

TEST_P(LobbyRegistryTest, AHostDeletingItsLobbyTellsTheGuest) {
  const json lobby = Create("host");
  const std::string id = lobby["id"];
  ASSERT_TRUE(registry.JoinByCode("guest", lobby["lobbyCode"]));
  Listen("host", id);
  Listen("guest", id);
  ASSERT_FALSE(registry.Delete("host", id));
  const auto guestHeard = Heard("guest", 1);
  ASSERT_EQ(guestHeard.size(), 1u);
  EXPECT_EQ(guestHeard[0]["lobbyDeleted"], true);
  EXPECT_TRUE(Heard("host", 0).empty());
  // The guest was still a member when the lobby was deleted, yet the answer is that the lobby is
  // gone, not that the guest is no member.
  EXPECT_EQ(registry.RemovePlayer("guest", id, "guest")->reason, Reason::NOT_FOUND);
}

TEST_P(LobbyRegistryTest, LobbiesWithoutHeartbeatsExpireOnTheServerClock) {
  const json kept = Create("keeper");
  const json dropped = Create("forgetter");
  // Gives the lobby that will expire a second member, who can hear it end.
  ASSERT_TRUE(registry.JoinByCode("guest", dropped["lobbyCode"]));
  Listen("guest", dropped["id"]);
  clock.SetOffset(20);
  ASSERT_FALSE(registry.Heartbeat("keeper", kept["id"]));
  EXPECT_EQ(registry.ExpireStale(), 0);
  // The forgetter was last heard at offset 0 and is now 10 seconds past the expiry; the keeper's
  // heartbeat at offset 20 leaves it 10 seconds short, so one lobby goes.
  clock.SetOffset(20 + protocol::LOBBY_HEARTBEAT_EXPIRY_SECONDS - 10);
  EXPECT_EQ(registry.ExpireStale(), 1);
  EXPECT_EQ(registry.Get("forgetter", dropped["id"]).refusal.reason, Reason::NOT_FOUND);
  EXPECT_TRUE(registry.Get("keeper", kept["id"]));
  const auto guestHeard = Heard("guest", 1);
  ASSERT_EQ(guestHeard.size(), 1u);
  EXPECT_EQ(guestHeard[0]["lobbyDeleted"], true);
  // Now the keeper's heartbeat is one second older than the expiry allows.
  clock.SetOffset(20 + protocol::LOBBY_HEARTBEAT_EXPIRY_SECONDS + 1);
  EXPECT_EQ(registry.ExpireStale(), 1);
  EXPECT_EQ(registry.lobbyCount(), 0u);
}

TEST_P(LobbyRegistryTest, PrivateDataIsTheHostsAlone) {
  LobbyOptions o = Options();
  o.data["secret"] = {"host only", DataVisibility::Private};
  o.data["seen"] = {"members", DataVisibility::Member};
  const json lobby = *registry.Create("host", o).value;
  EXPECT_TRUE(lobby["data"].contains("secret"));
  const json guestView = *registry.JoinByCode("guest", lobby["lobbyCode"]).value;
  // The key itself is absent from the guest's view, not just its value.
  EXPECT_FALSE(guestView["data"].contains("secret"));
  EXPECT_EQ(guestView["data"]["seen"]["value"], "members");
  EXPECT_EQ(guestView["data"]["j"]["value"], "RELAYCODE");
}

TEST_P(LobbyRegistryTest, ASecondSubscriptionOfOneConnectionIsRefused) {
  const json lobby = Create("host");
  ASSERT_FALSE(registry.Subscribe(7, "host", lobby["id"], [](const std::string&) {}));
  EXPECT_EQ(registry.Subscribe(7, "host", lobby["id"], [](const std::string&) {})->reason, Reason::ALREADY_SUBSCRIBED);
  // The refusal hangs on the connection number; dropping the connection frees it to subscribe to
  // the same lobby again.
  registry.DropConnection(7);
  EXPECT_FALSE(registry.Subscribe(7, "host", lobby["id"], [](const std::string&) {}));
}

// Players joining through different instances at the same moment: the lobby's two places are
// never given to three, whichever way they join.
TEST_P(LobbyRegistryTest, PlayersRacingThroughSeveralInstancesForTheLastPlaceSeatOne) {
  struct Case {
    const char* name;
    std::function<LobbyResult<json>(LobbyRegistry&, const std::string& player)> join;
    // What the losers must be told. A code names one lobby, which is full; quick join names none
    // and finds no open one.
    int refusal;
  };
  // Makes instances 1 and 2 before any thread starts, as Instance adds to an unlocked list; the
  // racers then just read it.
  for (int i = 1; i < 3; ++i) Instance(i);
  // Captured by reference in the first case, so the code set in each round is the one the racers
  // use.
  std::string code;
  const std::vector<Case> cases = {
      {"by code", [&](LobbyRegistry& r, const std::string& p) { return r.JoinByCode(p, code); }, Reason::LOBBY_FULL},
      {"quick join", [&](LobbyRegistry& r, const std::string& p) { return r.QuickJoin(p); }, Reason::NO_OPEN_LOBBY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const json lobby = Create(std::string("host-") + c.name);
    code = lobby["lobbyCode"];
    // Sized up front so that each racer writes its own element without a lock; they are read after
    // the joins. With i % 3, racers 0, 3 and 6 share the first instance, and the rest divide
    // alike.
    std::vector<LobbyResult<json>> results(9);
    std::vector<std::thread> racers;
    for (std::size_t i = 0; i < results.size(); ++i)
      racers.emplace_back([&, i] { results[i] = c.join(Instance(static_cast<int>(i % 3)), c.name + std::to_string(i)); });
    for (auto& t : racers) t.join();
    int seated = 0;
    for (const auto& r : results) {
      if (r) ++seated;
      else EXPECT_EQ(r.refusal.reason, c.refusal) << r.refusal.message;
    }
    // The host already holds one of the two places, so one of nine racers gets in and the lobby
    // counts two players.
    EXPECT_EQ(seated, 1);
    EXPECT_EQ((*registry.Get(std::string("host-") + c.name, lobby["id"]).value)["players"].size(), 2u);
    // Clears the lobby away so that the next case races for its own lobby alone.
    ASSERT_FALSE(registry.Delete(std::string("host-") + c.name, lobby["id"]));
  }
  // The matched pair both asking at once, each through its own instance: one hosts, one joins.
  registry.Reserve("match-race", {"a", "b"});
  LobbyResult<json> a, b;
  std::thread ta([&] { a = Instance(1).CreateOrJoin("a", "match-race", Options(true)); });
  std::thread tb([&] { b = Instance(2).CreateOrJoin("b", "match-race", Options(true)); });
  ta.join();
  tb.join();
  ASSERT_TRUE(a && b);
  const json after = *registry.Get("a", "match-race").value;
  EXPECT_EQ(after["players"].size(), 2u);
  // The same code in both answers shows that the pair met in one lobby and did not each open their
  // own.
  EXPECT_EQ((*a.value)["lobbyCode"], (*b.value)["lobbyCode"]);
}

TEST_P(LobbyRegistryTest, AMemberOnAnotherInstanceHearsWhoLeftAndThatTheLobbyWent) {
  // In memory this is the same registry as the first, and the same expectations must hold.
  LobbyRegistry& other = Instance(1);
  const json lobby = Create("host");
  const std::string id = lobby["id"];
  ASSERT_TRUE(other.JoinByCode("guest", lobby["lobbyCode"]));
  ASSERT_TRUE(other.JoinByCode("guest", lobby["lobbyCode"]));  // again: still one place taken
  EXPECT_EQ((*other.Get("guest", id).value)["players"].size(), 2u);
  Listen("guest", id, &other);
  Listen("host", id);
  // The host kicks nobody but leaves: the guest, on the other instance, hears it and hosts.
  ASSERT_FALSE(registry.RemovePlayer("host", id, "host"));
  auto guestHeard = Heard("guest", 1);
  ASSERT_EQ(guestHeard.size(), 1u);
  EXPECT_EQ(guestHeard[0]["playerLeft"], json::array({0}));
  EXPECT_EQ((*other.Get("guest", id).value)["hostId"], "guest");
  // A newcomer through the first instance; the new host deletes the lobby through the other.
  ASSERT_TRUE(registry.JoinByCode("newcomer", lobby["lobbyCode"]));
  Listen("newcomer", id);
  ASSERT_FALSE(other.Delete("guest", id));
  const auto newcomerHeard = Heard("newcomer", 1);
  ASSERT_EQ(newcomerHeard.size(), 1u);
  EXPECT_EQ(newcomerHeard[0]["lobbyDeleted"], true);
  // Still the one event from the host's leaving: the guest deleted the lobby itself and is not
  // told. The count is already met, so this does not wait.
  EXPECT_EQ(Heard("guest", 1).size(), 1u);
  EXPECT_EQ(registry.JoinByCode("late", lobby["lobbyCode"]).refusal.reason, Reason::NOT_FOUND);
  // The lobby was deleted through the other instance, and the first one must see none left.
  EXPECT_EQ(registry.lobbyCount(), 0u);
}

// Runs each test above once per backing, with BackingName supplying the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Backings, LobbyRegistryTest, testing::Values(Backing::Memory, Backing::Redis), BackingName);

}  // namespace
}  // namespace vestrel::server::lobby
