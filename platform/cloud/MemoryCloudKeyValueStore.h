#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <variant>

#include "platform/cloud/CloudStoreUnavailable.h"
#include "platform/cloud/ICloudKeyValueStore.h"

namespace vestrel::platform {

// A cloud store held in memory, for tests and for runs without any cloud. It follows the same
// rules as the folder store; a call takes effect and completes at the first Poll after it was
// made (unless calls are held), and each failure a caller must handle can be injected.
class MemoryCloudKeyValueStore final : public ICloudKeyValueStore {
public:
  enum class Operation : std::uint8_t { ForceSave, Load, ForceDelete, ListAllKeys };

  std::shared_ptr<CloudCompletion> ForceSave(Values values) override;
  std::shared_ptr<CloudCall<Values>> Load(std::set<std::string> keys) override;
  std::shared_ptr<CloudCompletion> ForceDelete(std::string key) override;
  std::shared_ptr<CloudCall<std::vector<std::string>>> ListAllKeys() override;
  void Poll() override;

  // The next call of the operation fails with this cloud-save error and changes nothing. Several
  // injections are used up one call each, in order.
  void InjectError(Operation operation, CloudSaveError error);
  // The next call of the operation fails with CloudStoreUnavailable, not a cloud-save error.
  void InjectUnavailable(Operation operation, std::string message);
  // While held, Poll completes nothing: calls wait as on a slow service.
  void SetHoldCalls(bool hold) { _hold = hold; }
  std::size_t pendingCount() const { return _pending.size(); }
  // Calls made of the operation, counting those that failed.
  int callCount(Operation operation) const { return _calls[Index(operation)]; }

  // What the store holds now.
  const Values& stored() const { return _stored; }
  // Puts a text in the store directly, past the rules (a save written by another version, or a
  // damaged one).
  void PutStored(const std::string& key, std::string text) { _stored[key] = std::move(text); }

private:
  using Injected = std::variant<CloudSaveError, CloudStoreUnavailable>;

  static std::size_t Index(Operation operation) { return static_cast<std::size_t>(operation); }
  // Counts the call and hands out its injected failure, if any.
  std::optional<Injected> Begin(Operation operation);
  template <class T>
  static void Complete(CloudCall<T>& call, Injected& injected);

  Values _stored;
  std::deque<std::function<void()>> _pending;
  std::array<std::deque<Injected>, 4> _injected;
  std::array<int, 4> _calls{};
  bool _hold = false;
};

}  // namespace vestrel::platform
