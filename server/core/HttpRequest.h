#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vestrel::server {

// One request as the routes see it: the path without its query, the query's parameters
// (percent-decoded), the bearer token of the Authorization header and the whole body.
struct HttpRequest {
  std::string method;  // "GET", "POST", ...
  std::string path;
  std::map<std::string, std::string> query;
  std::string bearer;  // empty when there is no "Authorization: Bearer ..." header
  std::string contentType;
  std::string body;
  std::string remoteAddress;
  // When the server had read it whole; the clock's epoch when not known (a request built in place).
  std::chrono::steady_clock::time_point arrivedAt{};
};

struct HttpResponse {
  unsigned status = 200;
  std::string contentType = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// Splits "a=1&b=%20" into decoded pairs; a malformed escape keeps its text as it stands.
std::map<std::string, std::string> ParseQuery(std::string_view query);
std::string PercentDecode(std::string_view text);

}  // namespace vestrel::server
