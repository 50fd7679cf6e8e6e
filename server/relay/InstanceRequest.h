#pragma once

#include <optional>
#include <string>

#include "server/core/HttpRequest.h"

namespace vestrel::server::relay {

// A POST from this instance to another one of the same deployment (plain http on the address
// its relay URL names), carrying the player's bearer token; none when it cannot be reached
// within a few seconds.
std::optional<HttpResponse> PostToInstance(const std::string& relayUrl, const std::string& target, const std::string& bearer,
                                           const std::string& body);

}  // namespace vestrel::server::relay
