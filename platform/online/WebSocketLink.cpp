/*
 * Runs one client WebSocket over Boost.Beast as a chain of asynchronous steps on a private io
 * thread: resolve, connect, TLS if asked for, handshake, then a self-renewing read beside a queued
 * writer. SendText, SendBinary and Close only post work to that thread, so the flags and the
 * outbox need no lock. A failed step leads to End, which reports the reason and lets the thread
 * finish. Pending steps hold shared pointers to the session, which Teardown releases.
 */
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
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace vestrel::platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

std::optional<WebSocketLink::Address> WebSocketLink::ParseUrl(const std::string& url) {
  std::string rest;
  bool tls = false;
  for (const std::string_view scheme : {"ws://", "http://", "wss://", "https://"}) {
    if (url.rfind(scheme, 0) == 0) {
      rest = url.substr(scheme.size());
      tls = scheme.size() > 5 && scheme[scheme.size() - 4] == 's';
    }
  }
  if (rest.empty()) return std::nullopt;
  const auto slash = rest.find('/');
  const std::string authority = rest.substr(0, slash);
  Address a;
  a.tls = tls;
  a.target = slash == std::string::npos ? "/" : rest.substr(slash);
  const auto colon = authority.rfind(':');
  // An IPv6 literal has colons of its own, so a bracket at the end means no port was given:
  // "[::1]" takes the default port, "[::1]:9000" splits at its last colon. The brackets come off
  // below.
  if (colon == std::string::npos || authority.back() == ']') {
    a.host = authority;
    a.port = tls ? "443" : "80";
  } else {
    a.host = authority.substr(0, colon);
    a.port = authority.substr(colon + 1);
  }
  if (a.host.size() > 2 && a.host.front() == '[' && a.host.back() == ']') a.host = a.host.substr(1, a.host.size() - 2);
  if (a.host.empty() || a.port.empty()) return std::nullopt;
  return a;
}

// All stream work runs on the io thread: one read always pending once open, writes queued.
struct WebSocketLink::Impl {
  virtual ~Impl() = default;
  virtual void Start() = 0;
  virtual void Queue(std::string data, bool binary) = 0;
  virtual void RequestClose() = 0;
  // From the owner's destructor: ends the link, the thread and everything waiting in the context.
  virtual void Teardown() = 0;
  std::atomic<bool> silenced{false};  // the owner is gone: no more handlers
};

template <bool Tls>
struct WebSocketLink::Session final : WebSocketLink::Impl, std::enable_shared_from_this<Session<Tls>> {
  using Stream = std::conditional_t<Tls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;
  using std::enable_shared_from_this<Session<Tls>>::shared_from_this;

  Address address;
  std::string bearer;
  std::size_t maxMessage = 0;
  Handlers handlers;
  // Held by pointer so the owner can tear the io context down, with whatever waits in it, after
  // the thread has ended (a stream's pending timers would otherwise keep the thread up to 20 s).
  std::unique_ptr<asio::io_context> io = std::make_unique<asio::io_context>();
  asio::ssl::context ssl{asio::ssl::context::tls_client};
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::optional<tcp::resolver> resolverSlot;
  std::optional<websocket::stream<Stream>> wsSlot;
  std::thread thread;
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

  websocket::stream<Stream>& ws() { return *wsSlot; }

  void Start() override {
    resolverSlot.emplace(*io);
    if constexpr (Tls) {
      ssl.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                      asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
      ssl.set_default_verify_paths();
      if (!address.caFile.empty()) {
        beast::error_code ec;
        ssl.load_verify_file(address.caFile, ec);
      }
      ssl.set_verify_mode(asio::ssl::verify_peer);
      // Built after the context is set up: an SSL object takes over its context's verify mode and
      // options when created, so later changes would not reach it.
      wsSlot.emplace(*io, ssl);
    } else {
      wsSlot.emplace(*io);
    }
    work.emplace(io->get_executor());
    resolverSlot->async_resolve(address.host, address.port,
                           [self = shared_from_this()](beast::error_code ec, tcp::resolver::results_type results) {
                             if (ec) return self->End("cannot resolve the server: " + ec.message());
                             self->Connect(results);
                           });
    thread = std::thread([self = shared_from_this()] { self->io->run(); });
  }

  void Connect(const tcp::resolver::results_type& results) {
    // Connecting, TLS and the WebSocket handshake have 10 seconds each, so a silent server is
    // given up after about 30 with TLS or 20 without, name lookup not counted.
    beast::get_lowest_layer(ws()).expires_after(std::chrono::seconds(10));
    beast::get_lowest_layer(ws()).async_connect(results, [self = shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
      if (ec) return self->End("cannot connect to the server: " + ec.message());
      beast::error_code ignored;
      beast::get_lowest_layer(self->ws()).socket().set_option(tcp::no_delay(true), ignored);
      self->Secure();
    });
  }

  // TLS first when asked for: the certificate must name the host we asked for.
  void Secure() {
    if constexpr (Tls) {
      auto& tls = ws().next_layer();
      if (!SSL_set_tlsext_host_name(tls.native_handle(), address.host.c_str()))
        return End("cannot name the server for TLS");
      tls.set_verify_callback(asio::ssl::host_name_verification(address.host));
      beast::get_lowest_layer(ws()).expires_after(std::chrono::seconds(10));
      tls.async_handshake(asio::ssl::stream_base::client, [self = shared_from_this()](beast::error_code ec) {
        if (ec) return self->End("TLS with the server failed: " + ec.message());
        self->Handshake();
      });
    } else {
      Handshake();
    }
  }

  void Handshake() {
    // The WebSocket stream keeps its own timers from here on; a deadline left on the TCP stream
    // would cut the open link when it ran out.
    beast::get_lowest_layer(ws()).expires_never();
    websocket::stream_base::timeout timeouts{};
    timeouts.handshake_timeout = std::chrono::seconds(10);
    // Pings on a quiet link, so a server that vanished without a close is noticed.
    timeouts.idle_timeout = std::chrono::seconds(20);
    // Beast pings after half the idle time, here 10 quiet seconds, and the pong counts as
    // activity. With nothing back by 20 seconds the pending read fails and the link ends.
    timeouts.keep_alive_pings = true;
    ws().set_option(timeouts);
    ws().read_message_max(maxMessage);
    ws().set_option(websocket::stream_base::decorator([token = bearer](websocket::request_type& req) {
      if (!token.empty()) req.set(beast::http::field::authorization, "Bearer " + token);
    }));
    ws().async_handshake(address.host + ":" + address.port, address.target, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return self->End("the server refused the connection: " + ec.message());
      self->open = true;
      if (!self->silenced && self->handlers.opened) self->handlers.opened();
      if (self->closing) return self->CloseNow();
      self->ReadNext();
      self->WriteNext();
    });
  }

  void ReadNext() {
    ws().async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) {
        const bool byServer = ec == websocket::error::closed;
        return self->End(byServer ? "closed by the server" : "connection lost: " + ec.message());
      }
      std::string data = beast::buffers_to_string(self->buffer.data());
      // async_read appends to the buffer; without this the next message would begin with the bytes
      // of the last one.
      self->buffer.consume(self->buffer.size());
      if (!self->silenced) {
        if (self->ws().got_text()) {
          if (self->handlers.text) self->handlers.text(std::move(data));
        } else if (self->handlers.binary) {
          self->handlers.binary(std::move(data));
        }
      }
      self->ReadNext();
    });
  }

  // Frames that reach the io thread after a close request are dropped: if A is being written when
  // Close is called and B is sent afterwards, only A goes out.
  void Queue(std::string data, bool binary) override {
    asio::post(*io, [self = shared_from_this(), data = std::move(data), binary]() mutable {
      if (self->ended || self->closing) return;
      self->outbox.push_back({std::move(data), binary});
      self->WriteNext();
    });
  }

  // Sends one frame at a time: Beast allows a single write in flight, and the text or binary
  // choice is set on the stream, not on the frame.
  void WriteNext() {
    if (!open || writing || outbox.empty() || ended) return;
    writing = true;
    ws().binary(outbox.front().binary);
    // The write refers to the front frame's bytes without copying them, so the frame stays in the
    // outbox until the completion pops it. Adding to a deque's end does not move it.
    ws().async_write(asio::buffer(outbox.front().data), [self = shared_from_this()](beast::error_code ec, std::size_t) {
      self->writing = false;
      if (ec) return self->End("connection lost: " + ec.message());
      self->outbox.pop_front();
      if (self->closing && self->outbox.empty()) return self->CloseNow();
      self->WriteNext();
    });
  }

  // Before the handshake is done no close frame can be sent, so the link ends at once and queued
  // frames are lost. During a write it returns, and the write's completion calls it again when the
  // outbox is empty.
  void CloseNow() {
    if (ended) return;
    if (!open) return End("closed");
    if (writing) return;  // closes once the queue has gone out
    ws().async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
      self->End("closed");
    });
  }

  // The first ending wins. Closing the socket makes the operations still pending fail, and their
  // own calls to End stop at the check, which keeps `closed` to a single run.
  void End(const std::string& reason) {
    if (ended) return;
    ended = true;
    outbox.clear();
    beast::error_code ignored;
    beast::get_lowest_layer(ws()).socket().close(ignored);
    if (!silenced && handlers.closed) handlers.closed(reason);
    work.reset();
  }

  void RequestClose() override {
    asio::post(*io, [self = shared_from_this()] {
      if (self->ended) return;
      self->closing = true;
      self->CloseNow();
    });
  }

  // Waits for the io thread, so it must not be reached from a handler, which runs on that thread.
  // The join also lets the posted task use a plain pointer.
  void Teardown() override {
    asio::post(*io, [self = this] {
      self->closing = true;
      self->End("closed");
      self->io->stop();
    });
    if (thread.joinable()) thread.join();
    // What still waits in the context (aborted reads, timers) goes with it, before the stream.
    wsSlot.reset();
    resolverSlot.reset();
    // Handlers left in the context hold shared pointers to the session that owns the context;
    // destroying it here breaks that circle. The stream and resolver go first because they need
    // their context.
    io.reset();
  }
};

// Start comes after make_shared because shared_from_this needs an owner, and after the fields are
// filled because the thread it launches reads them.
WebSocketLink::WebSocketLink(Address address, std::string bearer, std::size_t maxMessageBytes, Handlers handlers) {
  auto start = [&](auto session) {
    session->address = std::move(address);
    session->bearer = std::move(bearer);
    session->maxMessage = maxMessageBytes;
    session->handlers = std::move(handlers);
    session->Start();
    _impl = std::move(session);
  };
  if (address.tls) {
    start(std::make_shared<Session<true>>());
  } else {
    start(std::make_shared<Session<false>>());
  }
}

WebSocketLink::~WebSocketLink() {
  _impl->silenced = true;
  _impl->Teardown();
}

void WebSocketLink::SendText(std::string text) { _impl->Queue(std::move(text), false); }
void WebSocketLink::SendBinary(std::string bytes) { _impl->Queue(std::move(bytes), true); }
void WebSocketLink::Close() { _impl->RequestClose(); }

}  // namespace vestrel::platform
