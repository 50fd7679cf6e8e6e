/*
 * Answers GET requests on a loopback port with a reply the test can change while the server runs,
 * and separately holds a port where connecting fails. The setters and the handler, which runs on
 * httplib's threads, share the reply under one mutex.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace vestrel::test {

LoopbackHttpServer::LoopbackHttpServer() : _server(std::make_unique<httplib::Server>()) {
  _server->set_keep_alive_timeout(1);
  _server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Reply reply;
    {
      std::unique_lock lock(_mutex);
      // httplib also routes HEAD requests to Get handlers, so the method is taken from the
      // request.
      _lastMethod = request.method;
      reply = _reply;
      if (reply.delay.count() > 0) {
        // The wait releases the mutex, so setters and the destructor aren't blocked by a delayed
        // reply, which was copied beforehand and keeps its values.
        _stopping.wait_for(lock, reply.delay, [this] { return _stopped; });
      }
    }
    ++_requests;
    response.status = reply.status;
    if (reply.date) {
      response.set_header("Date", *reply.date);
    }
    if (reply.extraDate) {
      response.set_header("Date", *reply.extraDate);
    }
    response.set_content("ok", "text/plain");
  });
  _port = _server->bind_to_any_port("127.0.0.1");
  if (_port > 0) {
    _thread = std::thread([this] { _server->listen_after_bind(); });
  }
}

LoopbackHttpServer::~LoopbackHttpServer() {
  {
    // Setting the flag under the mutex means a handler about to wait can't miss it. Delayed
    // handlers are woken before the join, which would otherwise last as long as their delay.
    std::lock_guard lock(_mutex);
    _stopped = true;
  }
  _stopping.notify_all();
  _server->stop();
  if (_thread.joinable()) {
    _thread.join();
  }
}

std::string LoopbackHttpServer::url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

void LoopbackHttpServer::SetStatus(int status) {
  std::lock_guard lock(_mutex);
  _reply.status = status;
}

void LoopbackHttpServer::SetDate(std::optional<std::string> date) {
  std::lock_guard lock(_mutex);
  _reply.date = std::move(date);
}

void LoopbackHttpServer::SetExtraDate(std::optional<std::string> date) {
  std::lock_guard lock(_mutex);
  _reply.extraDate = std::move(date);
}

void LoopbackHttpServer::SetDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(_mutex);
  _reply.delay = delay;
}

std::string LoopbackHttpServer::lastMethod() const {
  std::lock_guard lock(_mutex);
  return _lastMethod;
}

RefusingPort::RefusingPort() {
  _socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (_socket < 0) {
    return;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  // The socket is bound but never listens, so connections are refused, and keeping it open
  // reserves the port.
  if (::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return;
  }
  _port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
  if (_socket >= 0) {
    ::close(_socket);
  }
}

std::string RefusingPort::url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

}  // namespace vestrel::test
