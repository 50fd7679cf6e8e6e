/*
 * Keeps a JSON tree in memory and answers database and arena calls from it. A read, write or arena
 * call first passes the scripted-failure check, then works on the tree at once and queues its
 * answer; a transaction does its work only when the queue is run. Changes go through SetAt, which
 * keeps nulls, arrays and empty objects out of the tree, so a deleted node and a missing one look
 * the same. Database writes and battle results also queue events for listeners whose path overlaps
 * the changed one. Callbacks run only while RunPending drains the queue.
 */
#include "platform/online/FakeRealtimeDb.h"

#include <algorithm>

#include "protocol/ArenaRules.h"

namespace vestrel::platform {

namespace {

using nlohmann::json;

// Empty parts are dropped, so "/a//b/" gives a and b, while "" and "/" give no keys, which stands
// for the root.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> keys;
  std::string key;
  for (const char c : path) {
    if (c == '/') {
      if (!key.empty()) keys.push_back(std::move(key));
      // A moved-from string has no promised content, so it is emptied before the next key is
      // collected.
      key.clear();
    } else {
      key += c;
    }
  }
  if (!key.empty()) keys.push_back(std::move(key));
  return keys;
}

// Null means nothing is stored at the path, also when the path runs on below a scalar. The pointer
// reaches into the tree itself, so it must not be kept across a write.
const json* Find(const json& root, const std::string& path) {
  const json* node = &root;
  for (const auto& key : Split(path)) {
    if (!node->is_object()) return nullptr;
    const auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

// Arrays become objects keyed by index, then nulls and empty objects go: ["a", null, "b"] ends as
// {"0":"a","2":"b"}. Scalars such as 0 and false stay.
void Prune(json& value) {
  if (value.is_array()) {
    json object = json::object();
    for (std::size_t i = 0; i < value.size(); ++i) object[std::to_string(i)] = value[i];
    value = std::move(object);
  }
  if (!value.is_object()) return;
  for (auto it = value.begin(); it != value.end();) {
    // The child is pruned before it is tested, so emptiness moves upwards: {"a":{"b":null}} loses
    // b, then a, and ends as an empty object.
    Prune(it.value());
    if (it.value().is_null() || (it.value().is_object() && it.value().empty())) {
      it = value.erase(it);
    } else {
      ++it;
    }
  }
}

int Rank(const json* v) {
  if (v == nullptr || v->is_null()) return 0;
  if (v->is_boolean()) return 1;
  if (v->is_number()) return 2;
  if (v->is_string()) return 3;
  return 4;
}

// True when the paths are equal or one lies above the other, since a change at either end alters
// what a listener reads. The slash test keeps siblings apart: "a/b" is related to "a/b/c" but not
// to "a/bc".
bool Related(const std::string& a, const std::string& b) {
  auto under = [](const std::string& path, const std::string& prefix) {
    return prefix.empty() || path == prefix || (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
                                                path[prefix.size()] == '/');
  };
  return under(a, b) || under(b, a);
}

// Gives a path one spelling, because Related compares plain text.
std::string Clean(const std::string& path) {
  std::string joined;
  for (const auto& key : Split(path)) {
    if (!joined.empty()) joined += '/';
    joined += key;
  }
  return joined;
}

}  // namespace

// The call is counted whether or not it fails. A scripted failure uses up one of its count and the
// entry goes at zero; on false, error is left untouched.
bool FakeRealtimeDb::Fails(Op op, DbError& error) {
  ++_calls[op];
  auto it = _failures.find(op);
  if (it == _failures.end() || it->second.second <= 0) return false;
  error = DbError{it->second.first, "scripted failure"};
  if (--it->second.second == 0) _failures.erase(it);
  return true;
}

// A new script replaces what is left of the old one for that op: a count of 3 followed by a count
// of 1 leaves one failure.
void FakeRealtimeDb::FailNext(Op op, DbErrorKind kind, int count) { _failures[op] = {kind, count}; }

void FakeRealtimeDb::ConflictNextTransaction(json interveningValue) { _conflict = std::move(interveningValue); }

int FakeRealtimeDb::callCount(Op op) const {
  const auto it = _calls.find(op);
  return it == _calls.end() ? 0 : it->second;
}

int FakeRealtimeDb::RunPending() {
  int ran = 0;
  while (!_pending.empty()) {
    // The answer leaves the queue before it runs, because it may post more answers to the same
    // deque.
    auto fn = std::move(_pending.front());
    _pending.pop_front();
    fn();
    ++ran;
  }
  return ran;
}

json FakeRealtimeDb::Read(const std::string& path) const {
  const json* node = Find(_root, path);
  return node == nullptr ? json() : *node;
}

void FakeRealtimeDb::Write(const std::string& path, json value) { SetAt(path, std::move(value)); }

void FakeRealtimeDb::SetAt(const std::string& path, json value) {
  Prune(value);
  const auto keys = Split(path);
  if (keys.empty()) {
    // The root has to stay an object, so a scalar or null written there empties the tree.
    _root = value.is_object() ? std::move(value) : json::object();
    return;
  }
  json* node = &_root;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    // A scalar in the way gives place to an object: writing a/b over a stored a = 5 loses the 5.
    if (!node->is_object()) *node = json::object();
    node = &(*node)[keys[i]];
  }
  if (!node->is_object()) *node = json::object();
  if (value.is_null() || (value.is_object() && value.empty())) {
    node->erase(keys.back());
  } else {
    (*node)[keys.back()] = std::move(value);
  }
  // A delete can leave parents empty, or create them on the way down: erasing a/b/c in an empty
  // tree first makes a and b. Pruning from the root removes them again.
  Prune(_root);
}

void FakeRealtimeDb::NotifyAll(const std::string& changed) {
  for (auto& [id, listener] : _listeners) {
    if (!Related(listener.path, Clean(changed))) continue;
    // The value is read now, not when the event runs, so two writes before a pump give two events,
    // each with its own value. An event already queued still arrives after its listener is
    // removed.
    DbValueEvent event{DbError{}, listener.path, Read(listener.path)};
    auto fn = listener.fn;
    Post([fn, event]() { fn(event); });
  }
}

void FakeRealtimeDb::Get(const std::string& path, std::function<void(DbValueResult)> done) {
  DbError error;
  if (Fails(Op::Get, error)) {
    Post([done, error]() { done(DbValueResult{error, json()}); });
    return;
  }
  // The answer holds the value as of this call; a write made before the queue runs does not change
  // it.
  Post([done, value = Read(path)]() { done(DbValueResult{DbError{}, value}); });
}

void FakeRealtimeDb::GetOrderedByChild(const std::string& path, const std::string& child,
                                       std::function<void(DbChildrenResult)> done) {
  DbChildrenResult result;
  if (Fails(Op::GetOrdered, result.error)) {
    Post([done, result]() { done(result); });
    return;
  }
  const json* node = Find(_root, path);
  if (node != nullptr && node->is_object() && !node->empty()) {
    result.exists = true;
    for (auto it = node->begin(); it != node->end(); ++it) result.children.push_back({it.key(), it.value()});
    auto orderOf = [&](const DbChild& c) -> const json* {
      if (!c.value.is_object()) return nullptr;
      const auto found = c.value.find(child);
      return found == c.value.end() ? nullptr : &*found;
    };
    // Ranks decide first, then values of equal rank, then the key, which also orders objects. With
    // child s, the entries a {s:5}, b {s:2} and c without s come out as c, b, a. Keys compare as
    // text, so "10" comes before "2".
    std::sort(result.children.begin(), result.children.end(), [&](const DbChild& a, const DbChild& b) {
      const json* va = orderOf(a);
      const json* vb = orderOf(b);
      if (Rank(va) != Rank(vb)) return Rank(va) < Rank(vb);
      if (Rank(va) == 2 && va->get<double>() != vb->get<double>()) return va->get<double>() < vb->get<double>();
      if ((Rank(va) == 1 || Rank(va) == 3) && *va != *vb) return *va < *vb;
      return a.key < b.key;
    });
  }
  Post([done, result]() { done(result); });
}

void FakeRealtimeDb::UpdateChildren(const std::string& path, const json& children, Done done) {
  DbError error;
  // The failure check stands first, so a malformed update is counted too. If error is still empty
  // inside the branch, the input was the cause.
  if (Fails(Op::Update, error) || !children.is_object()) {
    if (!error) error = DbError{DbErrorKind::BadRequest, "an update is an object"};
    Post([done, error]() { done(error); });
    return;
  }
  // SetAt splits the joined path again, so a child key with slashes reaches deeper nodes.
  // Listeners are notified after the loop and so see the whole update.
  for (auto it = children.begin(); it != children.end(); ++it) SetAt(path + "/" + it.key(), it.value());
  NotifyAll(path);
  Post([done]() { done(DbError{}); });
}

void FakeRealtimeDb::SetRawJson(const std::string& path, const std::string& jsonText, Done done) {
  DbError error;
  // With exceptions turned off, bad text gives a discarded value instead of a throw.
  json value = json::parse(jsonText, nullptr, false);
  if (Fails(Op::SetRawJson, error) || value.is_discarded()) {
    if (!error) error = DbError{DbErrorKind::BadRequest, "not JSON"};
    Post([done, error]() { done(error); });
    return;
  }
  SetAt(path, std::move(value));
  NotifyAll(path);
  Post([done]() { done(DbError{}); });
}

void FakeRealtimeDb::SetValue(const std::string& path, const json& value, Done done) {
  DbError error;
  if (Fails(Op::SetValue, error)) {
    Post([done, error]() { done(error); });
    return;
  }
  SetAt(path, value);
  NotifyAll(path);
  Post([done]() { done(DbError{}); });
}

void FakeRealtimeDb::RunTransaction(const std::string& path, std::function<std::optional<json>(const json&)> handler,
                                    std::function<void(DbTransactionResult)> done) {
  DbTransactionResult result;
  if (Fails(Op::Transaction, result.error)) {
    Post([done, result]() { done(result); });
    return;
  }
  // The handler sees the value stored when the queue reaches it, including writes made after
  // RunTransaction was called.
  Post([this, path, handler, done]() {
    DbTransactionResult outcome;
    auto next = handler(Read(path));
    if (_conflict) {
      // Another write came first: the handler runs again on what is stored now.
      SetAt(path, std::move(*_conflict));
      _conflict.reset();
      next = handler(Read(path));
    }
    // No value from the handler means an abort: nothing is written or announced, but the outcome
    // still reports what is stored. done runs right here, ahead of the listener events just
    // queued.
    if (next) {
      SetAt(path, std::move(*next));
      NotifyAll(path);
      outcome.committed = true;
    }
    outcome.value = Read(path);
    done(outcome);
  });
}

IRealtimeDb::ListenerId FakeRealtimeDb::AddValueListener(const std::string& path,
                                                         std::function<void(DbValueEvent)> listener) {
  const ListenerId id = _nextListener++;
  _listeners[id] = Listener{Clean(path), listener};
  // The first event brings the current value, null if there is none, without waiting for a change.
  Post([listener, event = DbValueEvent{DbError{}, Clean(path), Read(path)}]() { listener(event); });
  return id;
}

void FakeRealtimeDb::RemoveValueListener(ListenerId id) { _listeners.erase(id); }

void FakeRealtimeDb::Join(const std::string& week, std::function<void(ArenaJoinResult)> done) {
  ArenaJoinResult result;
  if (Fails(Op::Join, result.error)) {
    Post([done, result]() { done(result); });
    return;
  }
  const std::string weekPath = "arenaServers/" + week;
  std::vector<std::pair<std::string, int>> buckets;
  if (const json* node = Find(_root, weekPath); node != nullptr && node->is_object()) {
    for (auto it = node->begin(); it != node->end(); ++it) {
      buckets.emplace_back(it.key(), static_cast<int>(it.value().size()));
      // A caller already in a bucket keeps it, so joining again neither moves the player nor
      // resets the score.
      if (result.server.empty() && it.value().contains(callerUid)) {
        result.server = it.key();
        result.count = static_cast<int>(it.value().size());
      }
    }
  }
  if (result.server.empty()) {
    result.server = protocol::ArenaChooseServerName(buckets, protocol::ARENA_SERVER_PREFIX, maxPlayersPerServer);
    SetAt(weekPath + "/" + result.server + "/" + callerUid + "/_arenaScore", startScore);
    // Counted after the write so that the caller is included: a bucket with 3 others gives 4.
    result.count = static_cast<int>(Read(weekPath + "/" + result.server).size());
  }
  Post([done, result]() { done(result); });
}

void FakeRealtimeDb::PostResult(const ArenaBattleResult& battle, std::function<void(ArenaResultAnswer)> done) {
  ArenaResultAnswer answer;
  if (Fails(Op::Result, answer.error)) {
    Post([done, answer]() { done(answer); });
    return;
  }
  const std::string logPath = "arenaResults/" + callerUid + "/" + battle.battleId;
  const std::string bucket = "arenaServers/" + battle.week + "/" + battle.server + "/";
  if (!currentWeek.empty() && battle.week != currentWeek) {
    answer.error = DbError{DbErrorKind::Conflict, "that week is over"};
  } else if (Read(logPath).is_object()) {
    // A battle already in the log returns its stored changes and leaves the scores alone, so a
    // repeated post does not count twice.
    const json logged = Read(logPath);
    answer.playerScoreIncrease = logged.value("playerScoreIncrease", 0);
    answer.enemyScoreIncrease = logged.value("enemyScoreIncrease", 0);
  } else if (!Read(bucket + callerUid).is_object() || !Read(bucket + battle.opponentUid).is_object()) {
    answer.error = DbError{DbErrorKind::NotFound, "both players must be in that bucket"};
  } else {
    auto score = [&](const std::string& uid) {
      const json s = Read(bucket + uid + "/_arenaScore");
      return s.is_number_integer() ? s.get<int>() : startScore;
    };
    // Both scores are read before either is written, so the changes rest on the standings before
    // the battle.
    const int mine = score(callerUid);
    const int theirs = score(battle.opponentUid);
    const auto changes = protocol::ArenaGetScoreChanges({}, mine, theirs, battle.victory);
    SetAt(bucket + callerUid + "/_arenaScore", mine + changes.playerScoreIncrease);
    SetAt(bucket + battle.opponentUid + "/_arenaScore", theirs + changes.enemyScoreIncrease);
    SetAt(logPath, json{{"playerScoreIncrease", changes.playerScoreIncrease},
                        {"enemyScoreIncrease", changes.enemyScoreIncrease}});
    NotifyAll(bucket + callerUid);
    NotifyAll(bucket + battle.opponentUid);
    answer.applied = true;
    answer.playerScoreIncrease = changes.playerScoreIncrease;
    answer.enemyScoreIncrease = changes.enemyScoreIncrease;
    answer.playerScore = mine + changes.playerScoreIncrease;
    answer.enemyScore = theirs + changes.enemyScoreIncrease;
  }
  Post([done, answer]() { done(answer); });
}

// As the server: the rank from the stored bucket of lastWeek (then its older-scheme key), paid
// once under arenaWeeklyRewards/<uid>/<lastWeek>.
void FakeRealtimeDb::WeeklyReward(std::function<void(ArenaWeeklyRewardAnswer)> done) {
  ArenaWeeklyRewardAnswer answer;
  if (Fails(Op::WeeklyReward, answer.error)) {
    Post([done, answer]() { done(answer); });
    return;
  }
  const std::string logPath = "arenaWeeklyRewards/" + callerUid + "/" + lastWeek;
  if (const json logged = Read(logPath); logged.is_object()) {
    answer.rank = logged.value("rank", 0);
    answer.jade = logged.value("jade", 0);
    answer.arenaTokens = logged.value("arenaTokens", 0);
    answer.week = logged.value("week", "");
    answer.server = logged.value("server", "");
    Post([done, answer]() { done(answer); });
    return;
  }
  // Stands unless a bucket with the caller is found; the assignment in the loop then replaces the
  // whole answer, error included.
  answer.error = DbError{DbErrorKind::NotFound, "not in a bucket of last week"};
  for (const std::string& key : {lastWeek, protocol::ArenaOldWeekKey(lastWeek)}) {
    const json week = Read("arenaServers/" + key);
    if (!week.is_object() || answer.paid) continue;
    for (auto it = week.begin(); it != week.end() && !answer.paid; ++it) {
      const int rank = protocol::ArenaRankInBucket(it.value(), callerUid);
      if (rank == 0) continue;
      const auto band = protocol::ArenaBandOfRank(bands, rank);
      // A rank outside the bands still counts as paid, with 0 jade and 0 tokens.
      answer = ArenaWeeklyRewardAnswer{DbError{}, true, rank, band ? band->jadeReward : 0,
                                       band ? band->arenaTokenReward : 0, key, it.key()};
      // The log path uses lastWeek even when the bucket was found under the older key, so the next
      // call finds this entry and does not pay again.
      SetAt(logPath, json{{"rank", rank}, {"jade", answer.jade}, {"arenaTokens", answer.arenaTokens},
                          {"week", key}, {"server", it.key()}});
    }
  }
  Post([done, answer]() { done(answer); });
}

}  // namespace vestrel::platform
