#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace vestrel {

// The minimum-version gate of online play: the database's "minVersion" against the app's arena
// version. A positive answer is kept for the whole run; a refusal shows the update message.
class DatabaseVersionValidator {
public:
  static constexpr std::string_view MIN_VERSION_KEY = "minVersion";
  static constexpr std::string_view UPDATE_REQUIRED_TITLE = "id_update_required";
  static constexpr std::string_view UPDATE_REQUIRED_TEXT = "id_update_required_text";

  enum class Outcome {
    Validated,       // the gate opens
    UpdateRequired,  // the refusal is shown; the gate stays closed
    ReadFailed,      // nothing shown, the gate stays as it was
    NotAnInteger,    // no node or not an integer: an error for the caller's wrapper to log
  };

  // The answer to one read of "minVersion" (value null when the node is missing).
  static Outcome Check(bool readSucceeded, const nlohmann::json& value, int currentVersion);
  // Check, and open the gate on Validated.
  static Outcome Apply(bool readSucceeded, const nlohmann::json& value, int currentVersion);

  static bool versionValidated();
  // Tests: the gate closed again.
  static void ResetStatics();
};

}  // namespace vestrel
