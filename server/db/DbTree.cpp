#include "server/db/DbTree.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include <map>
#include <optional>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "server/store/IStore.h"

namespace vestrel::server::db {

namespace {

using nlohmann::json;

// Lists become objects keyed by index, nulls and empty objects vanish. False when a key is bad or
// the value nests too deep.
bool Normalise(json& value, std::size_t depth, std::string& error) {
  if (depth > DbTree::MAX_VALUE_DEPTH) {
    error = "the value nests too deep";
    return false;
  }
  if (value.is_array()) {
    json object = json::object();
    for (std::size_t i = 0; i < value.size(); ++i) {
      object[std::to_string(i)] = std::move(value[i]);
    }
    value = std::move(object);
  }
  if (!value.is_object()) {
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
      error = "a number is not finite";
      return false;
    }
    return true;
  }
  for (auto it = value.begin(); it != value.end();) {
    if (!IsValidKey(it.key())) {
      error = fmt::format("the key \"{}\" is not allowed", it.key().substr(0, 64));
      return false;
    }
    if (!Normalise(it.value(), depth + 1, error)) return false;
    if (it.value().is_null() || (it.value().is_object() && it.value().empty())) {
      it = value.erase(it);
    } else {
      ++it;
    }
  }
  if (value.empty()) value = nullptr;
  return true;
}

void Leaves(const json& value, const std::string& prefix, std::vector<std::pair<std::string, std::string>>& out) {
  if (value.is_null()) return;
  if (!value.is_object()) {
    out.emplace_back(prefix, value.dump());
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    Leaves(it.value(), prefix.empty() ? it.key() : prefix + "/" + it.key(), out);
  }
}

void LeafPaths(const json& value, const std::string& prefix, std::vector<std::string>& out) {
  if (value.is_null()) return;
  if (!value.is_object()) {
    out.push_back(prefix);
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    LeafPaths(it.value(), prefix.empty() ? it.key() : prefix + "/" + it.key(), out);
  }
}

int KindRank(const json* value) {
  if (value == nullptr || value->is_null()) return 0;
  if (value->is_boolean()) return 1;
  if (value->is_number()) return 2;
  if (value->is_string()) return 3;
  return 4;
}

}  // namespace

DbTree::DbTree(IStore& store) : _store(store) {
  for (const auto& [path, text] : _store.DbLeaves()) {
    const auto parsed = ParsePath(path);
    json value = json::parse(text, nullptr, false);
    if (!parsed || parsed->empty() || value.is_discarded()) continue;
    json* node = &_root;
    for (const auto& key : *parsed) {
      if (!node->is_object()) *node = json::object();
      node = &(*node)[key];
    }
    *node = std::move(value);
  }
  _latest = _root;
}

namespace {
// Set while this thread holds the writers' turn: its reads see the writers' tree.
thread_local bool tl_writing = false;
struct WritingTurn {
  WritingTurn() { tl_writing = true; }
  ~WritingTurn() { tl_writing = false; }
};
}  // namespace

const json* DbTree::Find(const DbPath& path) const {
  const json* node = tl_writing ? &_latest : &_root;
  for (const auto& key : path) {
    if (!node->is_object()) return nullptr;
    const auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

json DbTree::GetLocked(const DbPath& path) const {
  const json* node = Find(path);
  if (node == nullptr || (node->is_object() && node->empty())) return nullptr;
  return *node;
}

json DbTree::Get(const DbPath& path) const {
  std::shared_lock<std::shared_mutex> lock;
  if (!tl_writing) lock = std::shared_lock(_stateMutex);
  return GetLocked(path);
}

std::vector<DbTree::Child> DbTree::GetOrderedByChild(const DbPath& path, const std::string& childKey) const {
  std::shared_lock<std::shared_mutex> lock;
  if (!tl_writing) lock = std::shared_lock(_stateMutex);
  std::vector<Child> children;
  const json* node = Find(path);
  if (node == nullptr || !node->is_object()) return children;
  struct Entry {
    const std::string* key;
    const json* value;
    const json* orderValue;
  };
  std::vector<Entry> entries;
  entries.reserve(node->size());
  for (auto it = node->begin(); it != node->end(); ++it) {
    const json* order = nullptr;
    if (it.value().is_object()) {
      const auto found = it.value().find(childKey);
      if (found != it.value().end()) order = &*found;
    }
    entries.push_back({&it.key(), &it.value(), order});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    const int ra = KindRank(a.orderValue);
    const int rb = KindRank(b.orderValue);
    if (ra != rb) return ra < rb;
    if (ra == 1 || ra == 3) {
      if (*a.orderValue != *b.orderValue) return *a.orderValue < *b.orderValue;
    } else if (ra == 2) {
      const double va = a.orderValue->get<double>();
      const double vb = b.orderValue->get<double>();
      if (va != vb) return va < vb;
    }
    return *a.key < *b.key;
  });
  children.reserve(entries.size());
  for (const auto& e : entries) children.push_back({*e.key, *e.value});
  return children;
}

std::vector<std::pair<std::string, std::size_t>> DbTree::ChildCounts(const DbPath& path) const {
  std::shared_lock<std::shared_mutex> lock;
  if (!tl_writing) lock = std::shared_lock(_stateMutex);
  std::vector<std::pair<std::string, std::size_t>> counts;
  const json* node = Find(path);
  if (node == nullptr || !node->is_object()) return counts;
  for (auto it = node->begin(); it != node->end(); ++it) {
    counts.emplace_back(it.key(), it.value().is_object() ? it.value().size() : 0);
  }
  return counts;
}

bool DbTree::Apply(std::vector<Write> writes, std::string& error) {
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(_writeMutex);
    WritingTurn turn;
    if (!ApplyLocked(std::move(writes), error, ticket)) return false;
  }
  return Durable(ticket);
}

bool DbTree::Durable(std::uint64_t ticket) {
  if (!WaitDurable(ticket)) throw StoreError("database: the write could not be stored");
  return true;
}

bool DbTree::ApplyLocked(std::vector<Write> writes, std::string& error, std::uint64_t& ticket) {
  for (std::size_t i = 0; i < writes.size(); ++i) {
    for (std::size_t j = 0; j < writes.size(); ++j) {
      if (i != j && IsPrefixOf(writes[i].path, writes[j].path)) {
        error = fmt::format("the paths \"{}\" and \"{}\" overlap", JoinPath(writes[i].path), JoinPath(writes[j].path));
        return false;
      }
    }
    if (writes[i].path.empty() && !writes[i].value.is_object() && !writes[i].value.is_null()) {
      error = "the root holds only children";
      return false;
    }
    if (writes[i].path.size() + 1 > DbPathLimits::MAX_DEPTH + 1) {
      error = "the path is too deep";
      return false;
    }
    if (!Normalise(writes[i].value, writes[i].path.size(), error)) return false;
  }

  // The rows that go: the old leaves at and below each path, and a leaf standing where a path
  // needs an object. The rows that come: the new leaves.
  std::set<std::string> removed;
  std::vector<std::pair<std::string, std::string>> put;
  for (const auto& write : writes) {
    const std::string joined = JoinPath(write.path);
    const json* node = &_latest;
    DbPath walked;
    for (const auto& key : write.path) {
      if (!node->is_object()) {
        removed.insert(JoinPath(walked));
        node = nullptr;
        break;
      }
      const auto it = node->find(key);
      if (it == node->end()) {
        node = nullptr;
        break;
      }
      node = &*it;
      walked.push_back(key);
    }
    if (node != nullptr) {
      std::vector<std::string> old;
      LeafPaths(*node, joined, old);
      removed.insert(old.begin(), old.end());
    }
    Leaves(write.value, joined, put);
  }
  // Into the writers' tree now, so the next writer builds on it; into the readers' tree once the
  // commit that carries it is durable.
  ApplyToTree(_latest, writes);
  std::lock_guard queue(_commitMutex);
  const std::uint64_t seq = ++_nextSeq;
  _queue.push_back(Batch{seq, std::move(writes), std::vector<std::string>(removed.begin(), removed.end()), std::move(put)});
  ticket = seq;
  return true;
}

void DbTree::ApplyToTree(json& root, std::vector<Write> writes) {
  for (auto& write : writes) {
    if (write.path.empty()) {
      root = write.value.is_null() ? json::object() : std::move(write.value);
      continue;
    }
    if (write.value.is_null()) {
      // Remove, then drop the objects it leaves empty.
      std::vector<json*> chain{&root};
      bool present = true;
      for (std::size_t k = 0; k + 1 < write.path.size(); ++k) {
        json* parent = chain.back();
        if (!parent->is_object() || !parent->contains(write.path[k])) {
          present = false;
          break;
        }
        chain.push_back(&(*parent)[write.path[k]]);
      }
      if (!present || !chain.back()->is_object()) continue;
      chain.back()->erase(write.path.back());
      for (std::size_t k = chain.size() - 1; k > 0 && chain[k]->is_object() && chain[k]->empty(); --k) {
        chain[k - 1]->erase(write.path[k - 1]);
      }
      continue;
    }
    json* node = &root;
    for (std::size_t k = 0; k + 1 < write.path.size(); ++k) {
      if (!node->is_object()) *node = json::object();
      node = &(*node)[write.path[k]];
    }
    if (!node->is_object()) *node = json::object();
    (*node)[write.path.back()] = std::move(write.value);
  }
}

// Group commit: whoever waits while no commit runs takes every queued write into one store
// transaction (one disk flush for all), puts them into the readers' tree in order and tells the
// listeners; the others wait for it. A failed commit fails every write not yet durable and puts
// the writers' tree back to what is durable.
bool DbTree::WaitDurable(std::uint64_t seq) {
  std::unique_lock lock(_commitMutex);
  for (;;) {
    if (_durableSeq >= seq) {
      for (const auto& [from, to] : _failed) {
        if (seq >= from && seq <= to) return false;
      }
      return true;
    }
    if (_leaderActive) {
      _committed.wait(lock);
      continue;
    }
    _leaderActive = true;
    std::deque<Batch> group;
    group.swap(_queue);
    lock.unlock();
    std::map<std::string, std::optional<std::string>> rows;
    for (auto& batch : group) {
      for (auto& path : batch.removed) rows[path] = std::nullopt;
      for (auto& [path, value] : batch.put) rows[path] = std::move(value);
    }
    std::vector<std::string> removed;
    std::vector<std::pair<std::string, std::string>> put;
    for (auto& [path, value] : rows) {
      if (value) {
        put.emplace_back(path, std::move(*value));
      } else {
        removed.push_back(path);
      }
    }
    bool ok = true;
    try {
      if (!group.empty()) _store.ApplyDbLeaves(removed, put);
    } catch (const std::exception& e) {
      spdlog::error("database: a commit failed: {}", e.what());
      ok = false;
    }
    std::uint64_t last = group.empty() ? _durableSeq : group.back().seq;
    if (ok) {
      Calls calls;
      {
        std::unique_lock state(_stateMutex);
        for (auto& batch : group) {
          ApplyToTree(_root, batch.writes);
          auto told = Notify(batch.writes);
          calls.insert(calls.end(), std::make_move_iterator(told.begin()), std::make_move_iterator(told.end()));
        }
      }
      for (auto& [listener, value] : calls) listener(value.first, *value.second);
    } else {
      std::lock_guard writers(_writeMutex);
      std::lock_guard queue(_commitMutex);
      _queue.clear();
      last = _nextSeq;
      std::shared_lock state(_stateMutex);
      _latest = _root;
    }
    lock.lock();
    if (!ok) _failed.emplace_back(group.empty() ? last : group.front().seq, last);
    _durableSeq = last;
    _leaderActive = false;
    _committed.notify_all();
  }
}

DbTree::CompareResult DbTree::CompareAndSet(const DbPath& path, const std::string& expectedEtag, json value,
                                            std::string& error) {
  CompareResult result;
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(_writeMutex);
    WritingTurn turn;
    json current = GetLocked(path);
    if (Etag(current) == expectedEtag) {
      std::vector<Write> writes{{path, std::move(value)}};
      if (ApplyLocked(std::move(writes), error, ticket)) {
        result.committed = true;
        current = GetLocked(path);
      }
    }
    result.etag = Etag(current);
    result.value = std::move(current);
  }
  if (result.committed) Durable(ticket);
  return result;
}

bool DbTree::Update(const DbPath& path, const std::function<std::optional<json>(const json&)>& update,
                    std::string& error) {
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(_writeMutex);
    WritingTurn turn;
    auto next = update(GetLocked(path));
    if (!next) return true;
    std::vector<Write> writes{{path, std::move(*next)}};
    if (!ApplyLocked(std::move(writes), error, ticket)) return false;
  }
  return Durable(ticket);
}

bool DbTree::Atomically(const std::function<std::vector<Write>(const DbTree&)>& body, std::string& error) {
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(_writeMutex);
    WritingTurn turn;
    auto writes = body(*this);
    if (writes.empty()) return true;
    if (!ApplyLocked(std::move(writes), error, ticket)) return false;
  }
  return Durable(ticket);
}

std::string DbTree::Etag(const json& value) {
  // FNV-1a over the canonical text (object keys are sorted by the library).
  std::uint64_t hash = 1469598103934665603ull;
  for (const unsigned char c : value.dump()) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return fmt::format("{:016x}", hash);
}

std::uint64_t DbTree::Listen(const DbPath& path, Listener listener) {
  std::unique_lock lock(_stateMutex);
  const std::uint64_t id = _nextListener++;
  const std::string joined = JoinPath(path);
  listener(joined, GetLocked(path).dump());
  _listeners.emplace(id, ListenerEntry{path, std::move(listener)});
  _listenersByPath.emplace(joined, id);
  return id;
}

void DbTree::Unlisten(std::uint64_t id) {
  std::unique_lock lock(_stateMutex);
  const auto it = _listeners.find(id);
  if (it == _listeners.end()) return;
  const auto range = _listenersByPath.equal_range(JoinPath(it->second.path));
  for (auto byPath = range.first; byPath != range.second; ++byPath) {
    if (byPath->second == id) {
      _listenersByPath.erase(byPath);
      break;
    }
  }
  _listeners.erase(it);
}

std::size_t DbTree::listenerCount() const {
  std::shared_lock lock(_stateMutex);
  return _listeners.size();
}

DbTree::Calls DbTree::Notify(const std::vector<Write>& writes) {
  if (_listeners.empty()) return {};
  // Listener paths touched: each written path, its ancestors and everything below it.
  std::set<std::string> paths;
  for (const auto& write : writes) {
    std::string prefix;
    if (_listenersByPath.count(prefix) > 0) paths.insert(prefix);
    for (std::size_t k = 0; k < write.path.size(); ++k) {
      prefix += (k == 0 ? "" : "/") + write.path[k];
      if (_listenersByPath.count(prefix) > 0) paths.insert(prefix);
    }
    if (write.path.empty()) {
      for (const auto& [p, id] : _listenersByPath) paths.insert(p);
      continue;
    }
    const std::string below = prefix + "/";
    for (auto it = _listenersByPath.lower_bound(below); it != _listenersByPath.end() && it->first.starts_with(below);
         ++it) {
      paths.insert(it->first);
    }
  }
  // Copies: a listener may remove itself (or another) while it is told.
  Calls calls;
  for (const auto& path : paths) {
    const auto range = _listenersByPath.equal_range(path);
    if (range.first == range.second) continue;
    auto text = std::make_shared<std::string>(GetLocked(_listeners.at(range.first->second).path).dump());
    for (auto it = range.first; it != range.second; ++it) {
      calls.push_back({_listeners.at(it->second).listener, {path, text}});
    }
  }
  return calls;
}

}  // namespace vestrel::server::db
