/*
 * Keeps text values under keys on a server, with one HTTP request per key for saving and loading,
 * and returns call objects that complete later. Keys and values to save are checked first, so one
 * bad entry stops the whole batch before a request goes out. Those early outcomes go through
 * _answers and complete in Poll. Server answers complete where the transport's queue is pumped,
 * which is _answers too when the store owns its transport. FailFromAnswer sorts the failures for
 * all four operations.
 */
#include "platform/online/ServerCloudKeyValueStore.h"

#include <spdlog/spdlog.h>

#include "platform/cloud/CloudKeyValueRules.h"
#include "platform/cloud/CloudStoreUnavailable.h"
#include "platform/online/HttpTransport.h"
#include "platform/online/IPlatformAuth.h"
#include "protocol/Messages.h"
#include "protocol/Routes.h"

namespace vestrel::platform {

namespace {

// A failure, or none for a good answer (404 counts as good where absent is an answer).
template <class Call>
bool FailFromAnswer(Call& call, const HttpAnswer& answer, bool notFoundIsOk) {
  // With notFoundIsOk a 404 returns false like a good answer, so a caller that must tell the two
  // apart checks the status itself, as Load does.
  if (answer.ok() || (notFoundIsOk && answer.status == 404)) return false;
  // Status 0 means no answer came. It and 401 become an exception rather than a CloudSaveError, so
  // callers can tell an unavailable store from a refused request.
  if (answer.status == 0 || answer.status == 401) {
    call.Fail(std::make_exception_ptr(CloudStoreUnavailable(answer.status == 0 ? "the cloud save server cannot be reached: " +
                                                                                     answer.transportError
                                                                               : "not signed in to the cloud save")));
    return true;
  }
  const auto error = answer.ToError();
  CloudSaveErrorKind kind = CloudSaveErrorKind::Other;
  if (answer.status == 400 || answer.status == 413) kind = CloudSaveErrorKind::Validation;
  if (answer.status == 429) kind = CloudSaveErrorKind::RateLimit;
  call.Fail(CloudSaveError{kind, error.message});
  return true;
}

// Counts the answers of a call made of several requests and completes it with the last.
template <class T>
struct Gather {
  std::shared_ptr<CloudCall<T>> call;
  std::size_t waiting = 0;
  T value{};
};

}  // namespace

// The transport receives _answers during construction, so _answers must stay declared before
// _transport. That order also destroys the transport first, while its queue still exists.
ServerCloudKeyValueStore::ServerCloudKeyValueStore(std::string serverUrl, const IPlatformAuth& auth, int threads)
    : _url(std::move(serverUrl)), _auth(auth), _transport(std::make_unique<HttpTransport>(_answers, threads)) {
  while (!_url.empty() && _url.back() == '/') _url.pop_back();
}

// The shared transport stays owned by the caller. Poll is still needed here, because early
// outcomes are posted to _answers.
ServerCloudKeyValueStore::ServerCloudKeyValueStore(std::string serverUrl, const IPlatformAuth& auth, HttpTransport& shared)
    : _url(std::move(serverUrl)), _auth(auth), _shared(&shared) {
  while (!_url.empty() && _url.back() == '/') _url.pop_back();
}

ServerCloudKeyValueStore::~ServerCloudKeyValueStore() = default;

std::string ServerCloudKeyValueStore::KeyUrl(const std::string& key) const {
  // Keys are checked against the narrow alphabet first, so they stand in a path as they are.
  return _url + std::string(protocol::CLOUD_PREFIX) + key;
}

std::shared_ptr<CloudCompletion> ServerCloudKeyValueStore::ForceSave(Values values) {
  auto call = std::make_shared<CloudCompletion>();
  if (auto error = CloudKeyValueRules::CheckValues(values)) {
    // Posted rather than failed at once, so the caller can attach to the returned call before it
    // completes.
    _answers.Post([call, e = *error] { call->Fail(e); });
    return call;
  }
  // An empty batch is completed here because no answer would ever arrive to bring the count to
  // zero.
  if (!_auth.isSignedIn() || values.empty()) {
    const bool signedIn = _auth.isSignedIn();
    _answers.Post([call, signedIn] {
      if (signedIn) return call->Succeed({});
      call->Fail(std::make_exception_ptr(CloudStoreUnavailable("not signed in to the cloud save")));
    });
    return call;
  }
  auto gather = std::make_shared<Gather<std::monostate>>();
  gather->call = call;
  // Set to the full count before the first Send, so an early answer cannot bring it to zero while
  // requests are still being issued.
  gather->waiting = values.size();
  for (auto& [key, text] : values) {
    HttpCallSpec callSpec;
    callSpec.method = "PUT";
    callSpec.url = KeyUrl(key);
    callSpec.bearer = _auth.bearer();
    callSpec.body = std::move(text);
    callSpec.timeoutMs = 60000;
    transport().Send(std::move(callSpec), [gather](HttpAnswer answer) {
      // Each key is its own PUT and nothing is rolled back, so after a failure some of the values
      // may be stored.
      FailFromAnswer(*gather->call, answer, false);
      if (--gather->waiting == 0) gather->call->Succeed({});
    });
  }
  return call;
}

std::shared_ptr<CloudCall<ICloudKeyValueStore::Values>> ServerCloudKeyValueStore::Load(std::set<std::string> keys) {
  auto call = std::make_shared<CloudCall<Values>>();
  if (auto error = CloudKeyValueRules::CheckKeys(keys)) {
    _answers.Post([call, e = *error] { call->Fail(e); });
    return call;
  }
  if (!_auth.isSignedIn() || keys.empty()) {
    const bool signedIn = _auth.isSignedIn();
    _answers.Post([call, signedIn] {
      if (signedIn) return call->Succeed({});
      call->Fail(std::make_exception_ptr(CloudStoreUnavailable("not signed in to the cloud save")));
    });
    return call;
  }
  auto gather = std::make_shared<Gather<Values>>();
  gather->call = call;
  gather->waiting = keys.size();
  for (const auto& key : keys) {
    HttpCallSpec callSpec;
    callSpec.url = KeyUrl(key);
    callSpec.bearer = _auth.bearer();
    callSpec.timeoutMs = 60000;
    transport().Send(std::move(callSpec), [gather, key](HttpAnswer answer) {
      // An absent key is left out of the result: loading a and b where b answers 404 gives a map
      // with a alone.
      if (!FailFromAnswer(*gather->call, answer, true) && answer.status != 404) gather->value[key] = std::move(answer.body);
      if (--gather->waiting == 0) gather->call->Succeed(std::move(gather->value));
    });
  }
  return call;
}

std::shared_ptr<CloudCompletion> ServerCloudKeyValueStore::ForceDelete(std::string key) {
  auto call = std::make_shared<CloudCompletion>();
  if (auto error = CloudKeyValueRules::CheckKey(key)) {
    _answers.Post([call, e = *error] { call->Fail(e); });
    return call;
  }
  HttpCallSpec callSpec;
  callSpec.method = "DELETE";
  callSpec.url = KeyUrl(key);
  callSpec.bearer = _auth.bearer();
  transport().Send(std::move(callSpec), [call](HttpAnswer answer) {
    // Deleting a key that is already absent succeeds, so a delete can be repeated.
    if (!FailFromAnswer(*call, answer, true)) call->Succeed({});
  });
  return call;
}

std::shared_ptr<CloudCall<std::vector<std::string>>> ServerCloudKeyValueStore::ListAllKeys() {
  auto call = std::make_shared<CloudCall<std::vector<std::string>>>();
  HttpCallSpec callSpec;
  callSpec.url = _url + std::string(protocol::CLOUD_LIST);
  callSpec.bearer = _auth.bearer();
  transport().Send(std::move(callSpec), [call](HttpAnswer answer) {
    if (FailFromAnswer(*call, answer, false)) return;
    const auto res = protocol::Parse<protocol::CloudKeysResponse>(answer.body);
    if (!res) return call->Fail(CloudSaveError{CloudSaveErrorKind::Other, "malformed key list"});
    call->Succeed(res->keys);
  });
  return call;
}

}  // namespace vestrel::platform
