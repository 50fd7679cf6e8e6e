/*
 * Sends one blocking HTTP POST on a connection of its own and returns whatever answer comes back.
 * The target host and port are cut out of the relay URL, and a URL that does not fit gives none
 * before anything is sent. Network failures are logged and also end as none.
 */
#include "server/relay/InstanceRequest.h"

#include <chrono>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <spdlog/spdlog.h>

namespace vestrel::server::relay {

namespace beast = boost::beast;
namespace http = beast::http;

std::optional<HttpResponse> PostToInstance(const std::string& relayUrl, const std::string& target, const std::string& bearer,
                                           const std::string& body) {
  constexpr std::string_view SCHEME = "ws://";
  if (relayUrl.rfind(SCHEME, 0) != 0) return std::nullopt;
  const std::string rest = relayUrl.substr(SCHEME.size());
  // After the scheme, "node:7777/relay" leaves "node:7777"; without a slash the whole rest is
  // kept. A port is required, as no default is filled in.
  const std::string hostPort = rest.substr(0, rest.find('/'));
  const auto colon = hostPort.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  std::string host = hostPort.substr(0, colon);
  // The resolver needs an IPv6 host without its brackets, while the Host header below keeps them.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  const std::string port = hostPort.substr(colon + 1);
  try {
    boost::asio::io_context io;
    boost::asio::ip::tcp::resolver resolver(io);
    beast::tcp_stream stream(io);
    stream.expires_after(std::chrono::seconds(3));
    stream.connect(resolver.resolve(host, port));
    http::request<http::string_body> req{http::verb::post, target, 11};
    req.set(http::field::host, hostPort);
    req.set(http::field::authorization, "Bearer " + bearer);
    req.set(http::field::content_type, "application/json");
    req.body() = body;
    // Sets Content-Length from the body, so it has to follow the body's assignment.
    req.prepare_payload();
    http::write(stream, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    beast::error_code ec;
    // The answer is already complete, so a failing shutdown goes into ec rather than throwing it
    // away.
    stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
    HttpResponse out;
    out.status = res.result_int();
    out.body = res.body();
    if (const auto type = res.find(http::field::content_type); type != res.end()) out.contentType = std::string(type->value());
    return out;
  } catch (const std::exception& e) {
    spdlog::warn("the instance at {} did not answer: {}", hostPort, e.what());
    // None does not prove that nothing happened: the other instance may have acted before the
    // connection failed.
    return std::nullopt;
  }
}

}  // namespace vestrel::server::relay
