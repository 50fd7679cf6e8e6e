/*
 * Records in Redis which instance holds a join code or allocation, and lets one instance run an
 * operation on another through publish/subscribe. Call publishes a request on the holder's channel
 * and sleeps; the holder's Heard runs _answer and publishes the result on the caller's channel,
 * where Heard fills the _pending entry and wakes the call. _pending is shared between calling
 * threads and the subscriber thread under _mutex.
 */
#include "server/relay/RelayCodes.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "server/redis/RedisPool.h"
#include "server/redis/RedisSubscriber.h"
#include "server/security/Secrets.h"

namespace vestrel::server::relay {

namespace {
using nlohmann::json;
// Longer than any allocation lives unattached; an attached one has no use for its code.
constexpr const char* CODE_TTL_SECONDS = "3600";
}  // namespace

RelayCodes::RelayCodes(redis::RedisPool& pool, std::string self, Answer answer, std::string prefix)
    : _pool(pool), _self(std::move(self)), _answer(std::move(answer)), _prefix(std::move(prefix)) {
  // Started in the body, once the members are initialised, because Heard may run before the
  // constructor returns.
  _subscriber = std::make_unique<redis::RedisSubscriber>(pool.address(), Channel(_self),
                                                         [this](const std::string& message) { Heard(message); });
}

// Joins the subscriber thread first, so Heard cannot touch members that are being destroyed.
RelayCodes::~RelayCodes() { _subscriber.reset(); }

bool RelayCodes::WaitListening(std::chrono::milliseconds within) { return _subscriber->WaitSubscribed(within); }

// Announcing again overwrites the holder and restarts the expiry.
void RelayCodes::Announce(const std::string& key) { _pool.Run({"SET", _prefix + key, _self, "EX", CODE_TTL_SECONDS}); }

void RelayCodes::AnnounceCode(const std::string& joinCode) { Announce("relay-code:" + joinCode); }
void RelayCodes::AnnounceAllocation(const std::string& allocationId) { Announce("relay-allocation:" + allocationId); }
std::optional<std::string> RelayCodes::CodeElsewhere(const std::string& joinCode) { return Elsewhere("relay-code:" + joinCode); }
std::optional<std::string> RelayCodes::AllocationElsewhere(const std::string& allocationId) {
  return Elsewhere("relay-allocation:" + allocationId);
}

std::optional<std::string> RelayCodes::Elsewhere(const std::string& key) {
  const auto v = _pool.Run({"GET", _prefix + key});
  // An unknown or expired key and one held by this instance both give none, so a value returned is
  // a holder to pass to Call.
  if (v.nil() || v.text == _self) return std::nullopt;
  return v.text;
}

std::optional<HttpResponse> RelayCodes::Call(const std::string& holder, const std::string& op, const std::string& player,
                                             const std::string& argument, std::chrono::milliseconds wait) {
  const std::string id = Secrets::NewId(12);
  {
    std::lock_guard lock(_mutex);
    // Registered before publishing, since the answer can arrive before this thread starts to wait
    // and would be discarded without an entry.
    _pending[id];
  }
  // Removes the entry on every way out, a throwing Run included. It is declared before the lock
  // below, so that lock is released before this destructor takes the same mutex.
  struct Forget {
    RelayCodes& codes;
    const std::string& id;
    ~Forget() {
      std::lock_guard lock(codes._mutex);
      codes._pending.erase(id);
    }
  } forget{*this, id};
  const json call{{"kind", "call"}, {"id", id}, {"from", _self}, {"op", op}, {"player", player}, {"argument", argument}};
  // Nobody listening: the holder is gone (its allocations went with it).
  if (_pool.Run({"PUBLISH", Channel(holder), call.dump()}).integer == 0) return std::nullopt;
  std::unique_lock lock(_mutex);
  // After a timeout the operation may still have run on the holder; only its answer is ignored.
  if (!_answered.wait_for(lock, wait, [&] { return _pending[id].done; })) return std::nullopt;
  return _pending[id].response;
}

// Runs on the subscriber thread, which reads no further message meanwhile. _answer must therefore
// not wait in Call on this same object: the reply could not be heard.
void RelayCodes::Heard(const std::string& message) {
  const json m = json::parse(message, nullptr, false);
  if (!m.is_object() || !m.contains("kind") || !m.contains("id") || !m["id"].is_string()) {
    spdlog::warn("a malformed relay call on the Redis channel");
    return;
  }
  const std::string id = m["id"];
  if (m["kind"] == "answer") {
    std::lock_guard lock(_mutex);
    const auto it = _pending.find(id);
    if (it == _pending.end()) return;  // came too late
    it->second.response.status = m.value("status", 500u);
    it->second.response.body = m.value("body", "");
    it->second.done = true;
    _answered.notify_all();
    return;
  }
  if (m["kind"] != "call" || !m.contains("from") || !m["from"].is_string()) return;
  HttpResponse response;
  try {
    response = _answer(m.value("op", ""), m.value("player", ""), m.value("argument", ""));
  } catch (const std::exception& e) {
    spdlog::error("a relay call from {}: {}", m["from"].get<std::string>(), e.what());
    // A failure is still answered, so the caller need not wait out its timeout.
    response.status = 500;
    response.body = json{{"error", "INTERNAL"}, {"message", "the server could not do this"}}.dump();
  }
  // Caught here because an exception leaving Heard would make the subscriber drop its
  // subscription.
  try {
    const json answer{{"kind", "answer"}, {"id", id}, {"status", response.status}, {"body", response.body}};
    _pool.Run({"PUBLISH", Channel(m["from"].get<std::string>()), answer.dump()});
  } catch (const std::exception& e) {
    spdlog::warn("a relay call's answer to {} was lost: {}", m["from"].get<std::string>(), e.what());
  }
}

}  // namespace vestrel::server::relay
