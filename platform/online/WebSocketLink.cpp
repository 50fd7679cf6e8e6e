#include "platform/online/WebSocketLink.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace vestrel::platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

std::optional<WebSocketLink::Address> WebSocketLink::ParseUrl(const std::string& url) {
  std::string rest;
  for (const std::string_view scheme : {"ws://", "http://"}) {
    if (url.rfind(scheme, 0) == 0) rest = url.substr(scheme.size());
  }
  if (rest.empty()) return std::nullopt;
  const auto slash = rest.find('/');
  const std::string authority = rest.substr(0, slash);
  Address a;
  a.target = slash == std::string::npos ? "/" : rest.substr(slash);
  const auto colon = authority.rfind(':');
  if (colon == std::string::npos || authority.back() == ']') {
    a.host = authority;
    a.port = "80";
  } else {
    a.host = authority.substr(0, colon);
    a.port = authority.substr(colon + 1);
  }
  if (a.host.size() > 2 && a.host.front() == '[' && a.host.back() == ']') a.host = a.host.substr(1, a.host.size() - 2);
  if (a.host.empty() || a.port.empty()) return std::nullopt;
  return a;
}

// All stream work runs on the io thread: one read always pending once open, writes queued.
struct WebSocketLink::Impl : std::enable_shared_from_this<Impl> {
  Address address;
  std::string bearer;
  std::size_t maxMessage = 0;
  Handlers handlers;
  // Held by pointer so the owner can tear the io context down, with whatever waits in it, after
  // the thread has ended (a stream's pending timers would otherwise keep the thread up to 20 s).
  std::unique_ptr<asio::io_context> io = std::make_unique<asio::io_context>();
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::optional<tcp::resolver> resolverSlot{std::in_place, *io};
  std::optional<websocket::stream<beast::tcp_stream>> wsSlot{std::in_place, *io};
  tcp::resolver& resolver = *resolverSlot;
  websocket::stream<beast::tcp_stream>& ws = *wsSlot;
  std::thread thread;
  std::atomic<bool> silenced{false};  // the owner is gone: no more handlers
  // io thread only:
  struct Outgoing {
    std::string data;
    bool binary = false;
  };
  std::deque<Outgoing> outbox;
  bool open = false;
  bool writing = false;
  bool closing = false;
  bool ended = false;
  beast::flat_buffer buffer;

  void Start() {
    work.emplace(io->get_executor());
    resolver.async_resolve(address.host, address.port,
                           [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                             if (ec) return self->End("cannot resolve the server: " + ec.message());
                             self->Connect(results);
                           });
    thread = std::thread([self = shared_from_this()] { self->io->run(); });
  }

  void Connect(const tcp::resolver::results_type& results) {
    beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(10));
    beast::get_lowest_layer(ws).async_connect(results, [self = shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
      if (ec) return self->End("cannot connect to the server: " + ec.message());
      beast::error_code ignored;
      beast::get_lowest_layer(self->ws).socket().set_option(tcp::no_delay(true), ignored);
      self->Handshake();
    });
  }

  void Handshake() {
    beast::get_lowest_layer(ws).expires_never();
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = std::chrono::seconds(10);
    // Pings on a quiet link, so a server that vanished without a close is noticed.
    timeouts.idle_timeout = std::chrono::seconds(20);
    timeouts.keep_alive_pings = true;
    ws.set_option(timeouts);
    ws.read_message_max(maxMessage);
    ws.set_option(websocket::stream_base::decorator([token = bearer](websocket::request_type& req) {
      if (!token.empty()) req.set(beast::http::field::authorization, "Bearer " + token);
    }));
    ws.async_handshake(address.host + ":" + address.port, address.target, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->End("the server refused the connection: " + ec.message());
      self->open = true;
      if (!self->silenced && self->handlers.opened) self->handlers.opened();
      if (self->closing) return self->CloseNow();
      self->ReadNext();
      self->WriteNext();
    });
  }

  void ReadNext() {
    ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) {
        const bool byServer = ec == websocket::error::closed;
        return self->End(byServer ? "closed by the server" : "connection lost: " + ec.message());
      }
      std::string data = beast::buffers_to_string(self->buffer.data());
      self->buffer.consume(self->buffer.size());
      if (!self->silenced) {
        if (self->ws.got_text()) {
          if (self->handlers.text) self->handlers.text(std::move(data));
        } else if (self->handlers.binary) {
          self->handlers.binary(std::move(data));
        }
      }
      self->ReadNext();
    });
  }

  void Queue(std::string data, bool binary) {
    asio::post(*io, [self = shared_from_this(), data = std::move(data), binary]() mutable {
      if (self->ended || self->closing) return;
      self->outbox.push_back({std::move(data), binary});
      self->WriteNext();
    });
  }

  void WriteNext() {
    if (!open || writing || outbox.empty() || ended) return;
    writing = true;
    ws.binary(outbox.front().binary);
    ws.async_write(asio::buffer(outbox.front().data), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->writing = false;
      if (ec) return self->End("connection lost: " + ec.message());
      self->outbox.pop_front();
      if (self->closing && self->outbox.empty()) return self->CloseNow();
      self->WriteNext();
    });
  }

  void CloseNow() {
    if (ended) return;
    if (!open) return End("closed");
    if (writing) return;  // closes once the queue has gone out
    ws.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
      self->End("closed");
    });
  }

  void End(const std::string& reason) {
    if (ended) return;
    ended = true;
    outbox.clear();
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().close(ignored);
    if (!silenced && handlers.closed) handlers.closed(reason);
    work.reset();
  }
};

WebSocketLink::WebSocketLink(Address address, std::string bearer, std::size_t maxMessageBytes, Handlers handlers)
    : _impl(std::make_shared<Impl>()) {
  _impl->address = std::move(address);
  _impl->bearer = std::move(bearer);
  _impl->maxMessage = maxMessageBytes;
  _impl->handlers = std::move(handlers);
  _impl->Start();
}

WebSocketLink::~WebSocketLink() {
  _impl->silenced = true;
  asio::post(*_impl->io, [impl = _impl.get()] {
    impl->closing = true;
    impl->End("closed");
    impl->io->stop();
  });
  if (_impl->thread.joinable()) _impl->thread.join();
  // What still waits in the context (aborted reads, timers) goes with it, before the stream.
  _impl->wsSlot.reset();
  _impl->resolverSlot.reset();
  _impl->io.reset();
}

void WebSocketLink::SendText(std::string text) { _impl->Queue(std::move(text), false); }
void WebSocketLink::SendBinary(std::string bytes) { _impl->Queue(std::move(bytes), true); }

void WebSocketLink::Close() {
  asio::post(*_impl->io, [impl = _impl] {
    if (impl->ended) return;
    impl->closing = true;
    impl->CloseNow();
  });
}

}  // namespace vestrel::platform
