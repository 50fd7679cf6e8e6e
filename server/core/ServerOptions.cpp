/*
 * Turns the argument list into a ServerOptions value and supplies the help text and default data
 * folder. Parse walks the arguments once, checks each value as it takes it, and stops at the first
 * mistake with the reason in error. Rules that span options, such as the TLS pair, wait until the
 * walk is over. No file or database is opened here, so a path that does not exist still passes.
 */
#include "server/core/ServerOptions.h"

#include <charconv>
#include <cstdlib>

#include "server/redis/RedisConnection.h"

namespace vestrel::server {

const char* ServerOptions::Usage() {
  return "usage: vestrel-server [--bind ADDR] [--port N] [--db PATH|:memory:] [--store sqlite:PATH|postgres:CONNINFO]\n"
         "                      [--redis URL] [--public-address HOST] [--tls-cert FILE --tls-key FILE]\n"
         "                      [--admin-token-file FILE] [--clock-offset SECONDS] [--assets DIR]\n"
         "                      [--write-wait-limit MS]\n"
         "  --bind ADDR              address to listen on (default 127.0.0.1)\n"
         "  --port N                 port (default 0: any free port; the line \"http URL\" tells which)\n"
         "  --db PATH                SQLite database (default server.db in the server's data folder)\n"
         "  --store sqlite:PATH      the same as --db PATH\n"
         "  --store postgres:CONNINFO  a PostgreSQL database shared by several instances (libpq's\n"
         "                           \"host=... port=... dbname=... user=...\"; keep a password in a\n"
         "                           password file, not on the command line)\n"
         "  --redis URL              redis://HOST:PORT[/DB]: lobbies, ranked tickets and their events\n"
         "                           shared by every instance on that Redis\n"
         "  --public-address HOST    the address clients reach this instance at (its relay allocations\n"
         "                           name it; default: the bind address)\n"
         "  --tls-cert/--tls-key     PEM certificate chain and key: serve HTTPS and WSS\n"
         "  --admin-token-file FILE  a file whose first line is the admin bearer token\n"
         "  --clock-offset SECONDS   added to the clock the server serves (Date, /time)\n"
         "  --assets DIR             the game's assets (arena settings); default: the build's assets\n"
         "  --write-wait-limit MS    a database write that waited longer in the server is refused with\n"
         "                           503 (default 10000, below the game's 15 s timeout; 0: no bound)\n";
}

std::filesystem::path ServerOptions::DefaultDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute XDG_DATA_HOME counts; unset, empty or relative falls through to HOME, and
  // without HOME to the working directory.
  if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "Vestrel" / "Server";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "Vestrel" / "Server";
}

// A repeated option overwrites its earlier value, except for the store options, which are counted.
// --help does not end the walk, so a mistake after it still makes the whole parse fail.
std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  ServerOptions o;
  int stores = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument whatever it looks like and moves i past it, so the loop does not
    // read the value as an option: "--bind --port" binds to "--port". Call it once per option,
    // since each call consumes an argument.
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = arg + " wants a value";
        return nullptr;
      }
      return &args[++i];
    };
    auto integer = [&](long long lo, long long hi, long long& out) {
      const std::string* v = value();
      if (!v) return false;
      const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
      // The whole text must be a number within the bounds: "80x" stops before the end, an empty
      // value fails in ec, and 70000 for --port parses but exceeds 65535. from_chars also takes no
      // leading space or plus sign.
      if (ec != std::errc() || end != v->data() + v->size() || out < lo || out > hi) {
        error = arg + " wants an integer from " + std::to_string(lo) + " to " + std::to_string(hi) + ", not '" + *v + "'";
        return false;
      }
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--bind") {
      const auto* v = value();
      if (!v) return std::nullopt;
      o.bind = *v;
    } else if (arg == "--port") {
      long long p = 0;
      if (!integer(0, 65535, p)) return std::nullopt;
      // The range check above makes this narrowing lossless.
      o.port = static_cast<std::uint16_t>(p);
    } else if (arg == "--db") {
      const auto* v = value();
      if (!v) return std::nullopt;
      o.db = *v;
      // Shared with --store, so any second store option is refused, be it --db twice or one of
      // each.
      if (++stores > 1) {
        error = "one store only: --db and --store name the same thing";
        return std::nullopt;
      }
    } else if (arg == "--store") {
      const auto* v = value();
      if (!v) return std::nullopt;
      // The prefix is 7 characters, and the size test demands something after it: "sqlite:a.db"
      // gives "a.db", a bare "sqlite:" is an error. "postgres:" works the same with 9.
      if (v->rfind("sqlite:", 0) == 0 && v->size() > 7) {
        o.db = v->substr(7);
      } else if (v->rfind("postgres:", 0) == 0 && v->size() > 9) {
        o.postgres = v->substr(9);
      } else {
        error = "--store wants sqlite:PATH or postgres:CONNINFO";
        return std::nullopt;
      }
      if (++stores > 1) {
        error = "one store only: --db and --store name the same thing";
        return std::nullopt;
      }
    } else if (arg == "--redis") {
      const auto* v = value();
      if (!v) return std::nullopt;
      // Parsed only to reject a bad address early; the text itself is what is kept.
      if (!redis::RedisAddress::Parse(*v)) {
        error = "--redis wants redis://HOST:PORT[/DB] (no password in the address)";
        return std::nullopt;
      }
      o.redis = *v;
    } else if (arg == "--public-address") {
      const auto* v = value();
      if (!v) return std::nullopt;
      // Refuses an empty value and the characters that would make it a URL or contain a space, so
      // "host/path" fails. A colon passes, which lets an IPv6 address through.
      const bool plain = !v->empty() && v->find_first_of("/?#@ ") == std::string::npos;
      if (!plain) {
        error = "--public-address wants a host name or address, not '" + *v + "'";
        return std::nullopt;
      }
      o.publicAddress = *v;
    } else if (arg == "--tls-cert") {
      const auto* v = value();
      if (!v) return std::nullopt;
      o.tlsCert = *v;
    } else if (arg == "--tls-key") {
      const auto* v = value();
      if (!v) return std::nullopt;
      o.tlsKey = *v;
    } else if (arg == "--admin-token-file") {
      const auto* v = value();
      if (!v) return std::nullopt;
      o.adminTokenFile = *v;
    } else if (arg == "--assets") {
      const auto* v = value();
      if (!v) return std::nullopt;
      o.assets = *v;
    } else if (arg == "--clock-offset") {
      long long s = 0;
      // A hundred years of 365 days either way, 3153600000 seconds. That is more than 32 bits
      // hold, hence the LL.
      if (!integer(-100LL * 365 * 86400, 100LL * 365 * 86400, s)) return std::nullopt;
      o.clockOffsetSeconds = s;
    } else if (arg == "--write-wait-limit") {
      long long ms = 0;
      // At most an hour, 3600000 ms; 0 is allowed because it means no bound.
      if (!integer(0, 3600LL * 1000, ms)) return std::nullopt;
      o.writeWaitLimitMs = ms;
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  // The two differ in emptiness exactly when one was given without the other. Checked after the
  // loop so that they may come in either order.
  if (o.tlsCert.empty() != o.tlsKey.empty()) {
    error = "--tls-cert and --tls-key go together";
    return std::nullopt;
  }
  return o;
}

}  // namespace vestrel::server
