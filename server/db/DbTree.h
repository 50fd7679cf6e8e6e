#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/db/DbPath.h"
#include "server/db/WriterFirstMutex.h"
#include "server/store/IStore.h"


namespace vestrel::server::db {

// The realtime database: one JSON tree, kept whole in memory for reads and stored as leaf rows
// through the server's store, each write committed there before it is seen or acknowledged.
// Objects hold the children; a leaf is any other value; null and an empty object mean "no node",
// and a list is stored as an object keyed "0", "1", ... . Every operation is atomic: writes go
// one at a time, and listeners hear the values in that order.
//
// On a store that several instances share, each write is also a numbered change in the store's
// log, committed with its rows while no other instance writes. Before a write runs, and before a
// read or a new listener is served, the tree takes the changes the others committed, so rules
// and transactions see the newest tree and a read never misses an acknowledged write; the store
// wakes the tree when another instance commits, so every listener hears every change once, in
// the order of the log.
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
  ~DbTree();
  DbTree(const DbTree&) = delete;
  DbTree& operator=(const DbTree&) = delete;

  nlohmann::json Get(const DbPath& path) const;
  // The children of the node ordered by one child's value: those without it first, then false,
  // true, numbers, texts and objects, each kind in ascending order, equal values by key.
  std::vector<Child> GetOrderedByChild(const DbPath& path, const std::string& childKey) const;
  // The same as the JSON text [{"key":K,"value":V},...].
  std::string OrderedByChildText(const DbPath& path, const std::string& childKey) const;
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

  // How a write queued with AtomicallyThen ended.
  struct Outcome {
    bool refused = false;       // Apply's refusals: why in error, nothing written
    bool late = false;          // its turn came after applyBy: refused unrun, nothing written
    std::string error;
    std::exception_ptr thrown;  // the body threw, or the store failed (StoreError): nothing written
    bool ok() const { return !refused && !late && !thrown; }
  };
  // As Atomically, but it returns at once and done runs on the tree's writer once the writes are
  // durable (or refused, or failed), so the caller's thread does not wait for the commit. body
  // may run more than once (a conflict in the store) and must give the writes each time.
  // reads names every path body reads besides those it writes (a read at or below one of them):
  // when every write of a group names them, it is planned before another instance's commit is
  // waited for. Without reads the body may read anything.
  // applyBy: when the writer's turn for it comes later than that, it is not run (Outcome::late):
  // its caller has given up waiting, and a newer write of the same player may already stand.
  void AtomicallyThen(std::function<std::vector<Write>(const DbTree& readView)> body, std::function<void(Outcome)> done,
                      std::optional<std::vector<DbPath>> reads = std::nullopt,
                      std::optional<std::chrono::steady_clock::time_point> applyBy = std::nullopt);

  // Lets the queued writes commit, then takes no more; before the store goes. Once only.
  void Stop();

  // A tag of the node's current value, for compare-and-set.
  static std::string Etag(const nlohmann::json& value);

  // Fires once now with the current value, then after every write at, above or below the path.
  std::uint64_t Listen(const DbPath& path, Listener listener);
  void Unlisten(std::uint64_t id);
  std::size_t listenerCount() const;

  // Takes what other instances committed (nothing on a store of one instance). Reads and new
  // listeners do it themselves; throws StoreError when the store cannot be asked.
  void CatchUp();
  // The number of the newest change in this tree.
  std::uint64_t seq() const { return _seq.load(); }

private:
  const nlohmann::json* Find(const DbPath& path) const;
  nlohmann::json GetLocked(const DbPath& path) const;
  void CatchUpForRead() const;
  // Checks the writes and normalises their values; false (why in error) when one is refused.
  static bool Prepare(std::vector<Write>& writes, std::string& error);
  static void ApplyToTree(nlohmann::json& root, std::vector<Write> writes);
  // The same, moving the values out of writes (their paths stay).
  static void MoveIntoTree(nlohmann::json& root, std::vector<Write>& writes);

  // One write waiting for the writers' turn. body runs on the writers' tree and gives the writes
  // (none: nothing to write) or refuses them (false, why in error).
  using Body = std::function<bool(std::vector<Write>& writes, std::string& error)>;
  struct Pending {
    Body body;
    std::string error;
    bool refused = false;
    bool failed = false;
    bool late = false;  // its turn came after applyBy: never run
    std::exception_ptr thrown;
    // Runs on the writer once the group with this write has committed (or failed).
    std::function<void(Pending&)> finished;
    // The paths the body reads (besides those it writes), when known: such writes are planned
    // before the head's lock is taken.
    std::optional<std::vector<DbPath>> reads;
    std::chrono::steady_clock::time_point queuedAt = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> applyBy;
  };
  // Queues the body and waits until it is durable (true), refused (false) or failed (throws).
  bool Commit(Body body, std::string& error);
  void Enqueue(std::shared_ptr<Pending> pending);
  // The writer: every write queued while it commits goes in its next group.
  void WriteLoop();
  // The group commit: every write queued while none commits runs in one turn and one store
  // transaction (one disk flush for all), then readers and listeners see them in order.
  void Lead(const std::vector<std::shared_ptr<Pending>>& group);

  using Calls = std::vector<std::pair<Listener, std::pair<std::string, std::shared_ptr<std::string>>>>;
  // The listeners a write reaches with their values; told once the state lock is released.
  Calls Notify(const std::vector<Write>& writes);
  // Under the apply lock: the changes of others into both trees (or the whole tree, when the log
  // did not reach back), with the listeners to tell.
  void ApplyLog(const IStore::DbLog& log, Calls& calls);
  static std::string ChangeText(const std::vector<std::vector<Write>>& batches);
  static std::vector<std::vector<Write>> ParseChange(const std::string& text);

  IStore& _store;
  const bool _shared;
  // What is durable (readers and listeners), and what the writers build on in their turn.
  nlohmann::json _root = nlohmann::json::object();
  nlohmann::json _latest = nlohmann::json::object();
  // The newest change in _root.
  std::atomic<std::uint64_t> _seq{0};

  std::mutex _commitMutex;
  std::condition_variable _queued;
  std::vector<std::shared_ptr<Pending>> _queue;
  bool _stopping = false;
  // Held by whoever changes the trees: the writers' turn, or a catch-up putting others' changes
  // in. Listeners are told under it, so they hear the changes in order.
  std::mutex _applyMutex;
  // Readers share the state lock, which is taken alone only to put a committed change into _root;
  // a writer waiting for it goes before the readers that come after.
  mutable WriterFirstMutex _stateMutex;
  // Looks at the log one at a time; a read uses one that began after it arrived.
  std::mutex _catchUpMutex;
  // Wakes reads waiting for a writer to take the changes they found.
  std::mutex _seqMutex;
  std::condition_variable _seqAdvanced;
  void SeqAdvanced();
  std::atomic<std::uint64_t> _catchUpsStarted{0};
  std::shared_ptr<const IStore::DbLog> _lastLook;
  std::uint64_t _lastLookIndex = 0;

  struct ListenerEntry {
    DbPath path;
    Listener listener;
  };
  std::uint64_t _nextListener = 1;
  std::map<std::uint64_t, ListenerEntry> _listeners;
  // Joined path to listener ids, so a write finds its listeners by prefix.
  std::multimap<std::string, std::uint64_t> _listenersByPath;
  // What the commits of the last while were like, logged every 10 s under load (the writers' turn
  // keeps them, so no lock of their own).
  struct CommitFigures {
    std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now();
    long commits = 0;
    long writes = 0;
    double storeMs = 0;  // in the store's commit: the head's lock waited for and held
    double planMs = 0;   // of that, the writers' checks and rows while the lock is held
    long early = 0;      // groups planned before the lock
    double earlyMs = 0;
    long replanned = 0;  // of those, planned again under it
    long answered = 0;
    long late = 0;  // refused unrun: their turn came after their callers had given up
    double answeredMs = 0;  // from the queue to the answer
    double slowestMs = 0;
  };
  CommitFigures _figures;
  // Reads catching up with the others' changes, from any thread: how many, and how long in all.
  std::atomic<long> _catchUps{0};
  std::atomic<long> _catchUpMicros{0};
  std::atomic<long> _slowestCatchUpMicros{0};
  void Tally(std::size_t writes, std::chrono::steady_clock::time_point began, double planMs);
  // Last: stopped first, before anything they call into goes.
  std::unique_ptr<IStore::DbWatch> _watch;
  std::thread _writer;
};

}  // namespace vestrel::server::db
