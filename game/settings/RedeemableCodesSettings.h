#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/settings/RedeemableCodeData.h"

namespace vestrel {

namespace platform {
class IRealtimeDb;
}

// The authored list of codes, kept by the game's operators and never shipped with the game (a
// shipped list would give every code away). Its file is
//   {"_redeemableCodes": [{"_codeName": "SPRING24", "_isAvailable": true,
//                          "_itemRewards": [{"_itemSO": "Gold", "_itemAmount": 500}]}]}
// and UpdateDatabase writes each code's record under "redeemableCodes/<CODE>" with the admin's
// rights.
class RedeemableCodesSettings {
public:
  static constexpr const char* CODES_NODE = "redeemableCodes";

  // The codes of the file, upper-cased; false with why for a file that is not such a list, a code
  // that is not 4 to 20 of A-Z and 0-9, a code given twice or an item not known to the game
  // (knownItem; empty: every name is taken).
  bool Read(const std::string& text, std::string& why, const std::function<bool(const std::string&)>& knownItem = {});

  const std::vector<RedeemableCodeData>& redeemableCodes() const { return _redeemableCodes; }
  // The database node of one code.
  static std::string codesRootReference(const std::string& codeName);

  // One write per code; done gets the number written and the first refusal's text (empty when
  // every write went through) once all have answered.
  void UpdateDatabase(platform::IRealtimeDb& database, std::function<void(int written, std::string error)> done) const;

private:
  std::vector<RedeemableCodeData> _redeemableCodes;
};

}  // namespace vestrel
