// vestrel-server: the game's own online server. See docs/server.md.

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "protocol/LobbyRoutes.h"
#include "server/core/HttpServer.h"
#include "server/core/Router.h"
#include "server/core/ServerClock.h"
#include "server/core/ServerContext.h"
#include "server/core/ServerOptions.h"
#include "server/db/AccountDeletionService.h"
#include "server/db/ArenaService.h"
#include "server/db/CodesService.h"
#include "server/db/DbService.h"
#include "server/db/DbTree.h"
#include "server/lobby/LobbyRegistry.h"
#include "server/lobby/LobbyService.h"
#include "server/lobby/RedisLobbyState.h"
#include "server/matchmaker/MatchmakerRegistry.h"
#include "server/matchmaker/MatchmakerService.h"
#include "server/matchmaker/RedisTicketState.h"
#include "server/redis/RedisPool.h"
#include "server/relay/RelayRegistry.h"
#include "server/relay/RelayService.h"
#include "server/security/Secrets.h"
#include "server/services/AccountPageService.h"
#include "server/services/AdminService.h"
#include "server/services/AuthService.h"
#include "server/services/CloudService.h"
#include "server/services/DbAuthService.h"
#include "server/services/TimeService.h"
#include "server/store/PgStore.h"
#include "server/store/SqliteStore.h"

namespace {

using namespace vestrel::server;

// The first line of the file, without the line end; empty when unreadable.
std::string ReadAdminToken(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  // getline removes only the newline, so a carriage return from a Windows line end stays and is
  // trimmed below along with trailing spaces. A file that did not open leaves the line empty.
  std::getline(in, line);
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// The arena's rules and bands from the game's settings assets, so the server pays and scores as the
// game shows. A missing file keeps the built-in rules (and pays no weekly reward); a malformed one
// stops the start.
std::optional<vestrel::protocol::ArenaServerSettings> ReadArenaSettings(const ServerOptions& options) {
  // Without an assets option, the folder fixed at build time is used.
  const std::filesystem::path root = options.assets.empty() ? std::filesystem::path(VESTREL_ASSETS_DIR) : options.assets;
  // Gives null for a file that cannot be opened and a discarded value for malformed JSON. The two
  // must stay apart: only null counts as missing below.
  auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file);
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  };
  const nlohmann::json arena = read(root / "Settings" / "ArenaSettings.json");
  const nlohmann::json global = read(root / "Settings" / "GlobalSettings.json");
  if (arena.is_null()) {
    spdlog::warn("no arena settings under {}: built-in score rules, no weekly rewards", root.string());
    return vestrel::protocol::ArenaServerSettings{};
  }
  std::string error;
  // The global settings are optional: missing or malformed ones are passed as nullptr. Malformed
  // arena settings are not null, so they get this far and are judged here.
  auto settings = vestrel::protocol::ArenaServerSettingsFromAssets(arena, global.is_object() ? &global : nullptr, error);
  if (!settings) {
    std::fprintf(stderr, "vestrel-server: the arena settings under %s: %s\n", root.string().c_str(), error.c_str());
    return std::nullopt;
  }
  spdlog::info("arena settings from {}: {} rank bands", root.string(), settings->bands.size());
  return settings;
}

// Builds the server from the bottom up, runs it until it is stopped and returns the exit code: 2
// for bad settings or a bad admin token, 1 when the store or Redis cannot be reached, 0 after a
// normal stop. Locals are destroyed in reverse order, so their order here matters.
int Serve(const ServerOptions& options) {
  const auto arenaSettings = ReadArenaSettings(options);
  if (!arenaSettings) return 2;
  std::string dbPath = options.db;
  // The default folder is made only when neither a database file nor PostgreSQL was named.
  if (dbPath.empty() && options.postgres.empty()) {
    const auto folder = ServerOptions::DefaultDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Replaces the permissions even on a folder that was already there, leaving group and others
    // no access to the database.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    dbPath = (folder / "server.db").string();
  }
  std::unique_ptr<IStore> store;
  try {
    if (!options.postgres.empty()) {
      store = std::make_unique<PgStore>(options.postgres);
    } else {
      store = std::make_unique<SqliteStore>(dbPath);
    }
  } catch (const StoreError& e) {
    std::fprintf(stderr, "vestrel-server: %s\n", e.what());
    return 1;
  }
  ServerClock clock(options.clockOffsetSeconds);
  std::string adminHash;
  if (!options.adminTokenFile.empty()) {
    const std::string token = ReadAdminToken(options.adminTokenFile);
    // An unreadable or empty file gives length 0 and stops the start here as well, so a mistyped
    // path does not go unnoticed. 15 characters are refused, 16 pass.
    if (token.size() < 16) {
      std::fprintf(stderr, "vestrel-server: the admin token file holds no token of 16 characters or more\n");
      return 2;
    }
    // Only the hash goes into the context; the token itself ends with this block.
    adminHash = Secrets::HashToken(token);
  }
  HttpServer::Options httpOptions;
  httpOptions.bind = options.bind;
  httpOptions.port = options.port;
  httpOptions.tlsCert = options.tlsCert;
  httpOptions.tlsKey = options.tlsKey;
  httpOptions.ioThreads = HttpServer::SuggestedIoThreads();
  httpOptions.hashingThreads = HttpServer::SuggestedHashingThreads();
  Router router;
  // Made before any route exists, because the URL in the context needs its tls() and port(), and
  // the services need the context. The router is filled further down, before Run.
  HttpServer http(router, clock, httpOptions);
  // An IPv6 address contains colons, so it needs brackets to keep it apart from the port: ::1
  // becomes [::1].
  const std::string host = options.bind.find(':') != std::string::npos ? "[" + options.bind + "]" : options.bind;
  const std::string url = std::string(http.tls() ? "https" : "http") + "://" + host + ":" + std::to_string(http.port());
  ServerContext context{*store, clock, url, adminHash};

  // Several instances share the lobbies, the tickets and their events through one Redis.
  std::unique_ptr<redis::RedisPool> redisPool;
  // Both stay null when no Redis is named. The Redis lobby state keeps a reference to the pool, so
  // the pool is declared first and outlives it.
  std::unique_ptr<lobby::LobbyState> lobbyState;
  std::unique_ptr<matchmaker::TicketState> ticketState;
  if (!options.redis.empty()) {
    redisPool = std::make_unique<redis::RedisPool>(*redis::RedisAddress::Parse(options.redis));
    try {
      // Makes an unreachable Redis stop the start instead of failing the first player's request.
      redisPool->Run({"PING"});
    } catch (const redis::RedisError& e) {
      std::fprintf(stderr, "vestrel-server: %s\n", e.what());
      return 1;
    }
    lobbyState = std::make_unique<lobby::RedisLobbyState>(*redisPool);
    // The sweepers of all instances together pair four times a second, as one instance does.
    ticketState = std::make_unique<matchmaker::RedisTicketState>(*redisPool, "vestrel:", std::chrono::milliseconds(240));
  }
  // Declared before the services, whose sweepers use them until they stop.
  lobby::LobbyRegistry lobbies(clock, std::move(lobbyState));
  relay::RelayRegistry relays(clock);
  // Takes the lobby registry by reference, so that one has to be declared first.
  matchmaker::MatchmakerRegistry tickets(clock, lobbies, std::move(ticketState));
  // Each service registers its own routes; a new service is one more line here.
  std::vector<std::unique_ptr<Service>> services;
  services.push_back(std::make_unique<TimeService>());
  services.push_back(std::make_unique<AuthService>(context));
  services.push_back(std::make_unique<AccountPageService>(context));
  services.push_back(std::make_unique<CloudService>(context));
  services.push_back(std::make_unique<DbAuthService>(context));
  services.push_back(std::make_unique<AdminService>(context));
  // The realtime database and the arena's server steps on it.
  db::DbTree tree(*store);
  // Kept in a local for now because the arena and codes services take a reference to it. Moving
  // the pointer into the list later does not move the object, so those references stay valid.
  auto dbService = std::make_unique<db::DbService>(context, tree, arenaSettings->startScore,
                                                  std::chrono::milliseconds{options.writeWaitLimitMs});
  services.push_back(std::make_unique<db::ArenaService>(context, *dbService, tree, *arenaSettings));
  services.push_back(std::make_unique<db::CodesService>(context, *dbService, tree));
  services.push_back(std::make_unique<db::AccountDeletionService>(context, tree));
  services.push_back(std::move(dbService));
  // Realtime duels: lobbies and the relay between the two devices.
  services.push_back(std::make_unique<lobby::LobbyService>(context, lobbies));
  auto relayService = std::make_unique<relay::RelayService>(context, relays);
  // The relay gets a URL of its own when a public address is given or when instances share a
  // Redis. In the second case, without a public address, the bind address stands in.
  if (!options.publicAddress.empty() || redisPool) {
    const std::string& name = options.publicAddress.empty() ? options.bind : options.publicAddress;
    const std::string address = name.find(':') != std::string::npos ? "[" + name + "]" : name;
    const std::string relayUrl = std::string(http.tls() ? "wss" : "ws") + "://" + address + ":" + std::to_string(http.port()) +
                                 std::string(vestrel::protocol::RELAY_CONNECT);
    // Must come before the move below, which leaves relayService empty.
    relayService->UseInstance(relayUrl, redisPool.get());
  }
  services.push_back(std::move(relayService));
  // Ranked duels: the queue that pairs two players into one reserved lobby.
  services.push_back(std::make_unique<matchmaker::MatchmakerService>(context, tickets));
  // Runs once all services exist and before Run, so no request meets a half-filled router.
  for (auto& s : services) s->Register(router);

  http.StopOnSignals();
  spdlog::info("database {}", options.postgres.empty() ? dbPath : "on PostgreSQL");
  if (redisPool) spdlog::info("lobbies and tickets on Redis at {}", options.redis);
  std::printf("http %s\n", url.c_str());
  // Standard output is buffered when it goes to a pipe, and Run does not return until the server
  // stops. Without the flush, a program waiting for the URL line would not see it.
  std::fflush(stdout);
  http.Run();
  // The tree works on the store, so it is stopped before the store is closed.
  tree.Stop();
  store.reset();
  spdlog::info("stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Logs go to standard error; standard output carries only the "http URL" line.
  spdlog::set_default_logger(spdlog::stderr_logger_mt("vestrel-server"));
  std::string error;
  // Skips argv[0], the program's own name.
  const auto options = ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "vestrel-server: %s\n%s", error.c_str(), ServerOptions::Usage());
    return 2;
  }
  // Answered before libsodium or a database is touched, and on standard output, since here the
  // usage text is the requested result and not an error.
  if (options->help) {
    std::fputs(ServerOptions::Usage(), stdout);
    return 0;
  }
  // libsodium has to be initialised before its functions are used, and Serve already hashes the
  // admin token while starting.
  if (!Secrets::Init()) {
    std::fprintf(stderr, "vestrel-server: libsodium cannot start\n");
    return 1;
  }
  try {
    // Whatever Serve does not handle itself ends up in the catch below, after its locals are
    // unwound, and becomes one line of text and exit code 1.
    return Serve(*options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vestrel-server: %s\n", e.what());
    return 1;
  }
}
