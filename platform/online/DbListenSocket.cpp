#include "platform/online/DbListenSocket.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <optional>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace vestrel::platform {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

// All socket work runs on one io thread: connect and handshake, then one read always pending
// and the writes queued, so the stream is never used by two threads at once. A dropped link is
// dialled again after a growing pause while any listener lives, and every live listener is sent
// again on the new link, so each hears its current value once more and then every change.
struct DbListenSocket::Impl : std::enable_shared_from_this<Impl> {
  static constexpr std::chrono::milliseconds FIRST_RETRY{100};
  static constexpr std::chrono::milliseconds LONGEST_RETRY{5000};

  std::string host, port, target, bearer;
  Post post;
  boost::asio::io_context io;
  std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work;
  std::unique_ptr<websocket::stream<tcp::socket>> ws;
  std::thread thread;
  std::mutex mutex;  // guards the listener maps
  std::map<std::uint64_t, std::function<void(DbValueEvent)>> listeners;
  std::map<std::uint64_t, std::string> paths;
  std::uint64_t nextId = 1;
  // io thread only:
  bool connected = false;
  bool stopping = false;
  std::uint64_t link = 0;          // which connection a pending read or write belongs to
  std::set<std::uint64_t> sent;    // listeners the current connection has been told about
  std::deque<std::string> outbox;
  bool writing = false;
  beast::flat_buffer buffer;
  boost::asio::steady_timer retry{io};
  bool retryPending = false;
  std::chrono::milliseconds retryDelay = FIRST_RETRY;

  void Start() {
    work.emplace(io.get_executor());
    thread = std::thread([self = shared_from_this()] { self->io.run(); });
  }

  void Stop() {
    boost::asio::post(io, [self = shared_from_this()] {
      self->stopping = true;
      self->retry.cancel();
      self->CloseSocket();
      self->work.reset();
    });
    if (thread.joinable()) thread.join();
  }

  void CloseSocket() {
    if (!ws) return;
    beast::error_code ec;
    beast::get_lowest_layer(*ws).shutdown(tcp::socket::shutdown_both, ec);
    beast::get_lowest_layer(*ws).close(ec);
  }

  bool AnyListener() {
    std::lock_guard lock(mutex);
    return !listeners.empty();
  }

  // Tells every listener the link is gone; they hear their value again once it is back.
  void ReportOffline(const std::string& why) {
    std::lock_guard lock(mutex);
    for (const auto& [id, listener] : listeners) {
      auto fn = listener;
      DbValueEvent event{DbError{DbErrorKind::Offline, why}, paths[id], nullptr};
      post([fn, event] { fn(event); });
    }
  }

  // io thread: the link dropped or could not be made.
  void Lost(const std::string& why, bool report) {
    const bool wasConnected = connected;
    connected = false;
    ++link;
    sent.clear();
    outbox.clear();
    writing = false;
    CloseSocket();
    if (stopping) return;
    if (report || wasConnected) {
      spdlog::warn("Database listener: {}", why);
      ReportOffline(why);
    }
    ScheduleRetry();
  }

  void ScheduleRetry() {
    if (retryPending || stopping || !AnyListener()) return;
    retryPending = true;
    retry.expires_after(retryDelay);
    retryDelay = std::min(retryDelay * 2, LONGEST_RETRY);
    retry.async_wait([self = shared_from_this()](beast::error_code ec) {
      self->retryPending = false;
      if (ec || self->stopping) return;
      if (self->Connect(false)) self->SendAllListeners();
    });
  }

  // io thread. report: a failure is told to the listeners (the first try; retries stay quiet).
  bool Connect(bool report) {
    if (connected) return true;
    try {
      ws = std::make_unique<websocket::stream<tcp::socket>>(io);
      tcp::resolver resolver(io);
      boost::asio::connect(beast::get_lowest_layer(*ws), resolver.resolve(host, port));
      ws->set_option(websocket::stream_base::decorator([token = bearer](websocket::request_type& req) {
        req.set(beast::http::field::authorization, "Bearer " + token);
      }));
      ws->handshake(host + ":" + port, target);
      ws->text(true);
      connected = true;
      retryDelay = FIRST_RETRY;
      ++link;
      ReadNext();
      return true;
    } catch (const std::exception& e) {
      Lost(std::string("no listener connection: ") + e.what(), report);
      return false;
    }
  }

  void ReadNext() {
    ws->async_read(buffer, [self = shared_from_this(), mine = link](beast::error_code ec, std::size_t) {
      if (mine != self->link) return;
      if (ec) {
        self->buffer.consume(self->buffer.size());
        self->Lost("the listener connection closed: " + ec.message(), true);
        return;
      }
      self->Deliver(beast::buffers_to_string(self->buffer.data()));
      self->buffer.consume(self->buffer.size());
      self->ReadNext();
    });
  }

  void Deliver(const std::string& text) {
    const auto message = nlohmann::json::parse(text, nullptr, false);
    if (!message.is_object() || !message.contains("id") || !message["id"].is_number_unsigned()) return;
    const auto id = message["id"].get<std::uint64_t>();
    std::function<void(DbValueEvent)> fn;
    DbValueEvent event;
    {
      std::lock_guard lock(mutex);
      const auto it = listeners.find(id);
      if (it == listeners.end()) return;
      fn = it->second;
      event.path = paths[id];
    }
    if (message.value("event", "") == "value") {
      event.value = message.contains("value") ? message["value"] : nlohmann::json();
    } else {
      event.error = DbError{DbErrorKind::PermissionDenied, message.value("error", "refused")};
    }
    post([fn, event] { fn(event); });
  }

  // io thread: tells the server about one listener, once per connection.
  void Attach(std::uint64_t id) {
    std::string path;
    {
      std::lock_guard lock(mutex);
      const auto it = paths.find(id);
      if (it == paths.end()) return;  // removed before it went out
      path = it->second;
    }
    if (!connected) {
      // A retry under way sends it with the rest once the link is back.
      if (retryPending || !Connect(true)) return;
      SendAllListeners();
      return;
    }
    if (!sent.insert(id).second) return;
    Send(nlohmann::json{{"op", "listen"}, {"id", id}, {"path", path}}.dump());
  }

  void Detach(std::uint64_t id) {
    if (connected && sent.erase(id) > 0) Send(nlohmann::json{{"op", "unlisten"}, {"id", id}}.dump());
  }

  // io thread, on a fresh connection: every live listener, in the order they were attached.
  void SendAllListeners() {
    std::map<std::uint64_t, std::string> live;
    {
      std::lock_guard lock(mutex);
      live = paths;
    }
    for (const auto& [id, path] : live) {
      if (!sent.insert(id).second) continue;
      Send(nlohmann::json{{"op", "listen"}, {"id", id}, {"path", path}}.dump());
    }
  }

  void Send(std::string text) {
    outbox.push_back(std::move(text));
    WriteNext();
  }

  void WriteNext() {
    if (writing || outbox.empty() || !connected) return;
    writing = true;
    // The text is held by the handler: a drop clears the outbox while this write is still pending.
    auto text = std::make_shared<std::string>(outbox.front());
    ws->async_write(boost::asio::buffer(*text),
                    [self = shared_from_this(), mine = link, text](beast::error_code ec, std::size_t) {
                      if (mine != self->link) return;  // the outbox went with its connection
                      self->writing = false;
                      self->outbox.pop_front();
                      if (ec) {
                        // The pending read sees the same drop and dials again.
                        spdlog::warn("Database listener: a message did not go out: {}", ec.message());
                        return;
                      }
                      self->WriteNext();
                    });
  }
};

DbListenSocket::DbListenSocket(std::string host, std::string port, std::string target, std::string bearer, Post post)
    : _impl(std::make_shared<Impl>()) {
  _impl->host = std::move(host);
  _impl->port = std::move(port);
  _impl->target = std::move(target);
  _impl->bearer = std::move(bearer);
  _impl->post = std::move(post);
  _impl->Start();
}

DbListenSocket::~DbListenSocket() { _impl->Stop(); }

std::uint64_t DbListenSocket::Listen(const std::string& path, std::function<void(DbValueEvent)> listener) {
  std::uint64_t id = 0;
  {
    std::lock_guard lock(_impl->mutex);
    id = _impl->nextId++;
    _impl->listeners[id] = std::move(listener);
    _impl->paths[id] = path;
  }
  boost::asio::post(_impl->io, [impl = _impl, id] { impl->Attach(id); });
  return id;
}

void DbListenSocket::Unlisten(std::uint64_t id) {
  {
    std::lock_guard lock(_impl->mutex);
    if (_impl->listeners.erase(id) == 0) return;
    _impl->paths.erase(id);
  }
  boost::asio::post(_impl->io, [impl = _impl, id] { impl->Detach(id); });
}

}  // namespace vestrel::platform
