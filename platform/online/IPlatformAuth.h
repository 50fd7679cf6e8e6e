#pragma once

#include <memory>
#include <string>

#include "platform/online/OnlineCall.h"

namespace vestrel::platform {

// The game-services platform's core and authentication: initialisation, guest sign-in with a
// stored session token (a returning guest keeps its id), sign-in and linking with a player
// account's access token, sign-out. Calls complete on the main thread; a refusal is an Auth
// error with the server's code ("ALREADY_LINKED" for an account linked to another player).
class IPlatformAuth {
public:
  enum class ServicesState { Uninitialized, Initializing, Initialized };

  virtual ~IPlatformAuth() = default;

  virtual ServicesState state() const = 0;
  virtual std::shared_ptr<OnlineCompletion> Initialize() = 0;

  virtual bool isSignedIn() const = 0;
  // Empty until the first sign-in of this run; kept after a sign-out.
  virtual std::string playerId() const = 0;
  virtual bool sessionTokenExists() const = 0;
  // The linked player account; empty when none or not signed in.
  virtual std::string linkedAccountId() const = 0;
  // This sign-in's bearer token for the other services; empty while signed out.
  virtual std::string bearer() const = 0;

  virtual std::shared_ptr<OnlineCompletion> SignInAnonymously() = 0;
  virtual std::shared_ptr<OnlineCompletion> SignInWithPlayerAccount(std::string accessToken) = 0;
  virtual std::shared_ptr<OnlineCompletion> LinkWithPlayerAccount(std::string accessToken) = 0;
  // Deletes the signed-in player on the server with everything it owns there (database users,
  // arena records, cloud values); once that succeeded the player is signed out here and its
  // session token forgotten. A failure changes nothing on this side.
  virtual std::shared_ptr<OnlineCompletion> DeleteAccount() = 0;
  // keepCredentials: the session token stays, so the same guest signs in again later.
  virtual void SignOut(bool keepCredentials) = 0;
};

}  // namespace vestrel::platform
