/*
 * Sends one HTTP HEAD request at a time without blocking and turns the answer's Date header into a
 * time. StartHead sets up an easy handle and adds it to a multi handle that lasts as long as the
 * client; repeated Poll calls move the transfer on until one returns the result. The busy flag
 * spans that whole path, so a caller has to poll until it has the answer before it can start
 * another request. A failure at the start is kept and handed out by Poll too, which gives errors a
 * single way out.
 */
#include "platform/http/CurlHeadClient.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

#include "platform/http/HttpDate.h"

namespace vestrel::platform {

namespace {

// A time-out of 0 would mean none at all to libcurl.
constexpr std::chrono::milliseconds MIN_TIMEOUT{1};
// If libcurl ever missed its own time-out, the request is abandoned this long after it.
constexpr std::chrono::milliseconds DEADLINE_GRACE{1000};

// libcurl's global set-up has to come before its other calls and is shared by all clients. A
// failure is only logged, and the constructor goes on.
void InitializeLibcurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
      spdlog::error("HTTP: libcurl did not initialise: {}", curl_easy_strerror(code));
    }
  });
}

HeadResult Failure(std::string error, long httpStatus = 0) {
  HeadResult result;
  result.httpStatus = httpStatus;
  result.error = std::move(error);
  return result;
}

}  // namespace

// Holds libcurl's handles and the state of the current request. It cannot be copied, because the
// easy handle keeps a pointer to errorBuffer.
struct CurlHeadClient::Curl {
  struct MultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
  };
  struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
  };

  std::unique_ptr<CURLM, MultiDeleter> multi;
  std::unique_ptr<CURL, EasyDeleter> easy;
  // True only while easy is registered with multi, so that Release knows whether to remove it.
  bool easyAdded = false;
  bool busy = false;
  // The answer of a request that failed before reaching the network, handed out by the next Poll.
  std::optional<HeadResult> earlyAnswer;
  std::chrono::steady_clock::time_point deadline{};
  char errorBuffer[CURL_ERROR_SIZE] = {};

  Curl() : multi(curl_multi_init()) {}
  ~Curl() { Release(); }
  Curl(const Curl&) = delete;
  Curl& operator=(const Curl&) = delete;

  // The easy handle must leave the multi handle before it is cleaned up. The multi handle stays
  // and keeps its open connections for the next request.
  void Release() {
    if (easyAdded) {
      curl_multi_remove_handle(multi.get(), easy.get());
      easyAdded = false;
    }
    easy.reset();
  }

  // The result is already complete when it is passed in, so Release may destroy the handle it was
  // read from.
  HeadResult Finish(HeadResult result) {
    Release();
    busy = false;
    return result;
  }

  // Every option the request needs; false with the reason when one is refused.
  bool Configure(const std::string& url, std::chrono::milliseconds timeout, std::string& error) {
    CURL* e = easy.get();
    const long ms = static_cast<long>(std::max(timeout, MIN_TIMEOUT).count());
    struct Option {
      CURLcode code;
      const char* name;
    };
    // All the options are set before any code is checked; the loop then reports the first refusal
    // in this order.
    const Option options[] = {
        {curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorBuffer), "error buffer"},
        {curl_easy_setopt(e, CURLOPT_URL, url.c_str()), "address"},
#if LIBCURL_VERSION_NUM >= 0x075500
        {curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"), "protocols"},
#else
        {curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS)), "protocols"},
#endif
        {curl_easy_setopt(e, CURLOPT_NOBODY, 1L), "HEAD"},
        {curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L), "redirects"},
        {curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms), "time-out"},
        {curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms), "connect time-out"},
        {curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L), "no signals"},
        {curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1"), "proxy exceptions"},
        {curl_easy_setopt(e, CURLOPT_USERAGENT, "Vestrel"), "user agent"},
    };
    for (const Option& option : options) {
      if (option.code != CURLE_OK) {
        error = fmt::format("libcurl refused the {} option: {}", option.name, curl_easy_strerror(option.code));
        return false;
      }
    }
    return true;
  }

  // Reads the status and headers from the easy handle, so it has to run before Release.
  HeadResult ReadResponse(CURLcode code) {
    if (code != CURLE_OK) {
      return Failure(errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code)));
    }
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    // A redirect such as 302 passes; a 404 fails but keeps its status in the result.
    if (status < 200 || status >= 400) {
      return Failure(fmt::format("HTTP status {}", status), status);
    }
    curl_header* header = nullptr;
    // Index 0 and request -1 ask for the first Date header of the last response.
    const CURLHcode found = curl_easy_header(easy.get(), "Date", 0, CURLH_HEADER, -1, &header);
    if (found == CURLHE_MISSING || found == CURLHE_NOHEADERS) {
      return Failure("the answer has no Date header", status);
    }
    if (found != CURLHE_OK || header == nullptr) {
      return Failure(fmt::format("the answer's headers could not be read (code {})", static_cast<int>(found)), status);
    }
    if (header->amount > 1) {
      return Failure(fmt::format("the answer has {} Date headers", header->amount), status);
    }
    const auto date = HttpDate::Parse(header->value);
    if (!date) {
      return Failure(fmt::format("unreadable Date header \"{}\"", header->value), status);
    }
    HeadResult result;
    result.success = true;
    result.date = *date;
    result.httpStatus = status;
    return result;
  }
};

CurlHeadClient::CurlHeadClient() {
  InitializeLibcurlOnce();
  _curl = std::make_unique<Curl>();
  if (!_curl->multi) {
    spdlog::error("HTTP: libcurl could not make a multi handle; every request will fail");
  }
}

CurlHeadClient::~CurlHeadClient() = default;

// False means only that a request is already running. The other paths return true, even after an
// early failure, and Poll then delivers the reason.
bool CurlHeadClient::StartHead(const std::string& url, std::chrono::milliseconds timeout) {
  Curl& c = *_curl;
  if (c.busy) {
    return false;
  }
  c.busy = true;
  c.errorBuffer[0] = '\0';
  // A time-out of 250 ms gives a deadline 1250 ms from now.
  c.deadline = std::chrono::steady_clock::now() + std::max(timeout, MIN_TIMEOUT) + DEADLINE_GRACE;
  if (!c.multi) {
    c.earlyAnswer = Failure("libcurl is not available");
    return true;
  }
  c.easy.reset(curl_easy_init());
  if (!c.easy) {
    c.earlyAnswer = Failure("libcurl could not make a request handle");
    return true;
  }
  std::string error;
  if (!c.Configure(url, timeout, error)) {
    c.earlyAnswer = Failure(std::move(error));
    return true;
  }
  const CURLMcode added = curl_multi_add_handle(c.multi.get(), c.easy.get());
  if (added != CURLM_OK) {
    c.earlyAnswer = Failure(fmt::format("libcurl refused the request: {}", curl_multi_strerror(added)));
    return true;
  }
  c.easyAdded = true;
  return true;
}

// An empty return means idle or still in progress. A returned result also ends the request and
// frees the client for the next StartHead.
std::optional<HeadResult> CurlHeadClient::Poll() {
  Curl& c = *_curl;
  if (!c.busy) {
    return std::nullopt;
  }
  if (c.earlyAnswer) {
    HeadResult answer = std::move(*c.earlyAnswer);
    c.earlyAnswer.reset();
    return c.Finish(std::move(answer));
  }
  int running = 0;
  const CURLMcode performed = curl_multi_perform(c.multi.get(), &running);
  if (performed != CURLM_OK) {
    return c.Finish(Failure(fmt::format("libcurl failed: {}", curl_multi_strerror(performed))));
  }
  int queued = 0;
  // Finished transfers are looked at before the deadline, so an answer found by a late Poll still
  // counts.
  while (CURLMsg* message = curl_multi_info_read(c.multi.get(), &queued)) {
    if (message->msg == CURLMSG_DONE && message->easy_handle == c.easy.get()) {
      return c.Finish(c.ReadResponse(message->data.result));
    }
  }
  if (std::chrono::steady_clock::now() > c.deadline) {
    return c.Finish(Failure("the request outlived its time-out"));
  }
  return std::nullopt;
}

bool CurlHeadClient::busy() const { return _curl->busy; }

}  // namespace vestrel::platform
