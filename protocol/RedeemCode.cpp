/*
 * Checks and upper-cases codes by plain ASCII ranges, independent of locale; IsRedeemCode refuses
 * lower case, so "ab12" passes only after UpperCaseCode has made it "AB12".
 */
#include "protocol/RedeemCode.h"

namespace vestrel::protocol {

bool IsRedeemCode(std::string_view code) {
  if (code.size() < REDEEM_CODE_MIN_LENGTH || code.size() > REDEEM_CODE_MAX_LENGTH) return false;
  for (const char c : code) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

std::string UpperCaseCode(std::string_view typed) {
  std::string code(typed);
  for (char& c : code) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return code;
}

}  // namespace vestrel::protocol
