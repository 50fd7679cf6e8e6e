#include "platform/online/DbListenSocket.h"

#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <optional>

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace vestrel::platform {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

// All socket work runs on one io thread: connect and handshake once, then one read always pending
// and the writes queued, so the stream is never used by two threads at once.
struct DbListenSocket::Impl : std::enable_shared_from_this<Impl> {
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
  bool failed = false;
  std::deque<std::string> outbox;
  bool writing = false;
  beast::flat_buffer buffer;

  void Start() {
    work.emplace(io.get_executor());
    thread = std::thread([self = shared_from_this()] { self->io.run(); });
  }

  void Stop() {
    boost::asio::post(io, [self = shared_from_this()] {
      if (self->ws) {
        beast::error_code ec;
        beast::get_lowest_layer(*self->ws).shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(*self->ws).close(ec);
      }
      self->work.reset();
    });
    if (thread.joinable()) thread.join();
  }

  void FailAll(const std::string& why) {
    failed = true;
    connected = false;
    std::lock_guard lock(mutex);
    for (const auto& [id, listener] : listeners) {
      auto fn = listener;
      DbValueEvent event{DbError{DbErrorKind::Offline, why}, paths[id], nullptr};
      post([fn, event] { fn(event); });
    }
  }

  // io thread.
  bool Connect() {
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
      failed = false;
      ReadNext();
      return true;
    } catch (const std::exception& e) {
      FailAll(std::string("no listener connection: ") + e.what());
      return false;
    }
  }

  void ReadNext() {
    ws->async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) {
        self->FailAll("the listener connection closed: " + ec.message());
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

  // io thread.
  void Send(std::string text) {
    if (!Connect()) return;
    outbox.push_back(std::move(text));
    WriteNext();
  }

  void WriteNext() {
    if (writing || outbox.empty() || !connected) return;
    writing = true;
    ws->async_write(boost::asio::buffer(outbox.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->writing = false;
      self->outbox.pop_front();
      if (ec) {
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
  const std::string message = nlohmann::json{{"op", "listen"}, {"id", id}, {"path", path}}.dump();
  boost::asio::post(_impl->io, [impl = _impl, message] { impl->Send(message); });
  return id;
}

void DbListenSocket::Unlisten(std::uint64_t id) {
  {
    std::lock_guard lock(_impl->mutex);
    if (_impl->listeners.erase(id) == 0) return;
    _impl->paths.erase(id);
  }
  const std::string message = nlohmann::json{{"op", "unlisten"}, {"id", id}}.dump();
  boost::asio::post(_impl->io, [impl = _impl, message] {
    if (impl->connected) impl->Send(message);
  });
}

}  // namespace vestrel::platform
