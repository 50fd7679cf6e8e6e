/*
 * Builds each HttpResponse as a fresh value with no shared state. The error answers all go through
 * Error and Json, so they share one JSON shape, and callers vary only the status, code and
 * message.
 */
#include "server/core/Replies.h"

#include "protocol/ErrorCode.h"
#include "protocol/Messages.h"

namespace vestrel::server {

HttpResponse Replies::Json(const nlohmann::json& body, unsigned status) {
  HttpResponse r;
  r.status = status;
  // dump throws on a string that is not valid UTF-8, so text put into a body must be valid by
  // then.
  r.body = body.dump();
  return r;
}

HttpResponse Replies::Error(unsigned status, std::string_view code, std::string_view message) {
  return Json(protocol::ToJson(protocol::ErrorResponse{std::string(code), std::string(message)}), status);
}

HttpResponse Replies::NoContent() {
  HttpResponse r;
  r.status = 204;
  // A 204 has no body, so the default content type must not stay and describe one.
  r.contentType.clear();
  return r;
}

HttpResponse Replies::Html(std::string body, unsigned status) {
  HttpResponse r;
  r.status = status;
  r.contentType = "text/html; charset=utf-8";
  r.body = std::move(body);
  // The page sends nothing anywhere but its own form; keep it from being framed or scripted.
  r.headers.emplace_back("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; frame-ancestors 'none'");
  r.headers.emplace_back("X-Frame-Options", "DENY");
  r.headers.emplace_back("Cache-Control", "no-store");
  return r;
}

HttpResponse Replies::Unauthorized() {
  auto r = Error(401, protocol::ErrorCode::UNAUTHORIZED, "no valid bearer token");
  r.headers.emplace_back("WWW-Authenticate", "Bearer");
  return r;
}

HttpResponse Replies::BadRequest(std::string_view message) {
  return Error(400, protocol::ErrorCode::BAD_REQUEST, message);
}

}  // namespace vestrel::server
