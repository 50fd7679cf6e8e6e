/*
 * Answers HEAD and GET on the time route alike, with an empty body and without asking for a token.
 */
#include "server/services/TimeService.h"

#include "protocol/Routes.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"

namespace vestrel::server {

void TimeService::Register(Router& router) {
  auto answer = [](const HttpRequest&) {
    HttpResponse r;
    r.contentType.clear();
    // A cached reply would carry an old time.
    r.headers.emplace_back("Cache-Control", "no-store");
    return r;
  };
  router.Add("HEAD", std::string(protocol::TIME), answer, 0);
  router.Add("GET", std::string(protocol::TIME), answer, 0);
}

}  // namespace vestrel::server
