#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/online/OnlineError.h"

namespace vestrel::platform {

class MainThreadQueue;

struct HttpCallSpec {
  std::string method = "GET";
  std::string url;
  std::string bearer;  // sent as "Authorization: Bearer ..."; never logged
  std::string body;
  std::string contentType = "application/json";
  long timeoutMs = 15000;
  long delayMs = 0;  // wait this long on the worker before sending (polls)
};

struct HttpAnswer {
  long status = 0;  // 0: no answer
  std::string body;
  std::string transportError;  // why there was no answer

  bool ok() const { return status >= 200 && status < 300; }
  // The error this answer means: none for a 2xx. A 4xx with the server's error body is an Auth
  // error with its code; anything else a Request error.
  OnlineError ToError() const;
};

// Requests on libcurl, made by worker threads (each keeps its own connection), so the frame never
// waits for the network; every answer is posted to the main-thread queue. Only http and https,
// no redirects, certificates checked, no proxy for loopback.
class HttpTransport {
public:
  explicit HttpTransport(MainThreadQueue& queue, int threads = 2);
  // Finishes the request each worker is making; drops the rest without calling back.
  ~HttpTransport();
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  void Send(HttpCallSpec callSpec, std::function<void(HttpAnswer)> onMainThread);
  // Requests sent and not taken by a worker yet (a load driver's sign of too few connections).
  std::size_t waiting();

  // The same request made on the calling thread (load drivers and tools that have no frame).
  static HttpAnswer Perform(const HttpCallSpec& callSpec, void* curlHandle = nullptr);

private:
  void Work();

  MainThreadQueue& _queue;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::pair<HttpCallSpec, std::function<void(HttpAnswer)>>> _pending;
  bool _stopping = false;
  std::vector<std::thread> _workers;
};

}  // namespace vestrel::platform
