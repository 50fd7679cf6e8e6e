#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/db/DbPath.h"

namespace vestrel::server {
class IStore;
}

namespace vestrel::server::db {

// The realtime database: one JSON tree, kept whole in memory for reads and stored as leaf rows
// through the server's store, each write committed there before it is seen or acknowledged.
// Objects hold the children; a leaf is any other value; null and an empty object mean "no node",
// and a list is stored as an object keyed "0", "1", ... . Every operation is atomic: writes go
// one at a time, and listeners hear the values in that order.
class DbTree {
public:
  struct Write {
    DbPath path;
    nlohmann::json value;  // null removes the node
  };
  struct Child {
    std::string key;
    nlohmann::json value;
  };
  // The listener gets the node's path and its new value as JSON text ("null" when gone).
  using Listener = std::function<void(const std::string& path, const std::string& valueText)>;

  struct CompareResult {
    bool committed = false;
    nlohmann::json value;  // the node as it stands after the call
    std::string etag;
  };

  static constexpr std::size_t MAX_VALUE_DEPTH = 32;

  // Loads the stored rows; throws StoreError when the store cannot give them.
  explicit DbTree(IStore& store);

  nlohmann::json Get(const DbPath& path) const;
  // The children of the node ordered by one child's value: those without it first, then false,
  // true, numbers, texts and objects, each kind in ascending order, equal values by key.
  std::vector<Child> GetOrderedByChild(const DbPath& path, const std::string& childKey) const;
  // The node's children with their own child counts (a leaf counts 0).
  std::vector<std::pair<std::string, std::size_t>> ChildCounts(const DbPath& path) const;

  // All writes in one transaction. Refused (false, nothing written) when one path lies inside
  // another or a value is too deep or has a bad key; why goes into error. Throws StoreError
  // when the store fails (nothing changed).
  bool Apply(std::vector<Write> writes, std::string& error);
  // Writes value at path only when the node's tag is still expectedEtag.
  CompareResult CompareAndSet(const DbPath& path, const std::string& expectedEtag, nlohmann::json value,
                              std::string& error);
  // Runs update on the node under the lock: a read-modify-write no other write can come between.
  // update gives the new value or none to leave the node alone; Apply's refusals apply.
  bool Update(const DbPath& path, const std::function<std::optional<nlohmann::json>(const nlohmann::json&)>& update,
              std::string& error);
  // Several nodes read and written under one lock (the arena's result and bucket choice).
  bool Atomically(const std::function<std::vector<Write>(const DbTree& readView)>& body, std::string& error);

  // A tag of the node's current value, for compare-and-set.
  static std::string Etag(const nlohmann::json& value);

  // Fires once now with the current value, then after every write at, above or below the path.
  std::uint64_t Listen(const DbPath& path, Listener listener);
  void Unlisten(std::uint64_t id);
  std::size_t listenerCount() const;

private:
  const nlohmann::json* Find(const DbPath& path) const;
  nlohmann::json GetLocked(const DbPath& path) const;
  // In the writers' turn: checks, works out the rows, applies to the writers' tree and queues the
  // commit; ticket is its place in the queue.
  bool ApplyLocked(std::vector<Write> writes, std::string& error, std::uint64_t& ticket);
  static void ApplyToTree(nlohmann::json& root, std::vector<Write> writes);
  // Outside the writers' turn: until the ticket's commit is durable; false when it failed.
  bool WaitDurable(std::uint64_t ticket);
  // WaitDurable, throwing StoreError on a failed commit.
  bool Durable(std::uint64_t ticket);
  using Calls = std::vector<std::pair<Listener, std::pair<std::string, std::shared_ptr<std::string>>>>;
  // The listeners a write reaches with their values; told once the state lock is released.
  Calls Notify(const std::vector<Write>& writes);

  IStore& _store;
  // What is durable (readers and listeners), and what the writers build on (durable plus queued).
  nlohmann::json _root = nlohmann::json::object();
  nlohmann::json _latest = nlohmann::json::object();

  struct Batch {
    std::uint64_t seq = 0;
    std::vector<Write> writes;
    std::vector<std::string> removed;
    std::vector<std::pair<std::string, std::string>> put;
  };
  std::mutex _commitMutex;
  std::condition_variable _committed;
  std::deque<Batch> _queue;
  bool _leaderActive = false;
  std::uint64_t _nextSeq = 0;
  std::uint64_t _durableSeq = 0;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> _failed;
  // Writers one at a time (each waits for its commit); readers share the state lock, which a
  // writer takes alone only to put its committed change into memory.
  mutable std::mutex _writeMutex;
  mutable std::shared_mutex _stateMutex;

  struct ListenerEntry {
    DbPath path;
    Listener listener;
  };
  std::uint64_t _nextListener = 1;
  std::map<std::uint64_t, ListenerEntry> _listeners;
  // Joined path to listener ids, so a write finds its listeners by prefix.
  std::multimap<std::string, std::uint64_t> _listenersByPath;
};

}  // namespace vestrel::server::db
