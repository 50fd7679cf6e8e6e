/*
 * Keeps the values in memory and does a call's work in Poll, not when the call is made. Making a
 * call counts it, takes at most one injected failure for that operation and queues a function.
 * Poll runs those functions in order, and an injected failure comes before the rule checks.
 * Nothing here locks, so calls and Poll belong on one thread.
 */
#include "platform/cloud/MemoryCloudKeyValueStore.h"

#include <utility>

#include "platform/cloud/CloudKeyValueRules.h"

namespace vestrel::platform {

// Used in the captures below, so it runs when the call is made: a failure injected later does not
// touch a call already pending. Failures are used up first in, first out; with one injected for
// Load, the first of two loads fails and the second runs normally.
std::optional<MemoryCloudKeyValueStore::Injected> MemoryCloudKeyValueStore::Begin(Operation operation) {
  ++_calls[Index(operation)];
  auto& queue = _injected[Index(operation)];
  if (queue.empty()) return std::nullopt;
  Injected injected = std::move(queue.front());
  queue.pop_front();
  return injected;
}

template <class T>
void MemoryCloudKeyValueStore::Complete(CloudCall<T>& call, Injected& injected) {
  if (auto* error = std::get_if<CloudSaveError>(&injected)) {
    call.Fail(std::move(*error));
  } else {
    call.Fail(std::make_exception_ptr(std::get<CloudStoreUnavailable>(injected)));
  }
}

void MemoryCloudKeyValueStore::InjectError(Operation operation, CloudSaveError error) {
  _injected[Index(operation)].emplace_back(std::move(error));
}

void MemoryCloudKeyValueStore::InjectUnavailable(Operation operation, std::string message) {
  _injected[Index(operation)].emplace_back(CloudStoreUnavailable(message));
}

std::shared_ptr<CloudCompletion> MemoryCloudKeyValueStore::ForceSave(Values values) {
  auto call = std::make_shared<CloudCompletion>();
  _pending.emplace_back([this, call, injected = Begin(Operation::ForceSave), values = std::move(values)]() mutable {
    if (injected) return Complete(*call, *injected);
    // The whole map is checked before anything is stored, so a refused save changes nothing.
    if (auto error = CloudKeyValueRules::CheckValues(values)) return call->Fail(std::move(*error));
    for (auto& [key, value] : values) _stored[key] = std::move(value);
    call->Succeed({});
  });
  return call;
}

std::shared_ptr<CloudCall<ICloudKeyValueStore::Values>> MemoryCloudKeyValueStore::Load(std::set<std::string> keys) {
  auto call = std::make_shared<CloudCall<Values>>();
  _pending.emplace_back([this, call, injected = Begin(Operation::Load), keys = std::move(keys)]() mutable {
    if (injected) return Complete(*call, *injected);
    if (auto error = CloudKeyValueRules::CheckKeys(keys)) return call->Fail(std::move(*error));
    Values found;
    for (const std::string& key : keys) {
      if (auto it = _stored.find(key); it != _stored.end()) found.emplace(key, it->second);
    }
    call->Succeed(std::move(found));
  });
  return call;
}

std::shared_ptr<CloudCompletion> MemoryCloudKeyValueStore::ForceDelete(std::string key) {
  auto call = std::make_shared<CloudCompletion>();
  _pending.emplace_back([this, call, injected = Begin(Operation::ForceDelete), key = std::move(key)]() mutable {
    if (injected) return Complete(*call, *injected);
    if (auto error = CloudKeyValueRules::CheckKey(key)) return call->Fail(std::move(*error));
    // Erasing a key that is not stored does nothing, so the call still succeeds.
    _stored.erase(key);
    call->Succeed({});
  });
  return call;
}

std::shared_ptr<CloudCall<std::vector<std::string>>> MemoryCloudKeyValueStore::ListAllKeys() {
  auto call = std::make_shared<CloudCall<std::vector<std::string>>>();
  _pending.emplace_back([this, call, injected = Begin(Operation::ListAllKeys)]() mutable {
    if (injected) return Complete(*call, *injected);
    std::vector<std::string> keys;
    keys.reserve(_stored.size());
    // Not sorted here: the order is that of _stored, which has to stay ordered by key.
    for (const auto& entry : _stored) keys.push_back(entry.first);
    call->Succeed(std::move(keys));
  });
  return call;
}

void MemoryCloudKeyValueStore::Poll() {
  // While held, pending calls stay queued in order and run at the first poll after the hold ends.
  if (_hold) return;
  // Calls made by a completion's listeners wait for the next poll, as on a real service.
  std::deque<std::function<void()>> due = std::move(_pending);
  // A moved-from deque has unspecified contents, so it is emptied explicitly before listeners add
  // to it.
  _pending.clear();
  while (!due.empty()) {
    auto run = std::move(due.front());
    due.pop_front();
    run();
  }
}

}  // namespace vestrel::platform
