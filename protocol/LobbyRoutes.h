#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The lobby and relay services of the game's server: addresses, limits and the numeric reasons
// of lobby refusals, shared by the server and the game's clients.
namespace vestrel::protocol {

// Lobbies. Every route takes a platform access token.
//   POST   LOBBY_CREATE            {"name","maxPlayers","isPrivate","data":{K:{"value","visibility"}}} -> lobby
//   POST   LOBBY_CREATE_OR_JOIN    {"lobbyId", and the create fields} -> lobby (created or joined)
//   POST   LOBBY_JOIN_BY_CODE      {"lobbyCode"} -> lobby
//   POST   LOBBY_QUICK_JOIN        {} -> lobby
//   GET    LOBBY_PREFIX + ID       -> lobby (members only)
//   POST   LOBBY_PREFIX + ID + "/heartbeat"
//   DELETE LOBBY_PREFIX + ID + "/players/" + PLAYER
//   DELETE LOBBY_PREFIX + ID
//   WebSocket LOBBY_EVENTS: {"op":"subscribe","lobbyId"} -> {"event":"subscribed"|"error"|"lobbyChanged"|"kicked",...}
inline constexpr std::string_view LOBBY_CREATE = "/v1/lobbies/create";
inline constexpr std::string_view LOBBY_CREATE_OR_JOIN = "/v1/lobbies/createOrJoin";
inline constexpr std::string_view LOBBY_JOIN_BY_CODE = "/v1/lobbies/joinByCode";
inline constexpr std::string_view LOBBY_QUICK_JOIN = "/v1/lobbies/quickJoin";
inline constexpr std::string_view LOBBY_PREFIX = "/v1/lobbies/";
inline constexpr std::string_view LOBBY_EVENTS = "/v1/lobby-events";

// Relay allocations. Every route takes a platform access token.
//   POST RELAY_ALLOCATIONS {"maxConnections"} -> allocation
//   POST RELAY_ALLOCATIONS + "/" + ID + "/joinCode" -> {"joinCode"} (the allocation's maker only)
//   POST RELAY_JOIN {"joinCode"} -> allocation with "hostConnectionData"
//   WebSocket RELAY_CONNECT: challenge, proof, then binary frames to and from the other peer.
//     Attached, a peer may ask {"ask": "peerState"}: the relay answers {"event": "peerState",
//     "peer": "heard"|"silent"|"gone", "silentMs"} from what it last received of the other peer.
//     When the other peer's connection ends, {"event": "peerLeft"} comes just before the close.
inline constexpr std::string_view RELAY_ALLOCATIONS = "/v1/relay/allocations";
inline constexpr std::string_view RELAY_JOIN = "/v1/relay/join";
inline constexpr std::string_view RELAY_CONNECT = "/v1/relay-connect";

// Lobby codes: 6 characters of an alphabet without the look-alikes 0/O and 1/I.
inline constexpr std::string_view LOBBY_CODE_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
inline constexpr std::size_t LOBBY_CODE_LENGTH = 6;
inline constexpr std::string_view RELAY_JOIN_CODE_ALPHABET = LOBBY_CODE_ALPHABET;
inline constexpr std::size_t RELAY_JOIN_CODE_LENGTH = 8;

inline constexpr int LOBBY_MAX_PLAYERS = 2;
inline constexpr std::size_t LOBBY_MAX_NAME_BYTES = 64;
inline constexpr std::size_t LOBBY_MAX_ID_BYTES = 64;
inline constexpr std::size_t LOBBY_MAX_DATA_ENTRIES = 8;
inline constexpr std::size_t LOBBY_MAX_DATA_KEY_BYTES = 32;
inline constexpr std::size_t LOBBY_MAX_DATA_VALUE_BYTES = 512;
// Lobbies one player may be a member of at once.
inline constexpr std::size_t LOBBY_MAX_PER_PLAYER = 4;
// A lobby whose host has not sent a heartbeat for this long is deleted.
inline constexpr std::int64_t LOBBY_HEARTBEAT_EXPIRY_SECONDS = 30;
// A match id whose lobby nobody has made this long after the match is given up.
inline constexpr std::int64_t LOBBY_RESERVATION_SECONDS = 60;

// A relay allocation nobody has attached to (or both have left) for this long is freed.
inline constexpr std::int64_t RELAY_IDLE_SECONDS = 60;
// Allocations one player may hold at once.
inline constexpr std::size_t RELAY_MAX_PER_PLAYER = 4;
// A peer the relay has received no frame from for this long counts as silent when the other asks
// (the duel's layer pings every 2 s, so a live peer is never this quiet).
inline constexpr std::int64_t RELAY_PEER_SILENT_MS = 5000;
// A relayed frame: a whole peer message (IPeerTransport's limit) plus room for framing.
inline constexpr std::size_t RELAY_MAX_FRAME_BYTES = 64 * 1024 + 64;

// Numeric reasons of lobby refusals, in the error body as "reason".
namespace LobbyReason {
inline constexpr int NOT_FOUND = 16001;
inline constexpr int LOBBY_FULL = 16002;
inline constexpr int NOT_A_MEMBER = 16003;
inline constexpr int NOT_THE_HOST = 16004;
inline constexpr int NO_OPEN_LOBBY = 16005;
inline constexpr int TOO_MANY_LOBBIES = 16006;
inline constexpr int NOT_ADMITTED = 16007;
inline constexpr int BAD_OPTIONS = 16008;
// Subscriptions (the events socket).
inline constexpr int ALREADY_SUBSCRIBED = 16601;
inline constexpr int SUBSCRIPTION_LOST = 16603;
inline constexpr int EVENTS_UNREACHABLE = 16604;
}  // namespace LobbyReason

// The states of a lobby events subscription, as the game's lobby code reads them.
enum class LobbyConnectionState : int {
  Unknown = 0,
  Unsubscribed = 1,
  Subscribing = 2,
  Subscribed = 3,
  Unsynchronised = 4,
  Error = 5,
};

}  // namespace vestrel::protocol

namespace vestrel::protocol {

// A peer proves it holds its relay key: HMAC-SHA256 under the key over this label, the server's
// challenge, the allocation id bytes and the peer's connection data (all raw bytes, in this order).
inline constexpr std::string_view RELAY_PROOF_LABEL = "vestrel-relay-v1";

}  // namespace vestrel::protocol
