#pragma once

#include "server/core/ServerContext.h"
#include "server/core/Service.h"

namespace vestrel::server {

// The signed-in player's cloud key-value store: GET, PUT and DELETE /v1/cloud/KEY and the key
// list at GET /v1/cloud. The player is the one of the bearer token, never one named in the path.
// Values are JSON texts up to MAX_CLOUD_VALUE_BYTES, stored as they come.
class CloudService final : public Service {
public:
  explicit CloudService(ServerContext& context) : _context(context) {}
  void Register(Router& router) override;

private:
  HttpResponse Get(const HttpRequest& req);
  HttpResponse Put(const HttpRequest& req);
  HttpResponse Delete(const HttpRequest& req);
  HttpResponse List(const HttpRequest& req);

  ServerContext& _context;
};

}  // namespace vestrel::server
