#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vestrel::server::lobby {

// Who may read a lobby data entry: every member, or the host alone.
enum class DataVisibility { Public, Member, Private };

struct LobbyDataEntry {
  std::string value;
  DataVisibility visibility = DataVisibility::Public;
};

struct LobbyOptions {
  std::string name;
  int maxPlayers = 2;
  bool isPrivate = false;
  std::map<std::string, LobbyDataEntry> data;
};

struct Lobby {
  std::string id;
  std::string code;
  std::string name;
  std::string hostId;
  bool isPrivate = false;
  int maxPlayers = 2;
  std::vector<std::string> players;  // in the order they came
  std::map<std::string, LobbyDataEntry> data;
  std::int64_t lastHeartbeat = 0;
  std::uint64_t order = 0;  // creation order, for quick join's oldest-first choice
  bool reserved = false;    // a match id: never offered to quick join
};

// What the members of a lobby hear after a change: who left (and whether the host removed it),
// or that the lobby is gone.
struct LobbyNotice {
  std::string lobbyId;
  std::string player;  // who left, or who deleted the lobby (hears nothing); may be empty
  int index = -1;      // the leaver's place among the players
  bool kicked = false;
  bool deleted = false;
  // This instance may have missed notices (its events connection was lost): every member
  // subscribed here is told and its subscription ended. No lobby id.
  bool interrupted = false;
};

}  // namespace vestrel::server::lobby
