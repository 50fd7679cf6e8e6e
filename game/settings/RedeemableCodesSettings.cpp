/*
 * Reads the authored JSON list of codes into memory and publishes it, one database record per
 * code. Read checks the whole file before it keeps anything, so UpdateDatabase works from a
 * complete list or an empty one. The writes go out without waiting for each other, and a shared
 * tally counts the answers and reports once.
 */
#include "game/settings/RedeemableCodesSettings.h"

#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/online/IRealtimeDb.h"
#include "protocol/RedeemCode.h"

namespace vestrel {

bool RedeemableCodesSettings::Read(const std::string& text, std::string& why,
                                   const std::function<bool(const std::string&)>& knownItem) {
  // Cleared up front, so a failed Read leaves no codes at all instead of those of an earlier file.
  _redeemableCodes.clear();
  // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
  // object and so fails the next test.
  const auto file = nlohmann::json::parse(text, nullptr, false);
  if (!file.is_object() || !file.contains("_redeemableCodes") || !file["_redeemableCodes"].is_array()) {
    why = "the file holds no \"_redeemableCodes\" list";
    return false;
  }
  std::set<std::string> seen;
  std::vector<RedeemableCodeData> codes;
  for (const auto& entry : file["_redeemableCodes"]) {
    if (!entry.is_object() || !entry.contains("_codeName") || !entry["_codeName"].is_string()) {
      why = "an entry has no \"_codeName\"";
      return false;
    }
    const std::string name = protocol::UpperCaseCode(entry["_codeName"].get<std::string>());
    if (!protocol::IsRedeemCode(name)) {
      why = "\"" + name + "\" is not 4 to 20 of A-Z and 0-9";
      return false;
    }
    // Compared after upper-casing, so spring24 and SPRING24 clash; both would be written to the
    // same node.
    if (!seen.insert(name).second) {
      why = name + " is given twice";
      return false;
    }
    // A missing flag means available, but one that is not a boolean, such as 1 or "true" in
    // quotes, means switched off and raises no error.
    const bool available = !entry.contains("_isAvailable") || (entry["_isAvailable"].is_boolean() && entry["_isAvailable"].get<bool>());
    std::vector<LeanItemData> rewards;
    if (entry.contains("_itemRewards")) {
      if (!entry["_itemRewards"].is_array()) {
        why = name + ": \"_itemRewards\" is not a list";
        return false;
      }
      for (const auto& reward : entry["_itemRewards"]) {
        // The amount is checked as a long long before it is narrowed to int below, so a huge
        // number is refused, not cut down. 5.0 is refused too, since the parser reads it as a
        // float.
        if (!reward.is_object() || !reward.contains("_itemSO") || !reward["_itemSO"].is_string() ||
            !reward.contains("_itemAmount") || !reward["_itemAmount"].is_number_integer() ||
            reward["_itemAmount"].get<long long>() < 1 || reward["_itemAmount"].get<long long>() > 1000000) {
          why = name + ": a reward is {\"_itemSO\": name, \"_itemAmount\": 1 to 1000000}";
          return false;
        }
        const std::string item = reward["_itemSO"];
        if (knownItem && !knownItem(item)) {
          why = name + ": the game has no item \"" + item + "\"";
          return false;
        }
        rewards.emplace_back(item, reward["_itemAmount"].get<int>());
      }
    }
    codes.emplace_back(name, available, std::move(rewards));
  }
  _redeemableCodes = std::move(codes);
  return true;
}

std::string RedeemableCodesSettings::codesRootReference(const std::string& codeName) {
  return std::string(CODES_NODE) + "/" + codeName;
}

void RedeemableCodesSettings::UpdateDatabase(platform::IRealtimeDb& database,
                                             std::function<void(int, std::string)> done) const {
  struct Tally {
    std::size_t waiting = 0;
    int written = 0;
    std::string error;
    std::function<void(int, std::string)> done;
  };
  // waiting holds the full count before the first write goes out, so an answer that arrives inside
  // SetRawJson can't finish the tally early. The callbacks share ownership, which keeps the tally
  // alive after this method returns.
  auto tally = std::make_shared<Tally>(Tally{_redeemableCodes.size(), 0, {}, std::move(done)});
  // With no codes no callback would ever run, so done is called from here.
  if (_redeemableCodes.empty()) {
    if (tally->done) tally->done(0, {});
    return;
  }
  for (const RedeemableCodeData& code : _redeemableCodes) {
    database.SetRawJson(codesRootReference(code.codeName()), code.ToJson(), [tally, name = code.codeName()](platform::DbError e) {
      if (e) {
        if (tally->error.empty()) tally->error = name + ": " + e.message;
      } else {
        ++tally->written;
      }
      // Successes and refusals both count down: with three codes and one refused, done gets 2 and
      // that code's error.
      if (--tally->waiting == 0 && tally->done) tally->done(tally->written, tally->error);
    });
  }
}

}  // namespace vestrel
