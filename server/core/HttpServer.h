#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace vestrel::server {

class Router;
class ServerClock;

// HTTP/1.1 and WebSocket on Beast: the io threads read and write, the routes run on a pool of
// worker threads (a route may wait on the disk or hash a password), and answers go back on the
// connection's own executor. With a certificate every connection is TLS.
class HttpServer {
public:
  struct Options {
    std::string bind = "127.0.0.1";
    std::uint16_t port = 0;
    std::filesystem::path tlsCert;  // both empty: plain HTTP
    std::filesystem::path tlsKey;
    int ioThreads = 2;
    // A route waiting on the store holds its worker (the tree's writes are deferred and do not),
    // so there are many more workers than store connections.
    int workerThreads = 64;
    // The routes of the hashing lane (Router::Lane) run on these alone.
    int hashingThreads = 2;
    // And those of the database lane on these.
    int databaseThreads = 64;
  };
  // io threads for the real server: half the cores, 2 to 8. The relay's forwarding and the
  // WebSockets' reads and writes all run on them.
  static int SuggestedIoThreads();
  // Hashing workers for the real server: a quarter of the cores, 2 to 8.
  static int SuggestedHashingThreads();

  // Throws std::runtime_error when it cannot listen or load the certificate.
  HttpServer(const Router& router, const ServerClock& clock, Options options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  std::uint16_t port() const;
  bool tls() const;
  // Serves until Stop; returns once every thread has ended and every route in flight has finished.
  void Run();
  // From any thread (or a signal handler through the server's own signal set).
  void Stop();
  // Stops on SIGTERM and SIGINT.
  void StopOnSignals();

  // The Beast side, kept out of this header.
  struct Impl;

private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace vestrel::server
