#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/online/DbResults.h"

namespace vestrel::platform {

// The hosted realtime database as the game uses it: a JSON tree under '/'-separated paths. Every
// continuation runs on the main thread (through the queue the frame loop pumps), never inside the
// call that started it.
class IRealtimeDb {
public:
  using Done = std::function<void(DbError)>;
  using ListenerId = std::uint64_t;

  virtual ~IRealtimeDb() = default;

  virtual void Get(const std::string& path, std::function<void(DbValueResult)> done) = 0;
  virtual void GetOrderedByChild(const std::string& path, const std::string& child,
                                 std::function<void(DbChildrenResult)> done) = 0;
  // Several children at once, in one transaction; keys are relative paths ("_leanCardData/3").
  virtual void UpdateChildren(const std::string& path, const nlohmann::json& children, Done done) = 0;
  // The node replaced by a JSON text (a value, or null to remove it).
  virtual void SetRawJson(const std::string& path, const std::string& jsonText, Done done) = 0;
  virtual void SetValue(const std::string& path, const nlohmann::json& value, Done done) = 0;
  // handler gets the node as stored and gives the new node, or none to abort. It runs again on
  // the fresh value whenever another write came first.
  virtual void RunTransaction(const std::string& path,
                              std::function<std::optional<nlohmann::json>(const nlohmann::json&)> handler,
                              std::function<void(DbTransactionResult)> done) = 0;
  virtual ListenerId AddValueListener(const std::string& path, std::function<void(DbValueEvent)> listener) = 0;
  virtual void RemoveValueListener(ListenerId id) = 0;
};

}  // namespace vestrel::platform
