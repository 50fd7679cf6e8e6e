#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "platform/cloud/CloudCall.h"

namespace vestrel::platform {

// The signed-in player's cloud key-value store. Every operation returns at once with a CloudCall
// that completes later on the main thread, during Poll. As an engine system the store polls itself
// at the start of every frame (with the input), so routines awaiting a call resume in that frame's
// routine step; code without an engine calls Poll itself.
//
// Calls complete in the order they were made. A rejected request (see CloudKeyValueRules) fails
// with a validation error; store trouble with another cloud-save error; a store that cannot be
// reached at all with a failure() that is not a cloud-save error.
class ICloudKeyValueStore : public engine::EngineSystem {
public:
  using Values = std::map<std::string, std::string>;  // key -> JSON text

  // Stores every value under its key, replacing whatever is stored, whatever its version.
  virtual std::shared_ptr<CloudCompletion> ForceSave(Values values) = 0;
  // The stored texts of those keys that exist.
  virtual std::shared_ptr<CloudCall<Values>> Load(std::set<std::string> keys) = 0;
  // Removes the key; removing a key that is not stored succeeds.
  virtual std::shared_ptr<CloudCompletion> ForceDelete(std::string key) = 0;
  // Every stored key, in order.
  virtual std::shared_ptr<CloudCall<std::vector<std::string>>> ListAllKeys() = 0;

  // Completes the calls that have finished.
  virtual void Poll() = 0;

  void OnInput(engine::Engine&) override { Poll(); }
};

}  // namespace vestrel::platform
