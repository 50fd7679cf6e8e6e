/*
 * Lets the operator shift the server clock through one route; the clock is the shared one in the
 * context, from which the sign-in services also take token times.
 */
#include "server/services/AdminService.h"

#include <spdlog/spdlog.h>

#include "protocol/ErrorCode.h"
#include "protocol/Messages.h"
#include "protocol/Routes.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"

namespace vestrel::server {

void AdminService::Register(Router& router) {
  router.Add(
      "POST", std::string(protocol::ADMIN_CLOCK),
      [this](const HttpRequest& req) {
        // No token at all gives 401, a token that is not the admin's gives 403, and both come
        // before the body is read.
        if (req.bearer.empty()) return Replies::Unauthorized();
        if (!_context.IsAdmin(req)) return Replies::Error(403, protocol::ErrorCode::FORBIDDEN, "not the admin token");
        const auto body = protocol::Parse<protocol::ClockRequest>(req.body);
        if (!body) return Replies::BadRequest("want {\"offsetSeconds\": integer}");
        _context.clock.SetOffset(body->offsetSeconds);
        spdlog::info("clock offset set to {} s", body->offsetSeconds);
        return Replies::Json(protocol::ToJson(*body));
      },
      protocol::MAX_REQUEST_BODY_BYTES);
}

}  // namespace vestrel::server
