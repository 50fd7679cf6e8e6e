/*
 * Defines libcurl functions that pass their arguments on to the functions of the same name in a
 * library opened at run time. The first such call, or an earlier Load, opens the library and fills
 * one table of function pointers; later calls only read it. Without the library the table stays
 * null, and each forwarder returns a failure value or message of the type its caller expects, or
 * does nothing if it returns void. Callers can therefore rely on their normal libcurl error
 * handling.
 */
#include "platform/http/CurlLibrary.h"

#include <cstdarg>
#include <mutex>

// The forwarding definitions below take curl_easy_setopt's real signature, not its checking macro.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include "engine/core/SharedLibrary.h"

namespace {

constexpr const char* LIBRARY = "libcurl.so.4";

// The entry points of the opened library, null until (and unless) it opens.
struct Entries {
  CURLcode (*globalInit)(long) = nullptr;
  CURL* (*easyInit)() = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  void (*easyReset)(CURL*) = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  CURLHcode (*easyHeader)(CURL*, const char*, size_t, unsigned int, int, curl_header**) = nullptr;
  CURLM* (*multiInit)() = nullptr;
  CURLMcode (*multiCleanup)(CURLM*) = nullptr;
  CURLMcode (*multiAddHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multiRemoveHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multiPerform)(CURLM*, int*) = nullptr;
  CURLMsg* (*multiInfoRead)(CURLM*, int*) = nullptr;
  const char* (*multiStrerror)(CURLMcode) = nullptr;
  curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
  void (*slistFreeAll)(curl_slist*) = nullptr;
};

// Both variables are written only inside Load's call_once and read only after it, so they need no
// lock of their own.
Entries s_entries;
bool s_loaded = false;

// Fills a local table first and publishes it only when every name was found. A libcurl that lacks
// just curl_easy_header thus counts as not available, and no forwarder works from a half-filled
// table.
void Open() {
  const engine::SharedLibrary library("HTTP", LIBRARY, false, "no online requests this run");
  if (!library.isOpen()) return;
  Entries e;
  const bool all = library.Find("curl_global_init", e.globalInit) && library.Find("curl_easy_init", e.easyInit) &&
                   library.Find("curl_easy_cleanup", e.easyCleanup) && library.Find("curl_easy_reset", e.easyReset) &&
                   library.Find("curl_easy_setopt", e.easySetopt) && library.Find("curl_easy_getinfo", e.easyGetinfo) &&
                   library.Find("curl_easy_perform", e.easyPerform) &&
                   library.Find("curl_easy_strerror", e.easyStrerror) && library.Find("curl_easy_header", e.easyHeader) &&
                   library.Find("curl_multi_init", e.multiInit) && library.Find("curl_multi_cleanup", e.multiCleanup) &&
                   library.Find("curl_multi_add_handle", e.multiAddHandle) &&
                   library.Find("curl_multi_remove_handle", e.multiRemoveHandle) &&
                   library.Find("curl_multi_perform", e.multiPerform) &&
                   library.Find("curl_multi_info_read", e.multiInfoRead) &&
                   library.Find("curl_multi_strerror", e.multiStrerror) &&
                   library.Find("curl_slist_append", e.slistAppend) && library.Find("curl_slist_free_all", e.slistFreeAll);
  // Kept open for the whole run: handles made through it may live until exit.
  if (!all) return;
  s_entries = e;
  s_loaded = true;
}

// Load's answer can be ignored, because a failed load leaves null pointers and each forwarder
// tests its own.
const Entries& Loaded() {
  vestrel::platform::CurlLibrary::Load();
  return s_entries;
}

}  // namespace

namespace vestrel::platform {

// A failed Open is not tried again in the same run. Open must not call a curl_* function: that
// would come back to this call_once while it is still running and never finish.
bool CurlLibrary::Load() {
  static std::once_flag once;
  std::call_once(once, Open);
  return s_loaded;
}

}  // namespace vestrel::platform

// libcurl's API, forwarded. Without the library each call fails the way libcurl fails a start.
// Its two variadic functions take an enum before the "...", as libcurl's own definitions do.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wvarargs"
#endif
extern "C" {

// On failure CurlHeadClient logs this code, then gets null from curl_multi_init and answers its
// requests with a failure.
CURLcode curl_global_init(long flags) {
  const Entries& e = Loaded();
  return e.globalInit ? e.globalInit(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init() {
  const Entries& e = Loaded();
  return e.easyInit ? e.easyInit() : nullptr;
}

// A null handle is ignored, with or without the library.
void curl_easy_cleanup(CURL* handle) {
  const Entries& e = Loaded();
  if (e.easyCleanup && handle) e.easyCleanup(handle);
}

void curl_easy_reset(CURL* handle) {
  const Entries& e = Loaded();
  if (e.easyReset && handle) e.easyReset(handle);
}

// An option's one argument is a long, a pointer, a function or a curl_off_t, by the option's range,
// as libcurl itself reads it.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
  const Entries& e = Loaded();
  // Returning before va_start leaves no va_end to match.
  if (!e.easySetopt) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, option);
  CURLcode code;
  // The option's number tells the argument's type, and va_arg must name that type. CURLOPT_NOBODY
  // is 44, below 10000, so a long is read; CURLOPT_URL is 10002, so a pointer is read. The tests
  // go upward through the ranges and depend on that order.
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    code = e.easySetopt(handle, option, va_arg(args, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    code = e.easySetopt(handle, option, va_arg(args, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    using Function = void (*)();
    code = e.easySetopt(handle, option, va_arg(args, Function));
  } else if (option < CURLOPTTYPE_BLOB) {
    // curl_off_t has 64 bits even where long has 32, so it cannot share the first branch.
    code = e.easySetopt(handle, option, va_arg(args, curl_off_t));
  } else {
    code = e.easySetopt(handle, option, va_arg(args, void*));
  }
  va_end(args);
  return code;
}

// Every piece of information is written through one pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
  const Entries& e = Loaded();
  // The caller's variable is left untouched here, so it should hold a usable value beforehand, as
  // the zero status in ReadResponse does.
  if (!e.easyGetinfo) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, info);
  void* out = va_arg(args, void*);
  va_end(args);
  return e.easyGetinfo(handle, info, out);
}

CURLcode curl_easy_perform(CURL* handle) {
  const Entries& e = Loaded();
  return e.easyPerform ? e.easyPerform(handle) : CURLE_FAILED_INIT;
}

// The fallback is a fixed text, so callers can format the result without a null test.
const char* curl_easy_strerror(CURLcode code) {
  const Entries& e = Loaded();
  return e.easyStrerror ? e.easyStrerror(code) : "libcurl could not be opened";
}

// ReadResponse reports the fallback code as headers that could not be read, not as a missing Date.
CURLHcode curl_easy_header(CURL* handle, const char* name, size_t index, unsigned int origin, int request,
                           curl_header** header) {
  const Entries& e = Loaded();
  return e.easyHeader ? e.easyHeader(handle, name, index, origin, request, header) : CURLHE_NOT_BUILT_IN;
}

CURLM* curl_multi_init() {
  const Entries& e = Loaded();
  return e.multiInit ? e.multiInit() : nullptr;
}

// A null handle gives CURLM_BAD_HANDLE without reaching the library.
CURLMcode curl_multi_cleanup(CURLM* multi) {
  const Entries& e = Loaded();
  return e.multiCleanup && multi ? e.multiCleanup(multi) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
  const Entries& e = Loaded();
  return e.multiAddHandle ? e.multiAddHandle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
  const Entries& e = Loaded();
  return e.multiRemoveHandle ? e.multiRemoveHandle(multi, handle) : CURLM_BAD_HANDLE;
}

CURLMcode curl_multi_perform(CURLM* multi, int* running) {
  const Entries& e = Loaded();
  return e.multiPerform ? e.multiPerform(multi, running) : CURLM_BAD_HANDLE;
}

// Null with a count of zero looks like an empty queue, so a loop that reads messages ends at once.
CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
  const Entries& e = Loaded();
  if (!e.multiInfoRead) {
    if (queued) *queued = 0;
    return nullptr;
  }
  return e.multiInfoRead(multi, queued);
}

const char* curl_multi_strerror(CURLMcode code) {
  const Entries& e = Loaded();
  return e.multiStrerror ? e.multiStrerror(code) : "libcurl could not be opened";
}

// Null is also libcurl's own sign of failure; the list passed in is then unchanged and still the
// caller's to free.
curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  const Entries& e = Loaded();
  return e.slistAppend ? e.slistAppend(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  const Entries& e = Loaded();
  if (e.slistFreeAll && list) e.slistFreeAll(list);
}

}  // extern "C"
