#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vestrel::server {

// The command line of vestrel-server.
struct ServerOptions {
  std::string bind = "127.0.0.1";
  std::uint16_t port = 0;
  // ":memory:" keeps everything in memory; empty: server.db in the server's data folder.
  std::string db;
  // libpq connection text of a PostgreSQL database (--store postgres:CONNINFO); empty: SQLite (db).
  std::string postgres;
  // redis://HOST:PORT[/DB]: lobbies, tickets and their events shared with the other instances
  // on that Redis; empty: in this process alone.
  std::string redis;
  // The host name or address clients reach this instance at, named in its relay allocations;
  // empty: the bind address.
  std::string publicAddress;
  std::filesystem::path tlsCert;
  std::filesystem::path tlsKey;
  std::filesystem::path adminTokenFile;
  std::int64_t clockOffsetSeconds = 0;
  // The game's assets folder: the arena's settings (score rules, bucket size, rank bands) come
  // from its Settings/ArenaSettings.json and Settings/GlobalSettings.json. Empty: the built-in one.
  std::filesystem::path assets;
  // How long a realtime database write may wait in the server, from its arrival to its turn at
  // the tree's writer, before it is refused unrun (503): below the game's 15 s call timeout, so a
  // write its player gave up on never lands over a newer one. 0: no bound.
  static constexpr std::int64_t DEFAULT_WRITE_WAIT_LIMIT_MS = 10000;
  std::int64_t writeWaitLimitMs = DEFAULT_WRITE_WAIT_LIMIT_MS;
  bool help = false;

  // None, with the reason in error, for a malformed command line.
  static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
  // $XDG_DATA_HOME/Vestrel/Server, or ~/.local/share/Vestrel/Server.
  static std::filesystem::path DefaultDataFolder();
};

}  // namespace vestrel::server
