#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/LobbyRoutes.h"

namespace vestrel::platform {

// One lobby data entry: its text and who may read it ("public", "member" or "private").
struct LobbyDataValue {
  std::string value;
  std::string visibility = "public";
};

// A lobby as the lobby service shows it to a member.
struct LobbyRecord {
  std::string id;
  std::string lobbyCode;  // the short code a friend types to join a private lobby
  std::string name;
  std::string hostId;
  bool isPrivate = false;
  int maxPlayers = 2;
  std::vector<std::string> players;
  std::map<std::string, LobbyDataValue> data;
};

struct CreateLobbyOptions {
  bool isPrivate = false;
  std::map<std::string, LobbyDataValue> data;
};

// A lobby change pushed to a member: the indexes of the players that left (absent when none
// left) and whether the lobby is gone.
struct LobbyChanges {
  std::optional<std::vector<int>> playerLeft;
  bool lobbyDeleted = false;
};

// What a member hears of its lobby. Called on the main thread.
struct LobbyEventCallbacks {
  std::function<void(const LobbyChanges&)> lobbyChanged;
  std::function<void()> kickedFromLobby;
  std::function<void(protocol::LobbyConnectionState)> connectionStateChanged;
};

// What a relay allocation gives a peer to attach with. The byte fields are hex texts.
struct RelayAllocation {
  std::string allocationId;
  std::string relayUrl;  // ws:// or wss:// address of the relay connection
  std::string allocationIdBytes;
  std::string key;  // this peer's secret: it proves itself with it and never sends it
  std::string connectionData;
  std::string hostConnectionData;  // a joined allocation only
};

}  // namespace vestrel::platform
