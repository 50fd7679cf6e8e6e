#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <gtest/gtest.h>

#include "server/core/HttpServer.h"
#include "server/core/Router.h"
#include "server/core/ServerClock.h"
#include "server/core/WebSocketEndpoint.h"

namespace vestrel::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

// A route that hands each connection to the test and counts its close.
class Endpoint final : public WebSocketEndpoint {
public:
  explicit Endpoint(std::size_t maxQueued) : _maxQueued(maxQueued) {}
  struct Handler final : WebSocketHandler {
    explicit Handler(std::atomic<int>& closes) : _closes(closes) {}
    void OnMessage(const std::string&) override {}
    void OnClose() override { ++_closes; }
    std::atomic<int>& _closes;
  };
  std::unique_ptr<WebSocketHandler> Open(const HttpRequest&, std::shared_ptr<WebSocketConnection> connection) override {
    std::lock_guard lock(mutex);
    connections.push_back(std::move(connection));
    return std::make_unique<Handler>(closes);
  }
  std::size_t MaxQueuedBytes() const override { return _maxQueued; }
  std::shared_ptr<WebSocketConnection> Connection() {
    std::lock_guard lock(mutex);
    return connections.empty() ? nullptr : connections.back();
  }
  std::mutex mutex;
  std::vector<std::shared_ptr<WebSocketConnection>> connections;
  std::atomic<int> closes{0};

private:
  std::size_t _maxQueued;
};

class WebSocketQueueTest : public testing::Test {
protected:
  void Serve(std::size_t maxQueued) {
    endpoint = std::make_shared<Endpoint>(maxQueued);
    router.AddWebSocket("/test", endpoint);
    http = std::make_unique<HttpServer>(router, clock, HttpServer::Options{});
    serving = std::thread([this] { http->Run(); });
    asio::connect(ws.next_layer(), tcp::resolver(io).resolve("127.0.0.1", std::to_string(http->port())));
    ws.handshake("127.0.0.1", "/test");
    for (int i = 0; i < 500 && !endpoint->Connection(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(endpoint->Connection(), nullptr);
  }
  void TearDown() override {
    beast::error_code ignored;
    ws.next_layer().close(ignored);
    if (http) http->Stop();
    if (serving.joinable()) serving.join();
    // The sessions go before the server whose io context they were made on.
    if (endpoint) endpoint->connections.clear();
    http.reset();
  }

  ServerClock clock;
  Router router;
  std::shared_ptr<Endpoint> endpoint;
  std::unique_ptr<HttpServer> http;
  std::thread serving;
  asio::io_context io;
  beast::websocket::stream<tcp::socket> ws{io};
};

// Frames sent from several threads at once reach the client whole, and each thread's in the order
// it sent them.
TEST_F(WebSocketQueueTest, FramesFromManyThreadsKeepEachSendersOrder) {
  Serve(16 * 1024 * 1024);
  constexpr int SENDERS = 4;
  constexpr int FRAMES = 2000;
  std::shared_ptr<WebSocketConnection> connection = endpoint->Connection();
  std::vector<std::thread> senders;
  for (int s = 0; s < SENDERS; ++s) {
    senders.emplace_back([connection, s] {
      for (int i = 0; i < FRAMES; ++i) connection->SendBinary(std::to_string(s) + ":" + std::to_string(i));
    });
  }
  std::vector<int> next(SENDERS, 0);
  for (int received = 0; received < SENDERS * FRAMES; ++received) {
    beast::flat_buffer buffer;
    ws.read(buffer);
    const std::string frame = beast::buffers_to_string(buffer.data());
    const auto colon = frame.find(':');
    ASSERT_NE(colon, std::string::npos) << frame;
    const int sender = std::stoi(frame.substr(0, colon));
    ASSERT_EQ(std::stoi(frame.substr(colon + 1)), next[static_cast<std::size_t>(sender)]) << "sender " << sender;
    ++next[static_cast<std::size_t>(sender)];
  }
  for (auto& t : senders) t.join();
  EXPECT_EQ(next, std::vector<int>(SENDERS, FRAMES));
}

// A client that stops reading is closed once what waits for it passes the route's bound, rather
// than buffered without end.
TEST_F(WebSocketQueueTest, AClientThatStopsReadingIsClosedAtTheBound) {
  Serve(256 * 1024);
  std::shared_ptr<WebSocketConnection> connection = endpoint->Connection();
  const std::string frame(64 * 1024, 'x');
  // Far more than the loopback socket buffers hold, so the rest must queue on the server.
  for (int i = 0; i < 2000 && endpoint->closes == 0; ++i) connection->SendBinary(frame);
  for (int i = 0; i < 1000 && endpoint->closes == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(endpoint->closes, 1);
}

}  // namespace
}  // namespace vestrel::server
