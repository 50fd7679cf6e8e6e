#include "server/db/DbTree.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <map>
#include <optional>
#include <set>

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

int KindRank(const json* value) {
  if (value == nullptr || value->is_null()) return 0;
  if (value->is_boolean()) return 1;
  if (value->is_number()) return 2;
  if (value->is_string()) return 3;
  return 4;
}

}  // namespace

namespace {

json TreeOfLeaves(const std::vector<std::pair<std::string, std::string>>& leaves) {
  json root = json::object();
  for (const auto& [path, text] : leaves) {
    const auto parsed = ParsePath(path);
    json value = json::parse(text, nullptr, false);
    if (!parsed || parsed->empty() || value.is_discarded()) continue;
    json* node = &root;
    for (const auto& key : *parsed) {
      if (!node->is_object()) *node = json::object();
      node = &(*node)[key];
    }
    *node = std::move(value);
  }
  return root;
}

}  // namespace

DbTree::DbTree(IStore& store) : _store(store), _shared(store.SharesDbTree()) {
  IStore::DbLog snapshot = _store.DbSnapshot();
  _root = TreeOfLeaves(snapshot.leaves ? *snapshot.leaves : std::vector<std::pair<std::string, std::string>>{});
  _latest = _root;
  _seq = snapshot.head;
  if (_shared) {
    _watch = _store.WatchDbChanges([this](std::uint64_t seq) {
      if (seq == 0 || seq > _seq.load()) CatchUp();
    });
  }
  _writer = std::thread([this] { WriteLoop(); });
}

DbTree::~DbTree() { Stop(); }

void DbTree::Stop() {
  {
    std::lock_guard lock(_commitMutex);
    if (_stopping) return;
    _stopping = true;
  }
  _queued.notify_all();
  if (_writer.joinable()) _writer.join();
  _watch.reset();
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
  CatchUpForRead();
  std::shared_lock<WriterFirstMutex> lock;
  if (!tl_writing) lock = std::shared_lock(_stateMutex);
  return GetLocked(path);
}

namespace {

struct OrderedEntry {
  const std::string* key;
  const json* value;
  const json* orderValue;
};

// The node's children in the order of one child's value (see GetOrderedByChild).
std::vector<OrderedEntry> Ordered(const json* node, const std::string& childKey) {
  std::vector<OrderedEntry> entries;
  if (node == nullptr || !node->is_object()) return entries;
  entries.reserve(node->size());
  for (auto it = node->begin(); it != node->end(); ++it) {
    const json* order = nullptr;
    if (it.value().is_object()) {
      const auto found = it.value().find(childKey);
      if (found != it.value().end()) order = &*found;
    }
    entries.push_back({&it.key(), &it.value(), order});
  }
  std::sort(entries.begin(), entries.end(), [](const OrderedEntry& a, const OrderedEntry& b) {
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
  return entries;
}

}  // namespace

std::vector<DbTree::Child> DbTree::GetOrderedByChild(const DbPath& path, const std::string& childKey) const {
  CatchUpForRead();
  std::shared_lock<WriterFirstMutex> lock;
  if (!tl_writing) lock = std::shared_lock(_stateMutex);
  std::vector<Child> children;
  const auto entries = Ordered(Find(path), childKey);
  children.reserve(entries.size());
  for (const auto& e : entries) children.push_back({*e.key, *e.value});
  return children;
}

std::string DbTree::OrderedByChildText(const DbPath& path, const std::string& childKey) const {
  CatchUpForRead();
  std::shared_lock<WriterFirstMutex> lock;
  if (!tl_writing) lock = std::shared_lock(_stateMutex);
  // Written straight from the tree: a bucket of a few hundred records is neither copied nor
  // built again as a JSON value to be written out.
  std::string text = "[";
  for (const auto& e : Ordered(Find(path), childKey)) {
    if (text.size() > 1) text += ',';
    text += "{\"key\":";
    text += json(*e.key).dump();
    text += ",\"value\":";
    text += e.value->dump();
    text += '}';
  }
  text += ']';
  return text;
}

std::vector<std::pair<std::string, std::size_t>> DbTree::ChildCounts(const DbPath& path) const {
  CatchUpForRead();
  std::shared_lock<WriterFirstMutex> lock;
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
  const Body body = [&writes](std::vector<Write>& out, std::string&) {
    out = writes;
    return true;
  };
  return Commit(body, error);
}

bool DbTree::Prepare(std::vector<Write>& writes, std::string& error) {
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
  return true;
}

namespace {

// The paths of the leaves at and below value.
void LeafPaths(const json& value, const std::string& prefix, std::map<std::string, std::optional<std::string>>& rows) {
  if (value.is_null()) return;
  if (!value.is_object()) {
    rows[prefix] = std::nullopt;
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    LeafPaths(it.value(), prefix.empty() ? it.key() : prefix + "/" + it.key(), rows);
  }
}

// The rows that turn the leaves of old (none: nothing stored) into those of value, both at
// prefix: an unchanged leaf is left alone without being written out, so a record written again
// as it was costs a walk, not a row each.
void DiffRows(const json* old, const json& value, const std::string& prefix,
              std::map<std::string, std::optional<std::string>>& rows) {
  if (old != nullptr && old->is_null()) old = nullptr;
  if (!value.is_object()) {
    if (old != nullptr && old->is_object()) LeafPaths(*old, prefix, rows);
    if (value.is_null()) {
      if (old != nullptr && !old->is_object()) rows[prefix] = std::nullopt;
      return;
    }
    // The same kind and value is the same text (a number kept as it was written).
    if (old != nullptr && old->type() == value.type() && *old == value) return;
    rows[prefix] = value.dump();
    return;
  }
  if (old != nullptr && !old->is_object()) {
    rows[prefix] = std::nullopt;
    old = nullptr;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    const json* before = nullptr;
    if (old != nullptr) {
      const auto found = old->find(it.key());
      if (found != old->end()) before = &*found;
    }
    DiffRows(before, it.value(), prefix.empty() ? it.key() : prefix + "/" + it.key(), rows);
  }
  if (old == nullptr) return;
  for (auto it = old->begin(); it != old->end(); ++it) {
    if (!value.contains(it.key())) LeafPaths(it.value(), prefix.empty() ? it.key() : prefix + "/" + it.key(), rows);
  }
}

// The rows a write changes in the tree as it stands: the old leaves at and below each path that
// the new value does not hold, and a leaf standing where a path needs an object, go; the new
// leaves come, except those already stored with the same value (a record written again as it
// was changes no row). Later writes win.
void RowsOf(const json& tree, const std::vector<DbTree::Write>& writes,
            std::map<std::string, std::optional<std::string>>& rows) {
  for (const auto& write : writes) {
    const std::string joined = JoinPath(write.path);
    const json* node = &tree;
    DbPath walked;
    for (const auto& key : write.path) {
      if (!node->is_object()) {
        rows[JoinPath(walked)] = std::nullopt;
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
    DiffRows(node, write.value, joined, rows);
  }
}

}  // namespace

void DbTree::Enqueue(std::shared_ptr<Pending> pending) {
  {
    std::lock_guard lock(_commitMutex);
    if (!_stopping) {
      _queue.push_back(pending);
      pending = nullptr;
    }
  }
  if (!pending) {
    _queued.notify_one();
    return;
  }
  pending->failed = true;  // stopped: nothing more is written
  pending->finished(*pending);
}

void DbTree::WriteLoop() {
  std::unique_lock lock(_commitMutex);
  for (;;) {
    _queued.wait(lock, [this] { return _stopping || !_queue.empty(); });
    if (_queue.empty()) return;  // stopping, and everything queued has committed
    std::vector<std::shared_ptr<Pending>> taken;
    taken.swap(_queue);
    lock.unlock();
    // A write whose caller has given up is not run: carried out now it could put back an older
    // value over a newer one its player was told is stored.
    const auto turn = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<Pending>> group;
    group.reserve(taken.size());
    for (auto& p : taken) {
      if (p->applyBy && *p->applyBy < turn) {
        p->late = true;
        ++_figures.late;
      } else {
        group.push_back(p);
      }
    }
    if (!group.empty()) Lead(group);
    for (const auto& p : taken) {
      try {
        p->finished(*p);
      } catch (const std::exception& e) {
        spdlog::error("database: a write's answer failed: {}", e.what());
      }
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - p->queuedAt).count();
      ++_figures.answered;
      _figures.answeredMs += ms;
      _figures.slowestMs = std::max(_figures.slowestMs, ms);
    }
    taken.clear();
    group.clear();
    lock.lock();
  }
}

bool DbTree::Commit(Body body, std::string& error) {
  auto mine = std::make_shared<Pending>();
  mine->body = std::move(body);
  std::mutex doneMutex;
  std::condition_variable doneSignal;
  bool done = false;
  mine->finished = [&](Pending&) {
    std::lock_guard lock(doneMutex);
    done = true;
    doneSignal.notify_all();
  };
  Enqueue(mine);
  {
    std::unique_lock lock(doneMutex);
    doneSignal.wait(lock, [&] { return done; });
  }
  if (mine->thrown) std::rethrow_exception(mine->thrown);
  if (mine->failed) throw StoreError("database: the write could not be stored");
  if (mine->refused) {
    error = std::move(mine->error);
    return false;
  }
  return true;
}

void DbTree::AtomicallyThen(std::function<std::vector<Write>(const DbTree&)> body, std::function<void(Outcome)> done,
                            std::optional<std::vector<DbPath>> reads,
                            std::optional<std::chrono::steady_clock::time_point> applyBy) {
  auto pending = std::make_shared<Pending>();
  pending->reads = std::move(reads);
  pending->applyBy = applyBy;
  pending->body = [this, body = std::move(body)](std::vector<Write>& writes, std::string&) {
    writes = body(*this);
    return true;
  };
  pending->finished = [done = std::move(done)](Pending& p) {
    Outcome outcome;
    outcome.refused = p.refused;
    outcome.late = p.late;
    outcome.error = std::move(p.error);
    outcome.thrown = p.thrown;
    if (!outcome.thrown && p.failed) {
      outcome.thrown = std::make_exception_ptr(StoreError("database: the write could not be stored"));
    }
    done(std::move(outcome));
  };
  Enqueue(std::move(pending));
}

void DbTree::Lead(const std::vector<std::shared_ptr<Pending>>& group) {
  std::unique_lock apply(_applyMutex);
  Calls calls;
  std::vector<std::vector<Write>> batches;
  std::vector<std::pair<std::uint64_t, std::vector<std::vector<Write>>>> missedBatches;
  double planMs = 0;
  // Every write's checks and handler on the writers' tree as the writes before it left it: the
  // rows to store and the change to log.
  const auto runGroup = [&]() {
    batches.clear();
    std::map<std::string, std::optional<std::string>> rows;
    WritingTurn turn;
    for (const auto& p : group) {
      p->refused = false;
      p->thrown = nullptr;
      p->error.clear();
      std::vector<Write> writes;
      try {
        if (!p->body(writes, p->error) || (!writes.empty() && !Prepare(writes, p->error))) {
          p->refused = true;
          continue;
        }
      } catch (...) {
        // A handler that throws fails its own call, not the writes gathered with it.
        p->thrown = std::current_exception();
        continue;
      }
      if (writes.empty()) continue;
      RowsOf(_latest, writes, rows);
      ApplyToTree(_latest, writes);
      batches.push_back(std::move(writes));
    }
    IStore::DbRows out;
    for (auto& [path, value] : rows) {
      if (value) {
        out.put.emplace_back(path, std::move(*value));
      } else {
        out.removed.push_back(path);
      }
    }
    if (!batches.empty()) {
      out.change = ChangeText(batches);
      std::set<std::string> paths;
      for (const auto& batch : batches) {
        for (const auto& write : batch) paths.insert(JoinPath(write.path));
      }
      out.paths.assign(paths.begin(), paths.end());
    }
    return out;
  };
  // The others' changes after this instance's number, in order, as writes.
  const auto parseMissed = [&](const IStore::DbLog& missed) {
    missedBatches.clear();
    std::uint64_t at = _seq.load();
    for (const auto& change : missed.changes) {
      if (change.seq <= at) continue;
      if (change.seq != at + 1) {
        spdlog::error("database: change {} came before change {}; waiting for the log", change.seq, at + 1);
        break;
      }
      missedBatches.emplace_back(change.seq, ParseChange(change.text));
      at = change.seq;
    }
  };
  // On a shared store, a group whose every write names what it reads is planned before the head's
  // lock is taken, so the other instances do not wait for its checks, rows and change text; under
  // the lock the others' changes then go in after it, which gives the same tree and rows as long
  // as none of them lies at, above or below a path the group reads or writes (else it is planned
  // again under the lock, as every other group is).
  std::optional<IStore::DbRows> early;
  std::vector<DbPath> touched;
  if (_shared && std::all_of(group.begin(), group.end(), [](const auto& p) { return p->reads.has_value(); })) {
    for (const auto& p : group) touched.insert(touched.end(), p->reads->begin(), p->reads->end());
    const auto earlyBegan = std::chrono::steady_clock::now();
    early = runGroup();
    _figures.earlyMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - earlyBegan).count();
    ++_figures.early;
    for (const auto& batch : batches) {
      for (const auto& write : batch) touched.push_back(write.path);
    }
  }
  const auto overlaps = [&touched](const DbPath& path) {
    return std::any_of(touched.begin(), touched.end(), [&path](const DbPath& t) {
      const std::size_t n = std::min(t.size(), path.size());
      return std::equal(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(n), path.begin());
    });
  };
  int runs = 0;
  const auto plan = [&](const IStore::DbLog& missed) {
    const auto planned = std::chrono::steady_clock::now();
    struct Timed {
      std::chrono::steady_clock::time_point from;
      double& into;
      ~Timed() { into += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count(); }
    } timed{planned, planMs};
    if (runs++ == 0 && early) {
      if (!missed.leaves) {
        parseMissed(missed);
        bool apart = true;
        for (const auto& [changeSeq, changed] : missedBatches) {
          for (const auto& batch : changed) {
            for (const auto& write : batch) apart = apart && !overlaps(write.path);
          }
        }
        if (apart) {
          for (const auto& [changeSeq, changed] : missedBatches) {
            for (const auto& batch : changed) ApplyToTree(_latest, batch);
          }
          return std::move(*early);
        }
      }
      ++_figures.replanned;
      _latest = _root;  // planned again below, after the others' changes
    } else if (runs > 1) {
      // Run again by the store: start from what is durable (the readers' tree changes only in the
      // writers' turn, which this thread holds, so it is copied without the state lock).
      _latest = _root;
    }
    missedBatches.clear();
    if (missed.leaves) {
      ApplyLog(missed, calls);  // the whole tree anew, for readers too (rare)
    } else {
      // The others' changes go into the writers' tree now and into the readers' tree once the
      // head's lock is given back: readers (who may hold the state lock a while) never hold up
      // the lock every instance waits for.
      parseMissed(missed);
      for (const auto& [changeSeq, changed] : missedBatches) {
        for (const auto& batch : changed) ApplyToTree(_latest, batch);
      }
    }
    return runGroup();
  };
  // Into the readers' tree, in the log's order: the others' changes this turn took, then this
  // commit's own (none when it failed or wrote nothing).
  const auto publish = [&](std::optional<std::uint64_t> own) {
    if (missedBatches.empty() && (!own || batches.empty())) return;
    std::unique_lock state(_stateMutex);
    // The batches' last use: their values move into the readers' tree, their paths stay.
    const auto tell = [&](std::vector<Write>& batch) {
      MoveIntoTree(_root, batch);
      auto told = Notify(batch);
      calls.insert(calls.end(), std::make_move_iterator(told.begin()), std::make_move_iterator(told.end()));
    };
    for (auto& [changeSeq, changed] : missedBatches) {
      for (auto& batch : changed) tell(batch);
      _seq = changeSeq;
    }
    if (own && !batches.empty()) {
      for (auto& batch : batches) tell(batch);
      _seq = *own;
    }
    state.unlock();
    SeqAdvanced();
  };
  try {
    const auto began = std::chrono::steady_clock::now();
    std::optional<std::uint64_t> seq;
    if (early && !early->change.empty()) {
      // Checked against the others' changes by the store itself, in the same step as the commit.
      std::set<std::string> paths;
      for (const auto& path : touched) paths.insert(JoinPath(path));
      IStore::DbLog missed;
      seq = _store.CommitPlannedDbChange(_seq.load(), *early, std::vector<std::string>(paths.begin(), paths.end()),
                                         missed);
      if (seq) {
        parseMissed(missed);
        for (const auto& [changeSeq, changed] : missedBatches) {
          for (const auto& batch : changed) ApplyToTree(_latest, batch);
        }
      } else {
        ++_figures.replanned;
        early.reset();
        _latest = _root;  // planned again under the lock, after the others' changes
      }
    }
    if (!seq) seq = _store.CommitDbChange(_seq.load(), plan);
    Tally(batches.size(), began, planMs);
    publish(*seq);
  } catch (const std::exception& e) {
    spdlog::error("database: a commit failed: {}", e.what());
    for (const auto& p : group) {
      if (!p->refused && !p->thrown) p->failed = true;
    }
    batches.clear();
    publish(std::nullopt);  // what the others committed stands
    _latest = _root;
  }
  for (auto& [listener, value] : calls) listener(value.first, *value.second);
}

void DbTree::Tally(std::size_t writes, std::chrono::steady_clock::time_point began, double planMs) {
  const auto now = std::chrono::steady_clock::now();
  ++_figures.commits;
  _figures.writes += static_cast<long>(writes);
  _figures.storeMs += std::chrono::duration<double, std::milli>(now - began).count();
  _figures.planMs += planMs;
  const double seconds = std::chrono::duration<double>(now - _figures.since).count();
  if (seconds < 10) return;
  if (_figures.late > 0) {
    spdlog::warn("database: {} writes refused in the last {:.0f} s, their turn came after their callers had given up",
                 _figures.late, seconds);
  }
  if (_figures.commits >= 20) {
    const auto commits = static_cast<double>(_figures.commits);
    spdlog::info("database: {:.0f} commits a second, {:.1f} writes each, {:.1f} ms each in the store ({:.1f} of them "
                 "planning under the head's lock); {} planned before it ({:.1f} ms each), {} of them again under it; "
                 "{:.1f} ms from the queue to the answer ({:.0f} the slowest)",
                 commits / seconds, static_cast<double>(_figures.writes) / commits, _figures.storeMs / commits,
                 _figures.planMs / commits, _figures.early, _figures.early > 0 ? _figures.earlyMs / _figures.early : 0.0,
                 _figures.replanned, _figures.answered > 0 ? _figures.answeredMs / static_cast<double>(_figures.answered) : 0.0,
                 _figures.slowestMs);
    const long reads = _catchUps.exchange(0);
    const long micros = _catchUpMicros.exchange(0);
    const long slowest = _slowestCatchUpMicros.exchange(0);
    if (reads > 0) {
      spdlog::info("database: {:.0f} reads a second caught up with the others, {:.1f} ms each ({:.0f} the slowest)",
                   static_cast<double>(reads) / seconds, static_cast<double>(micros) / 1000.0 / static_cast<double>(reads),
                   static_cast<double>(slowest) / 1000.0);
    }
  }
  _figures = CommitFigures{};
}

void DbTree::ApplyToTree(json& root, std::vector<Write> writes) { MoveIntoTree(root, writes); }

void DbTree::MoveIntoTree(json& root, std::vector<Write>& writes) {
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

DbTree::CompareResult DbTree::CompareAndSet(const DbPath& path, const std::string& expectedEtag, json value,
                                            std::string& error) {
  CompareResult result;
  const Body body = [&](std::vector<Write>& writes, std::string& why) {
    result.committed = false;
    json current = GetLocked(path);
    if (Etag(current) == expectedEtag) {
      writes.push_back({path, value});
      if (!Prepare(writes, why)) return false;
      result.committed = true;
      current = writes.front().value;  // normalised: as the node will stand
    }
    result.etag = Etag(current);
    result.value = std::move(current);
    return true;
  };
  if (!Commit(body, error)) result.committed = false;
  return result;
}

bool DbTree::Update(const DbPath& path, const std::function<std::optional<json>(const json&)>& update,
                    std::string& error) {
  const Body body = [&](std::vector<Write>& writes, std::string&) {
    auto next = update(GetLocked(path));
    if (next) writes.push_back({path, std::move(*next)});
    return true;
  };
  return Commit(body, error);
}

bool DbTree::Atomically(const std::function<std::vector<Write>(const DbTree&)>& body, std::string& error) {
  const Body run = [&](std::vector<Write>& writes, std::string&) {
    writes = body(*this);
    return true;
  };
  return Commit(run, error);
}

std::string DbTree::ChangeText(const std::vector<std::vector<Write>>& batches) {
  // [[[["key", ...], value], ...], ...]: the batches in order, each write's path as its keys.
  // Written straight out, under the head's lock: no copy of the values is built to be written.
  std::string text = "[";
  for (std::size_t b = 0; b < batches.size(); ++b) {
    if (b > 0) text += ',';
    text += '[';
    for (std::size_t w = 0; w < batches[b].size(); ++w) {
      if (w > 0) text += ',';
      text += '[';
      text += json(batches[b][w].path).dump();
      text += ',';
      text += batches[b][w].value.dump();
      text += ']';
    }
    text += ']';
  }
  text += ']';
  return text;
}

std::vector<std::vector<DbTree::Write>> DbTree::ParseChange(const std::string& text) {
  std::vector<std::vector<Write>> batches;
  const json parsed = json::parse(text, nullptr, false);
  if (!parsed.is_array()) {
    spdlog::error("database: a change of the log is not readable");
    return batches;
  }
  for (const auto& batch : parsed) {
    if (!batch.is_array()) continue;
    std::vector<Write> writes;
    for (const auto& write : batch) {
      if (!write.is_array() || write.size() != 2 || !write[0].is_array()) continue;
      DbPath path;
      bool ok = true;
      for (const auto& key : write[0]) {
        if (!key.is_string() || !IsValidKey(key.get<std::string>())) {
          ok = false;
          break;
        }
        path.push_back(key.get<std::string>());
      }
      if (ok) writes.push_back({std::move(path), write[1]});
    }
    batches.push_back(std::move(writes));
  }
  return batches;
}

void DbTree::ApplyLog(const IStore::DbLog& log, Calls& calls) {
  if (log.leaves) {
    if (log.head <= _seq.load()) return;
    // Too far behind for the log: the whole tree anew, and every listener hears its node.
    spdlog::warn("database: reloading the whole tree at change {} (this instance was at {})", log.head, _seq.load());
    std::unique_lock state(_stateMutex);
    _root = TreeOfLeaves(*log.leaves);
    _latest = _root;
    _seq = log.head;
    for (const auto& [id, entry] : _listeners) {
      calls.push_back({entry.listener, {JoinPath(entry.path), std::make_shared<std::string>(GetLocked(entry.path).dump())}});
    }
    state.unlock();
    SeqAdvanced();
    return;
  }
  for (const auto& change : log.changes) {
    if (change.seq <= _seq.load()) continue;
    if (change.seq != _seq.load() + 1) {
      spdlog::error("database: change {} came before change {}; waiting for the log", change.seq, _seq.load() + 1);
      return;
    }
    const auto batches = ParseChange(change.text);
    std::unique_lock state(_stateMutex);
    for (const auto& batch : batches) {
      ApplyToTree(_latest, batch);
      ApplyToTree(_root, batch);
      auto told = Notify(batch);
      calls.insert(calls.end(), std::make_move_iterator(told.begin()), std::make_move_iterator(told.end()));
    }
    _seq = change.seq;
  }
  SeqAdvanced();
}

void DbTree::SeqAdvanced() {
  { std::lock_guard lock(_seqMutex); }
  _seqAdvanced.notify_all();
}

void DbTree::CatchUp() {
  if (!_shared || tl_writing) return;
  // The log is asked one caller at a time; a caller that arrives while one asks waits for the next
  // look (which began after it arrived) and shares its answer. The waiting for the tree to hold
  // that answer happens outside the lock, so one slow apply does not queue every read behind it.
  const std::uint64_t arrived = _catchUpsStarted.load();
  std::shared_ptr<const IStore::DbLog> log;
  {
    std::lock_guard lock(_catchUpMutex);
    if (_lastLook && _lastLookIndex > arrived) {
      log = _lastLook;
    } else {
      const std::uint64_t mine = ++_catchUpsStarted;
      log = std::make_shared<const IStore::DbLog>(_store.DbChangesSince(_seq.load()));
      _lastLook = log;
      _lastLookIndex = mine;
    }
  }
  std::unique_lock apply(_applyMutex, std::defer_lock);
  while (log->head > _seq.load()) {
    if (apply.try_lock()) {
      Calls calls;
      ApplyLog(*log, calls);
      for (auto& [listener, value] : calls) listener(value.first, *value.second);
      break;
    }
    // A writer holds the trees: its turn takes every change committed before, these among them,
    // into the readers' tree as soon as its commit is done (or has failed).
    std::unique_lock seqLock(_seqMutex);
    _seqAdvanced.wait_for(seqLock, std::chrono::milliseconds(1), [&] { return _seq.load() >= log->head; });
  }
}

void DbTree::CatchUpForRead() const {
  // Catching up changes what the tree holds, not what a read of it means: the store's tree.
  if (!_shared || tl_writing) return;
  auto* self = const_cast<DbTree*>(this);
  const auto began = std::chrono::steady_clock::now();
  self->CatchUp();
  const long micros = static_cast<long>(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count());
  ++self->_catchUps;
  self->_catchUpMicros += micros;
  long slowest = self->_slowestCatchUpMicros.load();
  while (micros > slowest && !self->_slowestCatchUpMicros.compare_exchange_weak(slowest, micros)) {
  }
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
  CatchUpForRead();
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
