#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "platform/online/IDbAuth.h"

namespace vestrel {

class AuthenticationManager;

// Gives every player a hosted-database account without asking: the e-mail is the platform player
// id and the game's mail domain, the password 25 characters from a cryptographic source, kept in
// the save sealed with this device's key. The same database user signs in again on this device;
// another device of the player (its save from the cloud copy, whose password it cannot open)
// signs in to the player's user through the platform session. The user's display name is the
// player's public name in the arena. State is static: one per process.
class DatabaseLoginManager : public engine::Component {
public:
  static constexpr std::string_view DOMAIN_NAME = "@players.vestrel.invalid";
  static constexpr std::string_view PASSWORD_CHARACTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890*+-$";
  static constexpr int PASSWORD_LENGTH = 25;

  // The database service and the accounts component whose player id the e-mail is made from.
  DatabaseLoginManager(platform::IDbAuth* auth, const AuthenticationManager* authentication);

  void SetAuthenticationManager(const AuthenticationManager* authentication) { _authentication = authentication; }

  // The tracked user's id; throws std::runtime_error when no user is tracked.
  static std::string userID();
  static const std::optional<platform::DbUser>& user();
  static void InitializeDatabase(platform::IDbAuth* auth);
  static void AuthStateChanged();

  engine::Routine Initialize();
  engine::Routine SignUpNewUser();
  engine::Routine SignInExistingUser();
  static engine::Routine SetNewDisplayName(std::string newName);
  engine::Routine SetRandomDisplayName();
  static engine::Routine DeleteUser();

  // 25 characters drawn uniformly from PASSWORD_CHARACTERS; none when the generator fails.
  static std::optional<std::string> GeneratePassword();
  static bool IsGeneratedPassword(std::string_view password);

  static engine::Event<> DisplayNameUpdated;
  static void ResetStatics();

private:
  // Creates the user under this e-mail; true when it was created and its credentials stored.
  engine::Routine IE_Create(std::string email, std::string password, bool randomSuffix, bool* created);

  const AuthenticationManager* _authentication;
  platform::IDbAuth* _pendingAuth;
};

}  // namespace vestrel
