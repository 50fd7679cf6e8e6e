#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "server/core/HttpRequest.h"

namespace vestrel::server {

// The answers every route builds from.
struct Replies {
  static HttpResponse Json(const nlohmann::json& body, unsigned status = 200);
  static HttpResponse Error(unsigned status, std::string_view code, std::string_view message);
  static HttpResponse NoContent();
  static HttpResponse Html(std::string body, unsigned status = 200);
  // 401 with the UNAUTHORIZED code and a WWW-Authenticate header.
  static HttpResponse Unauthorized();
  static HttpResponse BadRequest(std::string_view message);
};

}  // namespace vestrel::server
