/*
 * Judges one read of the minimum version and remembers a pass in a single process-wide flag. Check
 * only decides and changes nothing; Apply runs it and records the pass, which versionValidated
 * then reports.
 */
#include "game/arena/DatabaseVersionValidator.h"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace vestrel {

namespace {
bool& Validated() {
  static bool validated = false;
  return validated;
}
}  // namespace

DatabaseVersionValidator::Outcome DatabaseVersionValidator::Check(bool readSucceeded, const nlohmann::json& value,
                                                                  int currentVersion) {
  if (!readSucceeded) {
    return Outcome::ReadFailed;
  }
  // A missing node arrives as null and ends here, as does a floating-point value such as 3.0.
  if (!value.is_number_integer()) {
    return Outcome::NotAnInteger;
  }
  // Compared in 64 bits; a minimum beyond the signed range is above every version.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
    return Outcome::UpdateRequired;
  }
  const std::int64_t minimum = value.get<std::int64_t>();
  // An equal version passes: with version 12, a minimum of 12 validates and 13 demands an update.
  return minimum > static_cast<std::int64_t>(currentVersion) ? Outcome::UpdateRequired : Outcome::Validated;
}

DatabaseVersionValidator::Outcome DatabaseVersionValidator::Apply(bool readSucceeded, const nlohmann::json& value,
                                                                  int currentVersion) {
  const Outcome outcome = Check(readSucceeded, value, currentVersion);
  // Other outcomes leave the flag alone, so a failed read after a pass does not close the gate.
  if (outcome == Outcome::Validated) {
    Validated() = true;
  }
  return outcome;
}

bool DatabaseVersionValidator::versionValidated() { return Validated(); }

void DatabaseVersionValidator::ResetStatics() { Validated() = false; }

}  // namespace vestrel
