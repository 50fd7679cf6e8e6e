#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/online/ICodeRedeemer.h"

namespace vestrel::platform {

class HttpTransport;

// Redeems codes on the game's own server with the hosted-database user's id token.
class ServerCodeRedeemer final : public ICodeRedeemer {
public:
  ServerCodeRedeemer(std::string serverUrl, HttpTransport& transport, std::function<std::string()> idToken);
  std::shared_ptr<OnlineCall<RedeemedCode>> Redeem(const std::string& code) override;

  // The answer's record; none when it is not one.
  static std::optional<RedeemedCode> ParseAnswer(const std::string& body);

private:
  std::string _url;
  HttpTransport& _transport;
  std::function<std::string()> _idToken;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace vestrel::platform
