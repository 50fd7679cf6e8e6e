/*
 * Runs HTTP requests on worker threads and brings their answers back through the main-thread
 * queue. Send puts a job on a list guarded by a mutex; a worker takes it, performs it on the curl
 * handle it keeps for all its jobs, and posts the callback with the answer. ToError turns an
 * answer into the error form the online services share.
 */
#include "platform/online/HttpTransport.h"

#include <chrono>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "platform/online/MainThreadQueue.h"
#include "protocol/Messages.h"

namespace vestrel::platform {

namespace {

// curl may deliver a body in several pieces, so each is appended. Returning less than size * n
// would make curl abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t n, void* out) {
  static_cast<std::string*>(out)->append(data, size * n);
  return size * n;
}

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

// Only a 4xx with a readable error body becomes an Auth error. A 404 with an unreadable body gives
// a Request error with code "HTTP_404", and status 0 means no answer came.
OnlineError HttpAnswer::ToError() const {
  OnlineError e;
  e.httpStatus = static_cast<int>(status);
  if (status == 0) {
    e.kind = OnlineError::Kind::Request;
    e.code = "NO_ANSWER";
    e.message = transportError.empty() ? "no answer from the server" : transportError;
    return e;
  }
  const auto parsed = protocol::Parse<protocol::ErrorResponse>(body);
  if (status >= 400 && status < 500 && parsed) {
    e.kind = OnlineError::Kind::Auth;
    e.code = parsed->error;
    e.message = parsed->message;
  } else {
    e.kind = OnlineError::Kind::Request;
    e.code = parsed ? parsed->error : "HTTP_" + std::to_string(status);
    e.message = parsed ? parsed->message : "the server answered " + std::to_string(status);
  }
  return e;
}

HttpAnswer HttpTransport::Perform(const HttpCallSpec& callSpec, void* handle) {
  static CurlGlobal global;
  CURL* curl = handle ? static_cast<CURL*>(handle) : curl_easy_init();
  HttpAnswer answer;
  if (!curl) {
    answer.transportError = "cannot start a request";
    return answer;
  }
  // Clears the options of the handle's previous job, such as NOBODY after a HEAD, but keeps its
  // open connections for reuse.
  curl_easy_reset(curl);
  curl_easy_setopt(curl, CURLOPT_URL, callSpec.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect comes back to the caller as its 3xx status.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  // Keeps curl from using signals for timeouts, which does not suit a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, callSpec.timeoutMs);
  // Connecting gets at most 5 seconds of the total: 20000 ms allows 5000, 2000 ms allows 2000.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(callSpec.timeoutMs, 5000L));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
  curl_slist* headers = nullptr;
  std::string auth;
  if (!callSpec.bearer.empty()) {
    auth = "Authorization: Bearer " + callSpec.bearer;
    headers = curl_slist_append(headers, auth.c_str());
  }
  const std::string type = "Content-Type: " + callSpec.contentType;
  headers = curl_slist_append(headers, type.c_str());
  // No "Expect: 100-continue" round trip for a save.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (callSpec.method == "HEAD") {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else if (callSpec.method != "GET") {
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, callSpec.method.c_str());
    // curl does not copy this buffer, so callSpec must stay alive until the transfer ends. The
    // explicit size lets a body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, callSpec.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(callSpec.body.size()));
  }
  const CURLcode rc = curl_easy_perform(curl);
  if (rc == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
  } else {
    answer.transportError = curl_easy_strerror(rc);
    // A transfer that broke off may have left part of a body, which must not be taken for an
    // answer.
    answer.body.clear();
  }
  curl_slist_free_all(headers);
  // A handle passed in stays with its owner.
  if (!handle) curl_easy_cleanup(curl);
  return answer;
}

HttpTransport::HttpTransport(MainThreadQueue& queue, int threads) : _queue(queue) {
  for (int i = 0; i < threads; ++i) _workers.emplace_back([this] { Work(); });
}

// Jobs not yet started are dropped without a callback. A request in progress is waited for and
// still posts its answer, so the queue must outlive this object.
HttpTransport::~HttpTransport() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    _pending.clear();
  }
  _wake.notify_all();
  for (auto& w : _workers) w.join();
}

void HttpTransport::Send(HttpCallSpec callSpec, std::function<void(HttpAnswer)> onMainThread) {
  {
    std::lock_guard lock(_mutex);
    _pending.emplace_back(std::move(callSpec), std::move(onMainThread));
  }
  _wake.notify_one();
}

std::size_t HttpTransport::waiting() {
  std::lock_guard lock(_mutex);
  return _pending.size();
}

void HttpTransport::Work() {
  CURL* curl = curl_easy_init();
  for (;;) {
    std::pair<HttpCallSpec, std::function<void(HttpAnswer)>> job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stopping || !_pending.empty(); });
      if (_stopping) break;
      job = std::move(_pending.front());
      _pending.pop_front();
      if (job.first.delayMs > 0) {
        // A poll's pause; a stop cuts it short.
        if (_wake.wait_for(lock, std::chrono::milliseconds(job.first.delayMs), [this] { return _stopping; })) break;
      }
    }
    // Performed after the lock is released, so a slow request does not block Send.
    HttpAnswer answer = Perform(job.first, curl);
    _queue.Post([fn = std::move(job.second), answer = std::move(answer)]() mutable { fn(std::move(answer)); });
  }
  curl_easy_cleanup(curl);
}

}  // namespace vestrel::platform
