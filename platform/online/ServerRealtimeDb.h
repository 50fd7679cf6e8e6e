#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/online/IArenaServer.h"
#include "platform/online/IRealtimeDb.h"

namespace vestrel::platform {

class DbListenSocket;
class HttpTransport;
class MainThreadQueue;

// The realtime database and the arena's server steps on the game's own server: reads and writes
// over HTTP (HttpTransport, answers on the main thread), transactions as compare-and-set rounds
// that run the handler again on the fresher value the server sends back, and value listeners
// over one WebSocket. Every call carries the database user's bearer token.
class ServerRealtimeDb final : public IRealtimeDb, public IArenaServer {
public:
  static constexpr int MAX_TRANSACTION_ROUNDS = 25;

  ServerRealtimeDb(std::string serverUrl, HttpTransport& transport, MainThreadQueue& queue,
                   std::function<std::string()> idToken);
  ~ServerRealtimeDb() override;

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

  // "a/b c" → "a/b%20c": every byte but letters, digits, - _ . ~ and '/' escaped.
  static std::string EncodePath(const std::string& path);

private:
  void Write(const std::string& method, const std::string& path, std::string body, Done done);
  void TransactionRound(std::string path, nlohmann::json current, std::string etag, int round,
                        std::function<std::optional<nlohmann::json>(const nlohmann::json&)> handler,
                        std::function<void(DbTransactionResult)> done);

  std::string _serverUrl;
  HttpTransport& _transport;
  MainThreadQueue& _queue;
  std::function<std::string()> _idToken;
  std::unique_ptr<DbListenSocket> _socket;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace vestrel::platform
