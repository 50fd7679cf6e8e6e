#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vestrel::server {

// Raised by a store that cannot do its work (disk full, database gone). The request that met it
// answers 500; nothing it asked for is acknowledged.
class StoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

enum class TokenKind : std::uint8_t {
  Session = 1,        // a guest's long-lived sign-in token (subject: player id)
  Access = 2,         // the bearer token of one platform sign-in (subject: player id)
  AccountAccess = 3,  // a player account's access token from the sign-in page (subject: account id)
  DatabaseId = 4,     // the bearer token of a hosted-database user (subject: uid)
};

struct AccountRecord {
  std::string accountId;
  std::string username;
  std::string passwordHash;  // argon2id text
};

struct DbUserRecord {
  std::string uid;
  std::string email;
  std::string passwordHash;  // argon2id text
  std::string displayName;
  std::string playerId;  // the platform player the user was created for
};

enum class LinkResult : std::uint8_t { Linked, AlreadyThisPlayer, AccountTaken, PlayerTaken, NoSuchPlayer };

// The server's durable state. Every implementation keeps these rules, which the routes rely on:
// - Thread-safe: any thread may call any operation at any time.
// - A call that changes something returns only once the change is durable (committed and on
//   disk); a crash after the return never loses it. A call that throws changed nothing.
// - Each call is atomic on its own; no call sees half of another.
// - Times are seconds since the epoch on the server's clock; an expired token is never found.
// - Tokens are kept only by their hash (the caller hashes; the store never sees a token).
// - Ids, names and keys are compared byte for byte.
class IStore {
public:
  virtual ~IStore() = default;

  // Players. A new player has no linked account.
  virtual void CreatePlayer(const std::string& playerId, std::int64_t now) = 0;
  // A new player and its first tokens in one durable step (a new guest's sign-in).
  struct NewToken {
    std::string hash;
    TokenKind kind;
    std::int64_t expiresAt;
  };
  virtual void CreatePlayerWithTokens(const std::string& playerId, std::int64_t now, const std::vector<NewToken>& tokens) = 0;
  virtual bool PlayerExists(const std::string& playerId) = 0;
  // The account linked to the player; empty when none (also for an unknown player).
  virtual std::string LinkedAccount(const std::string& playerId) = 0;
  // The player an account is linked to; none when it is linked to nobody.
  virtual std::optional<std::string> PlayerOfAccount(const std::string& accountId) = 0;
  // Links the account to the player unless either is linked to another already.
  virtual LinkResult Link(const std::string& playerId, const std::string& accountId) = 0;

  // Tokens: stored by hash, with a kind, a subject and an expiry (0: never).
  virtual void PutToken(const std::string& hash, TokenKind kind, const std::string& subject, std::int64_t expiresAt) = 0;
  virtual std::optional<std::string> FindToken(const std::string& hash, TokenKind kind, std::int64_t now) = 0;
  virtual void DeleteToken(const std::string& hash) = 0;

  // Player accounts of the sign-in page. Create gives false when the name is taken.
  virtual bool CreateAccount(const AccountRecord& account) = 0;
  virtual std::optional<AccountRecord> FindAccountByName(const std::string& username) = 0;

  // A finished sign-in page waiting for the game's poll, by the hash of the page's state nonce.
  // Take removes and returns it in one step, so a state gives out its token once.
  virtual void PutPendingSignIn(const std::string& stateHash, const std::string& accountId, std::int64_t expiresAt) = 0;
  virtual std::optional<std::string> TakePendingSignIn(const std::string& stateHash, std::int64_t now) = 0;

  // The cloud key-value store of each player; values are stored as given.
  virtual void PutCloudValue(const std::string& playerId, const std::string& key, const std::string& value,
                             std::int64_t now) = 0;
  virtual std::optional<std::string> GetCloudValue(const std::string& playerId, const std::string& key) = 0;
  // True when the key existed.
  virtual bool DeleteCloudValue(const std::string& playerId, const std::string& key) = 0;
  virtual std::vector<std::string> CloudKeys(const std::string& playerId) = 0;

  // Hosted-database users. Create gives false when the e-mail is taken.
  virtual bool CreateDbUser(const DbUserRecord& user) = 0;
  virtual std::optional<DbUserRecord> FindDbUserByEmail(const std::string& email) = 0;
  virtual std::optional<DbUserRecord> FindDbUser(const std::string& uid) = 0;
  // The player's users, oldest first.
  virtual std::vector<DbUserRecord> DbUsersOfPlayer(const std::string& playerId) = 0;
  virtual bool SetDbUserDisplayName(const std::string& uid, const std::string& displayName) = 0;
  // Removes the user and its tokens; true when it existed.
  virtual bool DeleteDbUser(const std::string& uid) = 0;

  // Removes the player in one step: its tokens, cloud values, database users with their tokens,
  // and the player itself with its link (the linked account is free again). True when the
  // player existed; a second call changes nothing.
  virtual bool DeletePlayer(const std::string& playerId) = 0;

  // The realtime database's tree as leaf rows: path ("a/b/c") and the leaf's JSON text.
  virtual std::vector<std::pair<std::string, std::string>> DbLeaves() = 0;
  // Removes the rows at these paths and puts these, all in one transaction.
  virtual void ApplyDbLeaves(const std::vector<std::string>& removed,
                             const std::vector<std::pair<std::string, std::string>>& put) = 0;
};

}  // namespace vestrel::server
