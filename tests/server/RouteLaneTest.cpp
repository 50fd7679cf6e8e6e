#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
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

// One blocking request on its own connection: the answer's status and body, 0 when none came.
std::pair<unsigned, std::string> Ask(std::uint16_t port, const std::string& target) {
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
    return {res.result_int(), res.body()};
  } catch (const std::exception&) {
    return {0, {}};
  }
}

unsigned Get(std::uint16_t port, const std::string& target) { return Ask(port, target).first; }

// Routes of the hashing lane (password hashing, 64 MiB each) and of the database lane (reads
// that wait for the tree to take another instance's changes) run on their own workers: a burst
// of them queues there while every other route is answered at once by the shared ones.
TEST(RouteLaneTest, SlowLanesQueueOnTheirOwnWorkersWhileTheOthersAreAnswered) {
  for (const Router::Lane slowLane : {Router::Lane::Hashing, Router::Lane::Database}) {
    SCOPED_TRACE(slowLane == Router::Lane::Hashing ? "hashing" : "database");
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
    }, 0, slowLane);
    router.Add("GET", "/fast", [](const HttpRequest&) { return HttpResponse{200, "text/plain", "fast", {}}; }, 0);
    EXPECT_EQ(router.LaneOf("GET", "/slow"), slowLane);
    EXPECT_EQ(router.LaneOf("GET", "/fast"), Router::Lane::Shared);
    EXPECT_EQ(router.LaneOf("GET", "/none"), Router::Lane::Shared);

    HttpServer::Options options;
    options.workerThreads = 2;
    options.hashingThreads = 1;
    options.databaseThreads = 1;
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
      EXPECT_EQ(started, 1);  // the rest wait for their lane's one worker, not on the shared ones
      released = true;
    }
    changed.notify_all();
    for (auto& t : slow) t.join();
    EXPECT_EQ(slowAnswered.load(), 4);
    EXPECT_EQ(mostAtOnce, 1);
    server.Stop();
    serving.join();
  }
}

// A deferred route (a write waiting for its commit) holds no worker while it waits: with one
// worker, more of them than workers are outstanding while a plain route is still answered, and
// each gets its own answer from the thread that finishes it. Stopping waits for the answers owed.
TEST(RouteLaneTest, DeferredRoutesHoldNoWorkerWhileTheyWaitAndAreAnsweredFromAnotherThread) {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::pair<std::string, Router::Respond>> held;
  ServerClock clock;
  Router router;
  router.AddDeferred("GET", "/later/*", [&](const HttpRequest& request, Router::Respond respond) {
    std::lock_guard lock(mutex);
    held.emplace_back(request.path, std::move(respond));
    changed.notify_all();
  }, 0);
  router.Add("GET", "/fast", [](const HttpRequest&) { return HttpResponse{200, "text/plain", "fast", {}}; }, 0);
  const auto waitHeld = [&](std::size_t count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return held.size() == count; });
  };
  const auto answerAll = [&] {
    std::lock_guard lock(mutex);
    for (auto& [path, respond] : held) respond(HttpResponse{201, "text/plain", path, {}});
    held.clear();
  };

  HttpServer::Options options;
  options.workerThreads = 1;
  options.hashingThreads = 1;
  auto server = std::make_unique<HttpServer>(router, clock, options);
  const std::uint16_t port = server->port();
  std::atomic<bool> ran{false};
  std::thread serving([&] {
    server->Run();
    ran = true;
  });

  constexpr std::size_t HELD = 4;
  std::vector<std::thread> callers;
  std::vector<std::pair<unsigned, std::string>> answers(HELD);
  for (std::size_t i = 0; i < HELD; ++i) {
    callers.emplace_back([&, i] { answers[i] = Ask(port, "/later/" + std::to_string(i)); });
  }
  ASSERT_TRUE(waitHeld(HELD));
  EXPECT_EQ(Get(port, "/fast"), 200u);
  std::thread(answerAll).join();
  for (auto& t : callers) t.join();
  for (std::size_t i = 0; i < HELD; ++i) {
    EXPECT_EQ(answers[i], std::make_pair(201u, "/later/" + std::to_string(i)));
  }

  std::thread last([&] { Ask(port, "/later/last"); });
  ASSERT_TRUE(waitHeld(1));
  server->Stop();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(ran.load());  // an answer is still owed
  std::thread(answerAll).join();
  serving.join();
  EXPECT_TRUE(ran.load());
  server.reset();  // its connections close with it
  last.join();
}

// Whatever a deferred route does, its caller gets exactly one answer: its own, 500 when it throws
// before answering, 500 when it lets go of its answer without giving one, the first when it
// answers twice.
TEST(RouteLaneTest, ADeferredRouteAnswersOnceWhateverItDoes) {
  Router router;
  router.AddDeferred("GET", "/answers", [](const HttpRequest&, Router::Respond respond) {
    respond(HttpResponse{200, "text/plain", "own", {}});
  }, 0);
  router.AddDeferred("GET", "/throws", [](const HttpRequest&, Router::Respond) { throw std::runtime_error("route"); }, 0);
  router.AddDeferred("GET", "/answers-then-throws", [](const HttpRequest&, Router::Respond respond) {
    respond(HttpResponse{200, "text/plain", "own", {}});
    throw std::runtime_error("route");
  }, 0);
  router.AddDeferred("GET", "/drops", [](const HttpRequest&, Router::Respond respond) {
    std::thread([r = std::move(respond)] {}).join();
  }, 0);
  router.AddDeferred("GET", "/twice", [](const HttpRequest&, Router::Respond respond) {
    respond(HttpResponse{202, "text/plain", "first", {}});
    respond(HttpResponse{200, "text/plain", "second", {}});
  }, 0);
  const std::vector<std::tuple<std::string, unsigned, std::string>> table = {
      {"/answers", 200, "own"},
      {"/throws", 500, ""},
      {"/answers-then-throws", 200, "own"},
      {"/drops", 500, ""},
      {"/twice", 202, "first"},
  };
  for (const auto& [path, status, body] : table) {
    std::vector<HttpResponse> got;
    HttpRequest request;
    request.method = "GET";
    request.path = path;
    router.Dispatch(request, [&got](HttpResponse res) { got.push_back(std::move(res)); });
    ASSERT_EQ(got.size(), 1u) << path;
    EXPECT_EQ(got[0].status, status) << path;
    if (!body.empty()) {
      EXPECT_EQ(got[0].body, body) << path;
    }
    EXPECT_EQ(router.Handle(request).status, status) << path;
  }
}

}  // namespace
}  // namespace vestrel::server
