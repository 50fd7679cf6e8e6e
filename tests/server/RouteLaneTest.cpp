#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <gtest/gtest.h>

#include "server/core/HttpServer.h"
#include "server/core/Router.h"
#include "server/core/ServerClock.h"

namespace vestrel::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// One blocking request on its own connection; the answer's status, 0 when none came.
unsigned Get(std::uint16_t port, const std::string& target) {
  try {
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.expires_after(std::chrono::seconds(20));
    stream.connect(tcp::resolver(io).resolve("127.0.0.1", std::to_string(port)));
    http::request<http::empty_body> req{http::verb::get, target, 11};
    req.set(http::field::host, "127.0.0.1");
    http::write(stream, req);
    beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    return res.result_int();
  } catch (const std::exception&) {
    return 0;
  }
}

// Routes of the hashing lane (password hashing, 64 MiB each) run on their own few workers: a
// burst of them queues there while every other route is answered at once by the shared ones.
TEST(RouteLaneTest, HashingRoutesQueueOnTheirOwnWorkersWhileTheOthersAreAnswered) {
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  int running = 0;
  int mostAtOnce = 0;
  int started = 0;
  ServerClock clock;
  Router router;
  router.Add("GET", "/slow", [&](const HttpRequest&) {
    std::unique_lock lock(mutex);
    ++started;
    mostAtOnce = std::max(mostAtOnce, ++running);
    changed.notify_all();
    changed.wait(lock, [&] { return released; });
    --running;
    return HttpResponse{200, "text/plain", "slow", {}};
  }, 0, Router::Lane::Hashing);
  router.Add("GET", "/fast", [](const HttpRequest&) { return HttpResponse{200, "text/plain", "fast", {}}; }, 0);
  EXPECT_EQ(router.LaneOf("GET", "/slow"), Router::Lane::Hashing);
  EXPECT_EQ(router.LaneOf("GET", "/fast"), Router::Lane::Shared);
  EXPECT_EQ(router.LaneOf("GET", "/none"), Router::Lane::Shared);

  HttpServer::Options options;
  options.workerThreads = 2;
  options.hashingThreads = 1;
  HttpServer server(router, clock, options);
  std::thread serving([&] { server.Run(); });

  // More slow calls than there are workers of either kind.
  std::vector<std::thread> slow;
  std::atomic<int> slowAnswered{0};
  for (int i = 0; i < 4; ++i) {
    slow.emplace_back([&] {
      if (Get(server.port(), "/slow") == 200) ++slowAnswered;
    });
  }
  {
    std::unique_lock lock(mutex);
    EXPECT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return started >= 1; }));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the others reach the server meanwhile
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Get(server.port(), "/fast"), 200u);
  {
    std::lock_guard lock(mutex);
    EXPECT_EQ(started, 1);  // the rest wait for the one hashing worker, not on the shared ones
    released = true;
  }
  changed.notify_all();
  for (auto& t : slow) t.join();
  EXPECT_EQ(slowAnswered.load(), 4);
  EXPECT_EQ(mostAtOnce, 1);
  server.Stop();
  serving.join();
}

}  // namespace
}  // namespace vestrel::server
