#include "server/core/HttpServer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <spdlog/spdlog.h>

#include "protocol/ErrorCode.h"
#include "server/core/HttpRequest.h"
#include "server/core/Replies.h"
#include "server/core/Router.h"
#include "server/core/ServerClock.h"
#include "server/core/WebSocketEndpoint.h"

namespace vestrel::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr auto IDLE_TIMEOUT = std::chrono::seconds(30);
constexpr std::size_t HEADER_LIMIT = 16 * 1024;
// After a closing answer (a refusal of a body that is still arriving, say) the server reads on
// and drops what the client still sends, for this long or this much, before the socket goes: a
// socket closed with unread bytes is reset, and the reset can reach the client before it read
// the answer, or fail its next write first, so the client would see no answer at all.
constexpr auto LINGER_TIME = std::chrono::seconds(3);
constexpr std::size_t LINGER_BYTES = 32 * 1024 * 1024;

std::string HttpDate(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return buf;
}

HttpRequest ToRequest(const http::request<http::string_body>& req, std::string remote) {
  HttpRequest r;
  r.method = std::string(req.method_string());
  const std::string_view target = req.target();
  const auto q = target.find('?');
  r.path = std::string(target.substr(0, q));
  if (q != std::string_view::npos) r.query = ParseQuery(target.substr(q + 1));
  const std::string_view auth = req[http::field::authorization];
  constexpr std::string_view BEARER = "Bearer ";
  if (auth.size() > BEARER.size() && auth.substr(0, BEARER.size()) == BEARER) r.bearer = std::string(auth.substr(BEARER.size()));
  r.contentType = std::string(req[http::field::content_type]);
  r.body = req.body();
  r.remoteAddress = std::move(remote);
  r.arrivedAt = std::chrono::steady_clock::now();
  return r;
}

auto ToBeast(const HttpResponse& res, unsigned version, bool keepAlive, bool head, std::int64_t now) {
  auto out = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(res.status), version);
  out->set(http::field::server, "vestrel-server");
  out->set(http::field::date, HttpDate(now));
  if (!res.contentType.empty()) out->set(http::field::content_type, res.contentType);
  for (const auto& [k, v] : res.headers) out->set(k, v);
  out->keep_alive(keepAlive);
  out->body() = res.body;
  out->prepare_payload();
  if (head) out->body().clear();
  return out;
}

// The lowest layer's socket for either stream type.
tcp::socket& Socket(beast::tcp_stream& s) { return s.socket(); }
tcp::socket& Socket(beast::ssl_stream<beast::tcp_stream>& s) { return beast::get_lowest_layer(s).socket(); }

// The open WebSocket sessions, so that a stop can end them: a handler usually holds its own
// connection (to answer on it), and a session whose read is still pending when the io threads
// stop would otherwise keep itself alive past the server.
class OpenSessions {
public:
  struct Session {
    virtual ~Session() = default;
    virtual void Abandon() = 0;
  };
  void Add(const std::shared_ptr<Session>& session) {
    std::lock_guard lock(_mutex);
    std::erase_if(_sessions, [](const std::weak_ptr<Session>& s) { return s.expired(); });
    _sessions.push_back(session);
  }
  // After the io threads have ended: every session still open hears its close.
  void AbandonAll() {
    std::vector<std::shared_ptr<Session>> open;
    {
      std::lock_guard lock(_mutex);
      for (auto& weak : _sessions)
        if (auto s = weak.lock()) open.push_back(std::move(s));
      _sessions.clear();
    }
    for (auto& s : open) s->Abandon();
  }

private:
  std::mutex _mutex;
  std::vector<std::weak_ptr<Session>> _sessions;
};

template <class Stream>
class WsSession : public WebSocketConnection,
                  public OpenSessions::Session,
                  public std::enable_shared_from_this<WsSession<Stream>> {
public:
  WsSession(Stream&& stream, OpenSessions& sessions) : _ws(std::move(stream)), _sessions(sessions) {}

  void Start(http::request<http::string_body> upgrade, std::shared_ptr<WebSocketEndpoint> endpoint, HttpRequest request) {
    beast::get_lowest_layer(_ws).expires_never();
    _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    _ws.read_message_max(endpoint->MaxMessageBytes());
    _maxQueued = endpoint->MaxQueuedBytes();
    _handler = endpoint->Open(request, this->shared_from_this());
    if (!_handler) {
      // Refuse the upgrade with a plain 401.
      auto res = std::make_shared<http::response<http::string_body>>(http::status::unauthorized, upgrade.version());
      res->set(http::field::content_type, "application/json");
      res->body() = R"({"error":"UNAUTHORIZED","message":"no valid bearer token"})";
      res->prepare_payload();
      res->keep_alive(false);
      http::async_write(_ws.next_layer(), *res, [self = this->shared_from_this(), res](beast::error_code, std::size_t) {
        beast::error_code ec;
        Socket(self->_ws.next_layer()).shutdown(tcp::socket::shutdown_both, ec);
      });
      return;
    }
    _sessions.Add(this->shared_from_this());
    _ws.async_accept(upgrade, [self = this->shared_from_this()](beast::error_code ec) {
      if (ec) return self->Closed();
      self->_open = true;
      self->WriteNext();
      self->ReadNext();
    });
  }

  void Send(std::string text) override { Queue(std::move(text), false); }
  void SendBinary(std::string bytes) override { Queue(std::move(bytes), true); }

  // What was sent before the close still goes out first.
  void Close() override {
    asio::post(_ws.get_executor(), [self = this->shared_from_this()] { self->CloseNow(); });
  }

  // No io thread runs any more: the socket is closed here, so the client hears the end now.
  void Abandon() override {
    beast::error_code ec;
    Socket(_ws.next_layer()).close(ec);
    Closed();
  }

private:
  // Frames from other threads wait in _pending; one post takes all that came meanwhile, so a burst
  // costs one hand-over to this connection's strand rather than one per frame.
  void Queue(std::string data, bool binary) {
    bool schedule = false;
    {
      std::lock_guard lock(_pendingMutex);
      _pending.push_back({std::move(data), binary});
      schedule = !std::exchange(_takeScheduled, true);
    }
    // Deferred: a frame the relay forwards from another connection's read is written by the same io
    // thread once that read's handler returns, with no other thread woken for it.
    if (schedule) asio::defer(_ws.get_executor(), [self = this->shared_from_this()] { self->TakePending(); });
  }
  void TakePending() {
    {
      std::lock_guard lock(_pendingMutex);
      _taking.swap(_pending);
      _takeScheduled = false;
    }
    for (Outgoing& frame : _taking) {
      if (_closeRequested || !_handler) break;
      if (_queuedBytes + frame.data.size() > _maxQueued) {
        spdlog::warn("WebSocket client reads too slowly ({} bytes waiting): closing it", _queuedBytes);
        // Only the frame being written stays; the rest is dropped with the connection. A client
        // this far behind would not read a close frame either, and the write in progress would
        // hold the connection until it did: the socket goes at once, which ends that write.
        if (_queue.size() > (_writing ? 1u : 0u)) _queue.erase(_queue.begin() + (_writing ? 1 : 0), _queue.end());
        _closeRequested = true;
        beast::error_code ignored;
        Socket(_ws.next_layer()).close(ignored);
        if (!_writing) Closed();
        break;
      }
      _queuedBytes += frame.data.size();
      _queue.push_back(std::move(frame));
    }
    // Kept with its room for the next swap.
    _taking.clear();
    if (!_writing) WriteNext();
  }
  void CloseNow() {
    if (_closeRequested) return;
    _closeRequested = true;
    // Before the upgrade is done the accept's end starts the close; during a write, its end does.
    if (_open && !_writing) WriteNext();
  }
  void StartClose() {
    if (_closeStarted) return;
    _closeStarted = true;
    _ws.async_close(websocket::close_code::normal, [self = this->shared_from_this()](beast::error_code) {});
  }
  void ReadNext() {
    _ws.async_read(_buffer, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return self->Closed();
      std::string data = beast::buffers_to_string(self->_buffer.data());
      self->_buffer.consume(self->_buffer.size());
      if (self->_handler) {
        if (self->_ws.got_text()) {
          self->_handler->OnMessage(data);
        } else {
          self->_handler->OnBinary(std::move(data));
        }
      }
      self->ReadNext();
    });
  }
  // One write at a time (a close counts as one): the next frame, or the close once all went out.
  void WriteNext() {
    if (!_open || _writing || _closeStarted) return;
    if (_queue.empty()) {
      if (_closeRequested) StartClose();
      return;
    }
    _writing = true;
    _ws.binary(_queue.front().binary);
    _ws.async_write(asio::buffer(_queue.front().data), [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      self->_writing = false;
      if (ec) return self->Closed();
      self->_queuedBytes -= self->_queue.front().data.size();
      self->_queue.pop_front();
      self->WriteNext();
    });
  }
  void Closed() {
    _closeRequested = true;
    _queue.clear();
    _queuedBytes = 0;
    if (_handler) {
      // Reset before OnClose returns to us: the handler may hold this connection.
      auto handler = std::move(_handler);
      handler->OnClose();
    }
  }

  struct Outgoing {
    std::string data;
    bool binary = false;
  };
  websocket::stream<Stream> _ws;
  OpenSessions& _sessions;
  beast::flat_buffer _buffer;
  std::deque<Outgoing> _queue;
  std::mutex _pendingMutex;
  std::vector<Outgoing> _pending;  // guarded by _pendingMutex
  bool _takeScheduled = false;     // guarded by _pendingMutex
  std::vector<Outgoing> _taking;   // strand only
  std::size_t _queuedBytes = 0;
  std::size_t _maxQueued = 0;
  bool _open = false;
  bool _writing = false;
  bool _closeRequested = false;
  bool _closeStarted = false;
  std::unique_ptr<WebSocketHandler> _handler;
};

}  // namespace

struct HttpServer::Impl {
  const Router& router;
  const ServerClock& clock;
  Options options;
  asio::io_context ioc;
  asio::thread_pool workers;
  asio::thread_pool hashingWorkers;
  asio::thread_pool databaseWorkers;
  std::optional<asio::ssl::context> ssl;
  tcp::acceptor acceptor;
  asio::signal_set signals;
  OpenSessions sessions;
  std::uint16_t boundPort = 0;

  Impl(const Router& r, const ServerClock& c, Options o)
      : router(r),
        clock(c),
        options(std::move(o)),
        ioc(options.ioThreads),
        workers(static_cast<std::size_t>(std::max(1, options.workerThreads))),
        hashingWorkers(static_cast<std::size_t>(std::max(1, options.hashingThreads))),
        databaseWorkers(static_cast<std::size_t>(std::max(1, options.databaseThreads))),
        acceptor(ioc),
        signals(ioc) {}

  // Requests handed to the routes and not answered yet: the server stops only once each has its
  // answer, since a deferred one answers from outside the workers.
  std::mutex flightMutex;
  std::condition_variable flightEnded;
  long inFlight = 0;
  void Began() {
    std::lock_guard lock(flightMutex);
    ++inFlight;
  }
  void Answered() {
    std::lock_guard lock(flightMutex);
    if (--inFlight == 0) flightEnded.notify_all();
  }
  void WaitForAnswers() {
    std::unique_lock lock(flightMutex);
    flightEnded.wait(lock, [this] { return inFlight == 0; });
  }

  void Accept();
  void StopNow() {
    beast::error_code ec;
    acceptor.close(ec);
    signals.cancel(ec);
    ioc.stop();
  }
};

namespace {

template <class Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
public:
  HttpSession(HttpServer::Impl& server, Stream&& stream, std::string remote)
      : _server(server), _stream(std::move(stream)), _remote(std::move(remote)) {}

  void Start() {
    if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
      beast::get_lowest_layer(_stream).expires_after(IDLE_TIMEOUT);
      _stream.async_handshake(asio::ssl::stream_base::server, [self = this->shared_from_this()](beast::error_code ec) {
        if (ec) return;
        self->ReadHeader();
      });
    } else {
      ReadHeader();
    }
  }

private:
  void ReadHeader() {
    _parser.emplace();
    _parser->header_limit(HEADER_LIMIT);
    // The route's own limit is set once the header says which route it is.
    _parser->body_limit(boost::none);
    beast::get_lowest_layer(_stream).expires_after(IDLE_TIMEOUT);
    http::async_read_header(_stream, _buffer, *_parser, [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
      self->OnHeader(ec);
    });
  }

  void OnHeader(beast::error_code ec) {
    if (ec) return Shutdown();
    auto& req = _parser->get();
    const std::string_view target = req.target();
    const std::string_view path = target.substr(0, target.find('?'));
    const std::size_t limit = _server.router.BodyLimit(req.method_string(), path);
    if (_parser->content_length() && *_parser->content_length() > limit) {
      return Reply(Replies::Error(413, vestrel::protocol::ErrorCode::TOO_LARGE, "the body is too large"), req.version(), false,
                   false);
    }
    _parser->body_limit(limit);
    http::async_read(_stream, _buffer, *_parser, [self = this->shared_from_this()](beast::error_code ec2, std::size_t) {
      self->OnRead(ec2);
    });
  }

  void OnRead(beast::error_code ec) {
    if (ec == http::error::body_limit)
      return Reply(Replies::Error(413, vestrel::protocol::ErrorCode::TOO_LARGE, "the body is too large"), 11, false, false);
    if (ec) return Shutdown();
    auto req = _parser->release();
    if (websocket::is_upgrade(req)) {
      const std::string_view target = req.target();
      auto endpoint = _server.router.FindWebSocket(target.substr(0, target.find('?')));
      if (!endpoint)
        return Reply(Replies::Error(404, vestrel::protocol::ErrorCode::NOT_FOUND, "no such WebSocket route"), req.version(),
                     false, false);
      auto request = ToRequest(req, _remote);
      auto ws = std::make_shared<WsSession<Stream>>(std::move(_stream), _server.sessions);
      ws->Start(std::move(req), std::move(endpoint), std::move(request));
      return;
    }
    const bool keepAlive = req.keep_alive();
    const bool head = req.method() == http::verb::head;
    const unsigned version = req.version();
    const std::string_view target = req.target();
    const Router::Lane lane = _server.router.LaneOf(req.method_string(), target.substr(0, target.find('?')));
    asio::thread_pool& pool = lane == Router::Lane::Hashing    ? _server.hashingWorkers
                              : lane == Router::Lane::Database ? _server.databaseWorkers
                                                               : _server.workers;
    _server.Began();
    asio::post(pool, [self = this->shared_from_this(), request = ToRequest(req, _remote), keepAlive, head, version] {
      // A deferred route answers from whichever thread finished its work, after this returns.
      self->_server.router.Dispatch(request, [self, keepAlive, head, version](HttpResponse res) mutable {
        // The session goes with the posted answer, so nothing here holds it once the server may stop.
        HttpServer::Impl& server = self->_server;
        auto session = std::move(self);
        auto executor = session->_stream.get_executor();
        asio::post(executor, [session = std::move(session), res = std::move(res), keepAlive, head, version] {
          session->Reply(res, version, keepAlive, head);
        });
        server.Answered();
      });
    });
  }

  void Reply(const HttpResponse& res, unsigned version, bool keepAlive, bool head) {
    auto out = ToBeast(res, version, keepAlive, head, _server.clock.Now());
    beast::get_lowest_layer(_stream).expires_after(IDLE_TIMEOUT);
    http::async_write(_stream, *out, [self = this->shared_from_this(), out, keepAlive](beast::error_code ec, std::size_t) {
      if (ec) return self->Shutdown();
      if (!keepAlive) return self->Linger();
      self->ReadHeader();
    });
  }

  // The answer is out: the write side ends (the client reads the answer, then the end), and what
  // the client still sends is read and dropped until it closes, up to the bounds above.
  void Linger() {
    if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
      Shutdown();
    } else {
      beast::error_code ec;
      Socket(_stream).shutdown(tcp::socket::shutdown_send, ec);
      if (ec) return;
      beast::get_lowest_layer(_stream).expires_after(LINGER_TIME);
      _buffer.consume(_buffer.size());
      Drain();
    }
  }

  void Drain() {
    auto room = _buffer.prepare(64 * 1024);
    _stream.async_read_some(room, [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
      // The client's close, the time bound or an error: the socket goes with the session.
      if (ec) return;
      self->_lingered += n;
      if (self->_lingered >= LINGER_BYTES) return;
      self->Drain();
    });
  }

  void Shutdown() {
    beast::error_code ec;
    if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>) {
      beast::get_lowest_layer(_stream).expires_after(std::chrono::seconds(2));
      _stream.async_shutdown([self = this->shared_from_this()](beast::error_code) {});
    } else {
      Socket(_stream).shutdown(tcp::socket::shutdown_send, ec);
    }
  }

  HttpServer::Impl& _server;
  Stream _stream;
  std::string _remote;
  beast::flat_buffer _buffer;
  std::optional<http::request_parser<http::string_body>> _parser;
  std::size_t _lingered = 0;
};

}  // namespace

void HttpServer::Impl::Accept() {
  acceptor.async_accept(asio::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
    if (ec) {
      if (ec != asio::error::operation_aborted) {
        spdlog::warn("accept failed: {}", ec.message());
        Accept();
      }
      return;
    }
    beast::error_code ignored;
    const auto endpoint = socket.remote_endpoint(ignored);
    std::string remote = ignored ? std::string() : endpoint.address().to_string();
    socket.set_option(tcp::no_delay(true), ignored);
    if (ssl) {
      std::make_shared<HttpSession<beast::ssl_stream<beast::tcp_stream>>>(
          *this, beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), *ssl), std::move(remote))
          ->Start();
    } else {
      std::make_shared<HttpSession<beast::tcp_stream>>(*this, beast::tcp_stream(std::move(socket)), std::move(remote))->Start();
    }
    Accept();
  });
}

HttpServer::HttpServer(const Router& router, const ServerClock& clock, Options options)
    : _impl(std::make_unique<Impl>(router, clock, std::move(options))) {
  auto& o = _impl->options;
  if (!o.tlsCert.empty() || !o.tlsKey.empty()) {
    if (o.tlsCert.empty() || o.tlsKey.empty()) throw std::runtime_error("--tls-cert and --tls-key go together");
    _impl->ssl.emplace(asio::ssl::context::tls_server);
    _impl->ssl->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                            asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
    beast::error_code ec;
    _impl->ssl->use_certificate_chain_file(o.tlsCert.string(), ec);
    if (ec) throw std::runtime_error("cannot load the certificate " + o.tlsCert.string() + ": " + ec.message());
    _impl->ssl->use_private_key_file(o.tlsKey.string(), asio::ssl::context::pem, ec);
    if (ec) throw std::runtime_error("cannot load the key " + o.tlsKey.string() + ": " + ec.message());
  }
  beast::error_code ec;
  const auto address = asio::ip::make_address(o.bind, ec);
  if (ec) throw std::runtime_error("not an address: " + o.bind);
  const tcp::endpoint endpoint(address, o.port);
  auto& acceptor = _impl->acceptor;
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) throw std::runtime_error("cannot listen on " + o.bind + ":" + std::to_string(o.port) + ": " + ec.message());
  _impl->boundPort = acceptor.local_endpoint().port();
}

HttpServer::~HttpServer() = default;

std::uint16_t HttpServer::port() const { return _impl->boundPort; }
bool HttpServer::tls() const { return _impl->ssl.has_value(); }

void HttpServer::StopOnSignals() {
  _impl->signals.add(SIGTERM);
  _impl->signals.add(SIGINT);
  _impl->signals.async_wait([impl = _impl.get()](beast::error_code ec, int signal) {
    if (ec) return;
    spdlog::info("signal {}: stopping", signal);
    impl->StopNow();
  });
}

void HttpServer::Run() {
  _impl->Accept();
  std::vector<std::thread> threads;
  for (int i = 1; i < _impl->options.ioThreads; ++i) threads.emplace_back([this] { _impl->ioc.run(); });
  _impl->ioc.run();
  for (auto& t : threads) t.join();
  // Routes already running finish their store work; their answers have nowhere to go.
  _impl->workers.join();
  _impl->hashingWorkers.join();
  _impl->databaseWorkers.join();
  _impl->WaitForAnswers();
  // WebSockets still open hear their close here, on this thread, now that no io thread runs.
  _impl->sessions.AbandonAll();
}

int HttpServer::SuggestedIoThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores / 2, 2, 8);
}

int HttpServer::SuggestedHashingThreads() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores / 4, 2, 8);
}

void HttpServer::Stop() {
  asio::post(_impl->ioc, [impl = _impl.get()] { impl->StopNow(); });
}

}  // namespace vestrel::server
