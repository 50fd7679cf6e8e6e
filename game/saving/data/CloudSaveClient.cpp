/*
 * Saves, loads and deletes text by key through an asynchronous key-value store. Requests to the
 * store go through Call, which returns a second call object that completes when the store's own
 * call does. A cloud-save error is logged and reported as success with a fallback value, so
 * callers tell it apart by the result, if at all; other failures reach them as failures. DeleteAll
 * chains two stages, a listing and then one delete per key.
 */
#include "game/saving/data/CloudSaveClient.h"

#include <spdlog/spdlog.h>

#include <set>
#include <stdexcept>

#include "platform/cloud/ICloudKeyValueStore.h"

namespace vestrel {
namespace {

using platform::CloudCall;
using platform::CloudCompletion;

// Runs then once the call is done (at once when it already is).
template <class In, class Then>
void WhenDone(const std::shared_ptr<CloudCall<In>>& call, Then then) {
  // A finished call is handled right here, so then may run before WhenDone returns. Whatever state
  // it uses must be ready beforehand.
  if (call->isDone()) {
    then(*call);
  } else {
    call->completed.Add([then](CloudCall<In>& done) mutable { then(done); });
  }
}

// The outcome of a store call as this client reports it: on success the mapped result; on a
// cloud-save error the error logged and the fallback; any other failure passed on.
template <class In, class Out, class Map>
std::shared_ptr<CloudCall<Out>> Call(const std::shared_ptr<CloudCall<In>>& call, Out fallback, Map map) {
  // The handler shares ownership of this result, which keeps it alive until the store's call
  // finishes.
  auto out = std::make_shared<CloudCall<Out>>();
  WhenDone(call, [out, fallback = std::move(fallback), map = std::move(map)](CloudCall<In>& done) mutable {
    if (done.succeeded()) {
      out->Succeed(map(done.result()));
    } else if (done.error()) {
      spdlog::error("Cloud save {} error: {}", platform::CloudSaveErrorKindName(done.error()->kind),
                    done.error()->message);
      out->Succeed(std::move(fallback));
    } else {
      out->Fail(done.failure());
    }
  });
  return out;
}

// A completion that gives the cloud-save error's case no value but still logs it.
std::shared_ptr<CloudCompletion> Completion(const std::shared_ptr<CloudCompletion>& call) {
  return Call(call, std::monostate{}, [](const std::monostate&) { return std::monostate{}; });
}

}  // namespace

// The store is held by reference, so it must outlive this client and the calls still running.
CloudSaveClient::CloudSaveClient(platform::ICloudKeyValueStore& client) : _client(client) {}

std::shared_ptr<CloudCall<bool>> CloudSaveClient::Save(std::string key, std::string value) {
  platform::ICloudKeyValueStore::Values values;
  values.emplace(std::move(key), std::move(value));
  // True means the store took the value; a cloud-save error gives false.
  return Call(_client.ForceSave(std::move(values)), false, [](const std::monostate&) { return true; });
}

std::shared_ptr<CloudCompletion> CloudSaveClient::Save(std::vector<std::pair<std::string, std::string>> values) {
  platform::ICloudKeyValueStore::Values map;
  for (auto& [key, value] : values) {
    // The key is copied, not moved, because the message below still needs it. A repeated key fails
    // the whole request before anything is sent to the store.
    if (!map.emplace(key, std::move(value)).second) {
      auto failed = std::make_shared<CloudCompletion>();
      failed->Fail(std::make_exception_ptr(std::invalid_argument("the key \"" + key + "\" was given twice")));
      return failed;
    }
  }
  return Completion(_client.ForceSave(std::move(map)));
}

std::shared_ptr<CloudCall<ISaveClient::Text>> CloudSaveClient::Load(std::string key) {
  return Call(_client.Load({key}), Text{}, [key](const platform::ICloudKeyValueStore::Values& values) {
    // A key the store does not hold gives an empty Text, the same result as a cloud-save error.
    const auto found = values.find(key);
    return found != values.end() ? Text(found->second) : Text{};
  });
}

std::shared_ptr<CloudCall<std::vector<ISaveClient::Text>>> CloudSaveClient::Load(std::vector<std::string> keys) {
  // The set asks the store for a repeated key once, while the answer follows the order asked: keys
  // a, b, a give three texts, the first and last equal. The error fallback has the same length, so
  // positions match the keys in both cases.
  std::set<std::string> keySet(keys.begin(), keys.end());
  std::vector<Text> none(keys.size());
  return Call(_client.Load(std::move(keySet)), std::move(none),
              [keys](const platform::ICloudKeyValueStore::Values& values) {
                std::vector<Text> texts;
                texts.reserve(keys.size());
                for (const auto& key : keys) {
                  const auto found = values.find(key);
                  texts.push_back(found != values.end() ? Text(found->second) : Text{});
                }
                return texts;
              });
}

std::shared_ptr<CloudCompletion> CloudSaveClient::Delete(std::string key) {
  return Completion(_client.ForceDelete(std::move(key)));
}

std::shared_ptr<CloudCompletion> CloudSaveClient::DeleteAll() {
  auto out = std::make_shared<CloudCompletion>();
  auto listing = Call(_client.ListAllKeys(), std::optional<std::vector<std::string>>{},
                      [](const std::vector<std::string>& keys) { return std::optional(keys); });
  // The handler captures the store and not this client, so it does not need the client object to
  // exist when the listing arrives.
  auto& client = _client;
  WhenDone(listing, [out, &client](CloudCall<std::optional<std::vector<std::string>>>& listed) {
    if (!listed.succeeded()) {
      out->Fail(listed.failure());
      return;
    }
    if (!listed.result() || listed.result()->empty()) {
      out->Succeed({});  // nothing listed (or the listing's error was logged): nothing deleted
      return;
    }
    // Every delete starts at once; the whole completes when the last one has.
    struct Pending {
      std::size_t left = 0;
      std::exception_ptr failure;
    };
    auto pending = std::make_shared<Pending>();
    // The full count is set before the first delete starts. A delete that is already done runs its
    // handler at once, and counting up inside the loop could reach 0 and complete the whole after
    // the first key.
    pending->left = listed.result()->size();
    for (const auto& key : *listed.result()) {
      WhenDone(Completion(client.ForceDelete(key)), [out, pending](CloudCompletion& deleted) {
        // Keeps the first failure only and lets the other deletes run on. Cloud-save errors do not
        // count here, as Completion has already logged them and turned them into successes.
        if (deleted.failure() && !pending->failure) pending->failure = deleted.failure();
        if (--pending->left == 0) {
          if (pending->failure) {
            out->Fail(pending->failure);
          } else {
            out->Succeed({});
          }
        }
      });
    }
  });
  return out;
}

}  // namespace vestrel
