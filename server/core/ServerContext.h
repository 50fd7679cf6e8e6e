#pragma once

#include <optional>
#include <string>

#include "server/core/HttpRequest.h"
#include "server/core/ServerClock.h"
#include "server/store/IStore.h"

namespace vestrel::server {

// What every service gets: the store, the clock, the address the server is reached at (for the
// links it hands out) and the admin token's hash.
struct ServerContext {
  IStore& store;
  ServerClock& clock;
  std::string publicUrl;
  std::string adminTokenHash;  // empty: the admin routes refuse everybody

  // The subject of the request's bearer token of that kind; none when missing, unknown or expired.
  std::optional<std::string> Authenticate(const HttpRequest& request, TokenKind kind) const;
  bool IsAdmin(const HttpRequest& request) const;
};

}  // namespace vestrel::server
