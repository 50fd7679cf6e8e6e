#pragma once

#include <memory>

#include "platform/http/IHttpHeadClient.h"

namespace vestrel::platform {

// The HEAD client on libcurl's multi interface: each Poll does the transfer work that is ready and
// returns at once. Only http and https are allowed, redirects are not followed (a redirect answer
// is an answer and carries its own Date), certificates are checked, and loopback never goes through
// a proxy. Connections are kept between requests.
class CurlHeadClient final : public IHttpHeadClient {
public:
  CurlHeadClient();
  ~CurlHeadClient() override;
  CurlHeadClient(const CurlHeadClient&) = delete;
  CurlHeadClient& operator=(const CurlHeadClient&) = delete;

  bool StartHead(const std::string& url, std::chrono::milliseconds timeout) override;
  std::optional<HeadResult> Poll() override;
  bool busy() const override;

private:
  struct Curl;
  std::unique_ptr<Curl> _curl;
};

}  // namespace vestrel::platform
