#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/online/IArenaServer.h"
#include "platform/online/IRealtimeDb.h"
#include "protocol/ArenaWeeklyReward.h"

namespace vestrel::platform {

// An in-process database for tests: one JSON tree, answers queued until RunPending (the frame
// loop's pump in a test), and scriptable failures: the next call of an operation fails with a
// given kind. It also plays the arena's server steps (bucket join, battle results) on its tree,
// with the same rules as the server, so the game's flows run end to end without a network.
class FakeRealtimeDb final : public IRealtimeDb, public IArenaServer {
public:
  enum class Op { Get, GetOrdered, Update, SetRawJson, SetValue, Transaction, Join, Result, WeeklyReward };

  // The week key the fake server takes as "this week" (empty: any).
  std::string currentWeek;
  int startScore = 1000;
  int maxPlayersPerServer = 300;
  std::string callerUid;
  // The weekly reward's week (the one before currentWeek) and bands, as the server has them.
  std::string lastWeek;
  std::vector<protocol::ArenaRankBand> bands;

  void Get(const std::string& path, std::function<void(DbValueResult)> done) override;
  void GetOrderedByChild(const std::string& path, const std::string& child,
                         std::function<void(DbChildrenResult)> done) override;
  void UpdateChildren(const std::string& path, const nlohmann::json& children, Done done) override;
  void SetRawJson(const std::string& path, const std::string& jsonText, Done done) override;
  void SetValue(const std::string& path, const nlohmann::json& value, Done done) override;
  void RunTransaction(const std::string& path,
                      std::function<std::optional<nlohmann::json>(const nlohmann::json&)> handler,
                      std::function<void(DbTransactionResult)> done) override;
  ListenerId AddValueListener(const std::string& path, std::function<void(DbValueEvent)> listener) override;
  void RemoveValueListener(ListenerId id) override;

  void Join(const std::string& week, std::function<void(ArenaJoinResult)> done) override;
  void PostResult(const ArenaBattleResult& result, std::function<void(ArenaResultAnswer)> done) override;
  void WeeklyReward(std::function<void(ArenaWeeklyRewardAnswer)> done) override;

  // The next `count` calls of op fail with kind.
  void FailNext(Op op, DbErrorKind kind, int count = 1);
  // The next transaction handler's first result meets another write first (one re-run).
  void ConflictNextTransaction(nlohmann::json interveningValue);
  // Runs every queued answer, also those queued while running; the number run.
  int RunPending();
  std::size_t pendingCount() const { return _pending.size(); }
  int callCount(Op op) const;

  // Direct access for tests (no queue, no listeners).
  nlohmann::json Read(const std::string& path) const;
  void Write(const std::string& path, nlohmann::json value);

private:
  bool Fails(Op op, DbError& error);
  void Post(std::function<void()> fn) { _pending.push_back(std::move(fn)); }
  void SetAt(const std::string& path, nlohmann::json value);
  void NotifyAll(const std::string& changed);

  nlohmann::json _root = nlohmann::json::object();
  std::deque<std::function<void()>> _pending;
  std::map<Op, std::pair<DbErrorKind, int>> _failures;
  std::map<Op, int> _calls;
  std::optional<nlohmann::json> _conflict;
  struct Listener {
    std::string path;
    std::function<void(DbValueEvent)> fn;
  };
  ListenerId _nextListener = 1;
  std::map<ListenerId, Listener> _listeners;
};

}  // namespace vestrel::platform
