#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vestrel::platform {

// Why a database call failed. Offline: no answer (connection refused, time-out); the others are
// the server's refusals.
enum class DbErrorKind { None, Offline, Unauthorized, PermissionDenied, NotFound, Conflict, BadRequest, Server };

struct DbError {
  DbErrorKind kind = DbErrorKind::None;
  std::string message;
  explicit operator bool() const { return kind != DbErrorKind::None; }
};

// One-time read: the node's value, null when it does not exist.
struct DbValueResult {
  DbError error;
  nlohmann::json value;
  bool exists() const { return !error && !value.is_null(); }
};

struct DbChild {
  std::string key;
  nlohmann::json value;
};

// Ordered read: the children in ascending order of one child's value, those without it first,
// ties by key.
struct DbChildrenResult {
  DbError error;
  std::vector<DbChild> children;
  bool exists = false;
};

struct DbTransactionResult {
  DbError error;
  bool committed = false;
  nlohmann::json value;  // the node after the transaction
};

// A value listener's event: the node's value at attach time and after every change at or below it.
struct DbValueEvent {
  DbError error;
  std::string path;
  nlohmann::json value;
};

}  // namespace vestrel::platform
