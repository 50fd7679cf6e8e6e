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
  std::filesystem::path tlsCert;
  std::filesystem::path tlsKey;
  std::filesystem::path adminTokenFile;
  std::int64_t clockOffsetSeconds = 0;
  bool help = false;

  // None, with the reason in error, for a malformed command line.
  static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
  // $XDG_DATA_HOME/Vestrel/Server, or ~/.local/share/Vestrel/Server.
  static std::filesystem::path DefaultDataFolder();
};

}  // namespace vestrel::server
