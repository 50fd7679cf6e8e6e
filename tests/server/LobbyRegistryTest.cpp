/*
 * Drives the lobby registry directly in process, with no HTTP between, and checks what it returns,
 * refuses and pushes. Calls answer either with a result whose JSON is the lobby as the caller may
 * see it, or with a refusal whose reason code is compared. Events pushed to subscribers are parsed
 * and collected by player name in the fixture. Time passes by moving the clock offset; lobbies and
 * unused match ids then end when a test calls ExpireStale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/LobbyRoutes.h"
#include "server/core/ServerClock.h"
#include "server/lobby/LobbyRegistry.h"
#include "server/security/Secrets.h"

namespace vestrel::server::lobby {
namespace {

using nlohmann::json;
namespace Reason = protocol::LobbyReason;

// gtest builds a new fixture for each test, so the lobbies, the clock offset and the heard events
// start afresh.
class LobbyRegistryTest : public testing::Test {
protected:
  // Declared before the registry, which is constructed with it: members are built in this order
  // and destroyed in reverse.
  ServerClock clock;
  LobbyRegistry registry{clock};
  // Pushed events by subscriber name.
  std::map<std::string, std::vector<json>> heard;

  // A fatal failure here skips the test body, so no test runs without the secrets set up.
  void SetUp() override { ASSERT_TRUE(Secrets::Init()); }

  // Valid options by default: a public lobby for two, so a host and one guest fill it, with one
  // data entry visible to everyone. Tests spoil a single field of these to get a refusal.
  static LobbyOptions Options(bool isPrivate = false, int maxPlayers = 2) {
    LobbyOptions o;
    o.name = "Casual_Lobby_42";
    o.maxPlayers = maxPlayers;
    o.isPrivate = isPrivate;
    o.data["j"] = {"RELAYCODE", DataVisibility::Public};
    return o;
  }
  // Returns the host's view of the new lobby. A refusal fails the test but does not stop it, and
  // the caller then gets a null JSON value.
  json Create(const std::string& host, bool isPrivate = false) {
    auto r = registry.Create(host, Options(isPrivate));
    EXPECT_TRUE(r) << r.refusal.message;
    return r ? *r.value : json();
  }
  // Subscribes a player who is already a member; a stranger would be refused. A refusal fails the
  // test and leaves this helper, but the calling test goes on.
  void Listen(const std::string& player, const std::string& lobbyId) {
    // Static, so the number keeps growing from one call to the next and across tests: 1001, 1002
    // and so on. No two listeners share a connection, which the registry would refuse.
    static std::uint64_t connection = 1000;
    // The player name is captured by value because the callback runs long after this call has
    // returned.
    const auto refused = registry.Subscribe(++connection, player, lobbyId, [this, player](const std::string& text) {
      heard[player].push_back(json::parse(text));
    });
    ASSERT_FALSE(refused) << refused->message;
  }
};

TEST_F(LobbyRegistryTest, CodesAreSixUnambiguousCharactersAndUnique) {
  std::set<std::string> codes;
  for (int i = 0; i < 300; ++i) {
    // A different host each time, as one player hosting them all would run into the limit on
    // lobbies per player.
    const json lobby = Create("host" + std::to_string(i));
    const std::string code = lobby["lobbyCode"];
    ASSERT_EQ(code.size(), 6u);
    for (const char c : code) EXPECT_NE(protocol::LOBBY_CODE_ALPHABET.find(c), std::string_view::npos) << code;
    codes.insert(code);
  }
  // A set drops duplicates, so 300 entries from 300 lobbies means no code came twice while all the
  // lobbies were open.
  EXPECT_EQ(codes.size(), 300u);
  // Digits and letters that are easily mistaken for one another when a code is read out or typed.
  for (const char c : std::string("01IO")) EXPECT_EQ(protocol::LOBBY_CODE_ALPHABET.find(c), std::string_view::npos);
}

TEST_F(LobbyRegistryTest, RefusalsCarryTheirReasons) {
  const json lobby = Create("host");
  const std::string id = lobby["id"];
  const std::string code = lobby["lobbyCode"];
  // The guest takes the second of two places. The cases below rely on this: the lobby is full, and
  // there is a member who is not the host.
  ASSERT_TRUE(registry.JoinByCode("guest", code));
  struct Case {
    const char* name;
    std::function<std::optional<LobbyRefusal>()> call;
    int reason;
  };
  // Brings calls that return a lobby to the same shape as those that return just an optional
  // refusal, so one table holds both kinds. Success becomes an empty optional.
  auto refusalOf = [](const LobbyResult<json>& r) -> std::optional<LobbyRefusal> {
    if (r) return std::nullopt;
    return r.refusal;
  };
  LobbyOptions longName = Options();
  longName.name = std::string(65, 'n');
  LobbyOptions threePlayers = Options(false, 3);
  LobbyOptions bigValue = Options();
  // Replaces the value alone; the entry keeps its public visibility, so length is what gets it
  // refused.
  bigValue.data["j"].value = std::string(513, 'v');
  LobbyOptions manyEntries = Options();
  // k0 to k7 are eight entries, and the "j" from Options makes nine.
  for (int i = 0; i < 8; ++i) manyEntries.data["k" + std::to_string(i)] = {"v", DataVisibility::Public};
  LobbyOptions controlName = Options();
  controlName.name = "bad\nname";
  // The calls are stored as lambdas and run in the loop below, in table order, all on the same
  // lobby. They capture the ids and options by reference, which works because those locals outlive
  // the table.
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
    // Fatal, because the next line reads through the optional.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->reason, c.reason) << refusal->message;
  }
  // None of those changed the lobby.
  const json after = *registry.Get("host", id).value;
  // Had one of the refused calls gone through, such as the guest removing the host, the count or
  // the host id would differ here.
  EXPECT_EQ(after["players"].size(), 2u);
  EXPECT_EQ(after["hostId"], "host");
}

TEST_F(LobbyRegistryTest, APlayerIsInAFewLobbiesAtMost) {
  // Fills the player's allowance exactly, so the next creation is the first one over it.
  for (std::size_t i = 0; i < protocol::LOBBY_MAX_PER_PLAYER; ++i) Create("greedy");
  const auto refused = registry.Create("greedy", Options());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.refusal.reason, Reason::TOO_MANY_LOBBIES);
  const json other = Create("host");
  // Joining counts against the same limit as hosting: this lobby has a free place, yet the player
  // is refused for the lobbies it already hosts.
  EXPECT_EQ(registry.JoinByCode("greedy", other["lobbyCode"]).refusal.reason, Reason::TOO_MANY_LOBBIES);
}

TEST_F(LobbyRegistryTest, QuickJoinTakesTheOldestPublicLobbyWithAFreePlace) {
  // No lobby exists yet. This is a refusal with its own reason, not an empty result.
  EXPECT_EQ(registry.QuickJoin("p").refusal.reason, Reason::NO_OPEN_LOBBY);
  Create("privateHost", true);
  const json full = Create("fullHost");
  // The second player brings this lobby to its maximum of two.
  ASSERT_TRUE(registry.JoinByCode("fullGuest", full["lobbyCode"]));
  const json older = Create("olderHost");
  Create("newerHost");
  // Never into the private or the full lobby, nor into one's own.
  EXPECT_EQ(registry.QuickJoin("olderHost").value->at("hostId"), "newerHost");
  // The call above put olderHost into the newer lobby, which is now full. The older one still has
  // a single player, so p lands there and fills it, and q below finds nothing open.
  const auto joined = registry.QuickJoin("p");
  ASSERT_TRUE(joined);
  EXPECT_EQ((*joined.value)["id"], older["id"]);
  EXPECT_EQ(registry.QuickJoin("q").refusal.reason, Reason::NO_OPEN_LOBBY);
}

TEST_F(LobbyRegistryTest, AReservedIdAdmitsOnlyTheMatchedPairOneHostingTheOtherJoining) {
  // Reserving names who may use the id; it makes no lobby. The lobby comes with the first
  // CreateOrJoin from one of the two.
  registry.Reserve("match-7", {"a", "b"});
  EXPECT_EQ(registry.CreateOrJoin("c", "match-7", Options(true)).refusal.reason, Reason::NOT_ADMITTED);
  // Both players make the same call without knowing who is first. Here b arrives first and becomes
  // the host, though listed second in the reservation; a then joins b's lobby.
  const auto first = registry.CreateOrJoin("b", "match-7", Options(true));
  const auto second = registry.CreateOrJoin("a", "match-7", Options(true));
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_EQ((*first.value)["id"], "match-7");
  EXPECT_EQ((*second.value)["hostId"], "b");
  EXPECT_EQ((*second.value)["players"].size(), 2u);
  // A match lobby is never offered to quick join, even with room.
  registry.Reserve("match-8", {"x", "y"});
  // Created as public with one of two places taken, so neither privacy nor fullness explains why
  // quick join passes it over.
  ASSERT_TRUE(registry.CreateOrJoin("x", "match-8", Options(false)));
  EXPECT_EQ(registry.QuickJoin("z").refusal.reason, Reason::NO_OPEN_LOBBY);
}

// A match id is held only while it can still be used: until its lobby ends, and for a while when
// nobody makes the lobby at all; a fallen-through match gives it up at once.
TEST_F(LobbyRegistryTest, AMatchIdIsGivenUpWhenItsLobbyEndsOrIsNeverMade) {
  registry.Reserve("never-made", {"a", "b"});
  registry.Reserve("fell-through", {"c", "d"});
  registry.Reserve("played", {"e", "f"});
  registry.Release("fell-through");
  // The player was named in the reservation, but after the release the id is as unknown as one
  // that was never reserved.
  EXPECT_EQ(registry.CreateOrJoin("c", "fell-through", Options(true)).refusal.reason, Reason::NOT_ADMITTED);
  ASSERT_TRUE(registry.CreateOrJoin("e", "played", Options(true)));
  ASSERT_TRUE(registry.CreateOrJoin("f", "played", Options(true)));
  // A lobby already made keeps its id through a release.
  registry.Release("played");
  // The two left are "never-made" and "played".
  EXPECT_EQ(registry.reservationCount(), 2u);
  // Moves the offset by exactly the reservation time. At that age an unused id is still held; the
  // extra second further down is what ends it.
  clock.SetOffset(clock.offset() + protocol::LOBBY_RESERVATION_SECONDS);
  // Keeps the played lobby from going stale while the clock jumps, so that ExpireStale affects
  // just the unused reservation.
  registry.Heartbeat("e", "played");
  EXPECT_EQ(registry.ExpireStale(), 0);
  EXPECT_EQ(registry.reservationCount(), 2u);
  clock.SetOffset(clock.offset() + 1);
  registry.Heartbeat("e", "played");
  // The return value counts expired lobbies, not reservations: it is 0 here although the count
  // below drops from 2 to 1.
  EXPECT_EQ(registry.ExpireStale(), 0);
  EXPECT_EQ(registry.reservationCount(), 1u);
  EXPECT_EQ(registry.CreateOrJoin("a", "never-made", Options(true)).refusal.reason, Reason::NOT_ADMITTED);
  // The played lobby ends with its last member, and its id with it: nobody reopens it.
  ASSERT_FALSE(registry.RemovePlayer("f", "played", "f"));
  // An empty optional means the removal was accepted. With f already gone, e is the last member,
  // so this call ends the lobby and frees its id.
  ASSERT_FALSE(registry.RemovePlayer("e", "played", "e"));
  EXPECT_EQ(registry.reservationCount(), 0u);
  EXPECT_EQ(registry.CreateOrJoin("e", "played", Options(true)).refusal.reason, Reason::NOT_ADMITTED);
}

TEST_F(LobbyRegistryTest, TheRemainingMemberHearsWhoLeftAndTheKickedOneHearsIt) {
  const json lobby = Create("host");
  const std::string id = lobby["id"];
  ASSERT_TRUE(registry.JoinByCode("guest", lobby["lobbyCode"]));
  // Both subscribe after the guest has joined, so the single event counted below is the host's
  // departure.
  Listen("host", id);
  Listen("guest", id);
  // The host leaves: the guest hears index 0 left and hosts from now on.
  ASSERT_FALSE(registry.RemovePlayer("host", id, "host"));
  ASSERT_EQ(heard["guest"].size(), 1u);
  EXPECT_EQ(heard["guest"][0]["event"], "lobbyChanged");
  // The index is the player's position before leaving: the host was 0 and the guest 1.
  EXPECT_EQ(heard["guest"][0]["playerLeft"], json::array({0}));
  EXPECT_EQ(heard["guest"][0]["lobbyDeleted"], false);
  // Someone who leaves of their own accord is sent nothing, unlike a player removed by the host.
  EXPECT_TRUE(heard["host"].empty());
  EXPECT_EQ((*registry.Get("guest", id).value)["hostId"], "guest");

  // The new host removes a newcomer: the newcomer hears it was kicked.
  ASSERT_TRUE(registry.JoinByCode("newcomer", lobby["lobbyCode"]));
  // The newcomer got in with the original code, which survives the change of host.
  Listen("newcomer", id);
  ASSERT_FALSE(registry.RemovePlayer("guest", id, "newcomer"));
  ASSERT_EQ(heard["newcomer"].size(), 1u);
  EXPECT_EQ(heard["newcomer"][0]["event"], "kicked");
  // The guest moved up to index 0 when the first host left, so the newcomer was at 1. Looking at
  // the last event leaves aside what the guest heard earlier.
  EXPECT_EQ(heard["guest"].back()["playerLeft"], json::array({1}));
  EXPECT_EQ(registry.Get("newcomer", id).refusal.reason, Reason::NOT_A_MEMBER);

  // The last one out ends the lobby.
  ASSERT_FALSE(registry.RemovePlayer("guest", id, "guest"));
  EXPECT_EQ(registry.lobbyCount(), 0u);
  EXPECT_EQ(registry.JoinByCode("late", lobby["lobbyCode"]).refusal.reason, Reason::NOT_FOUND);
}

TEST_F(LobbyRegistryTest, AHostDeletingItsLobbyTellsTheGuest) {
  const json lobby = Create("host");
  const std::string id = lobby["id"];
  ASSERT_TRUE(registry.JoinByCode("guest", lobby["lobbyCode"]));
  Listen("host", id);
  Listen("guest", id);
  ASSERT_FALSE(registry.Delete("host", id));
  ASSERT_EQ(heard["guest"].size(), 1u);
  EXPECT_EQ(heard["guest"][0]["lobbyDeleted"], true);
  // The host who deletes the lobby gets no event about it.
  EXPECT_TRUE(heard["host"].empty());
  // The lobby itself is gone, so the reason is NOT_FOUND and not NOT_A_MEMBER, even for a former
  // member who tries to leave.
  EXPECT_EQ(registry.RemovePlayer("guest", id, "guest")->reason, Reason::NOT_FOUND);
}

TEST_F(LobbyRegistryTest, LobbiesWithoutHeartbeatsExpireOnTheServerClock) {
  const json kept = Create("keeper");
  const json dropped = Create("forgetter");
  ASSERT_TRUE(registry.JoinByCode("guest", dropped["lobbyCode"]));
  Listen("guest", dropped["id"]);
  // Offsets are absolute, counted from the real clock. Both lobbies were made at offset 0, and the
  // keeper's heartbeat comes at 20.
  clock.SetOffset(20);
  ASSERT_FALSE(registry.Heartbeat("keeper", kept["id"]));
  EXPECT_EQ(registry.ExpireStale(), 0);
  // With an expiry of E seconds this is offset E + 10: the forgetter has been silent for E + 10
  // and expires, the keeper for E - 10 and stays.
  clock.SetOffset(20 + protocol::LOBBY_HEARTBEAT_EXPIRY_SECONDS - 10);
  EXPECT_EQ(registry.ExpireStale(), 1);
  EXPECT_EQ(registry.Get("forgetter", dropped["id"]).refusal.reason, Reason::NOT_FOUND);
  // Reading a lobby does not count as a heartbeat: the keeper's lobby still expires below, E + 1
  // seconds after its last one.
  EXPECT_TRUE(registry.Get("keeper", kept["id"]));
  ASSERT_EQ(heard["guest"].size(), 1u);
  EXPECT_EQ(heard["guest"][0]["lobbyDeleted"], true);
  clock.SetOffset(20 + protocol::LOBBY_HEARTBEAT_EXPIRY_SECONDS + 1);
  EXPECT_EQ(registry.ExpireStale(), 1);
  EXPECT_EQ(registry.lobbyCount(), 0u);
}

// Create answers with the host's view and JoinByCode with the guest's, so the same lobby is
// compared through two pairs of eyes.
TEST_F(LobbyRegistryTest, PrivateDataIsTheHostsAlone) {
  LobbyOptions o = Options();
  o.data["secret"] = {"host only", DataVisibility::Private};
  o.data["seen"] = {"members", DataVisibility::Member};
  const json lobby = *registry.Create("host", o).value;
  EXPECT_TRUE(lobby["data"].contains("secret"));
  const json guestView = *registry.JoinByCode("guest", lobby["lobbyCode"]).value;
  EXPECT_FALSE(guestView["data"].contains("secret"));
  // Member data is visible once the player is in, along with the public entry below.
  EXPECT_EQ(guestView["data"]["seen"]["value"], "members");
  EXPECT_EQ(guestView["data"]["j"]["value"], "RELAYCODE");
}

TEST_F(LobbyRegistryTest, ASecondSubscriptionOfOneConnectionIsRefused) {
  const json lobby = Create("host");
  ASSERT_FALSE(registry.Subscribe(7, "host", lobby["id"], [](const std::string&) {}));
  // Same connection, player and lobby as the subscription just accepted, so what refuses it is
  // that the connection already has one.
  EXPECT_EQ(registry.Subscribe(7, "host", lobby["id"], [](const std::string&) {})->reason, Reason::ALREADY_SUBSCRIBED);
  // Dropping the connection removes its subscription, after which the same number can subscribe
  // again.
  registry.DropConnection(7);
  EXPECT_FALSE(registry.Subscribe(7, "host", lobby["id"], [](const std::string&) {}));
}

}  // namespace
}  // namespace vestrel::server::lobby
