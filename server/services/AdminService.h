#pragma once

#include "server/core/ServerContext.h"
#include "server/core/Service.h"

namespace vestrel::server {

// Routes for the operator, behind the admin token of --admin-token-file: POST /admin/clock moves
// the served clock (day and week changes in trials).
class AdminService final : public Service {
public:
  explicit AdminService(ServerContext& context) : _context(context) {}
  void Register(Router& router) override;

private:
  ServerContext& _context;
};

}  // namespace vestrel::server
