/*
 * Checks the SQLite store directly, with no server in between, along with the rules for secrets,
 * display names and database e-mails that the services depend on. Times are plain numbers passed
 * in by the tests, so expiry is checked without waiting. Most tests run a sequence of calls on one
 * store, where a later expectation depends on what earlier calls left behind.
 */
#include <gtest/gtest.h>

#include "platform/support/ScratchFolder.h"
#include "protocol/DisplayName.h"
#include "server/security/Secrets.h"
#include "server/services/DbAuthService.h"
#include "server/store/SqliteStore.h"

namespace vestrel::server {
namespace {

class Store : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(Secrets::Init()); }
  SqliteStore store{":memory:"};
};

TEST_F(Store, LinkingKeepsOneAccountPerPlayerAndOnePlayerPerAccount) {
  store.CreatePlayer("p1", 0);
  store.CreatePlayer("p2", 0);
  // The order matters. Once p1 has acc1, p2 cannot take that account and p1 cannot take acc2. That
  // last refusal must leave acc2 free, or p2 could not link it at the end.
  struct Case {
    const char* player;
    const char* account;
    LinkResult expected;
  } cases[] = {
      {"p1", "acc1", LinkResult::Linked},
      {"p1", "acc1", LinkResult::AlreadyThisPlayer},
      {"p2", "acc1", LinkResult::AccountTaken},
      {"p1", "acc2", LinkResult::PlayerTaken},
      {"nobody", "acc3", LinkResult::NoSuchPlayer},
      {"p2", "acc2", LinkResult::Linked},
  };
  for (const auto& c : cases) EXPECT_EQ(store.Link(c.player, c.account), c.expected) << c.player << " " << c.account;
  EXPECT_EQ(store.LinkedAccount("p1"), "acc1");
  EXPECT_EQ(store.PlayerOfAccount("acc2"), std::optional<std::string>("p2"));
}

// In memory and on a file (where the checks read on a connection of their own): every change to
// the tokens is seen by the next check.
TEST_F(Store, TokensAreFoundByHashKindAndExpiry) {
  // Declared before the store on the file, so the database is closed before the folder object is
  // destroyed.
  test::ScratchFolder folder;
  SqliteStore onFile((folder.path() / "server.db").string());
  for (SqliteStore* tokens : {&store, &onFile}) {
    const std::string token = Secrets::NewToken();
    const std::string hash = Secrets::HashToken(token);
    EXPECT_NE(hash, token);
    // The expiry is exclusive: with 100, the token is found at 99 and no longer at 100.
    tokens->PutToken(hash, TokenKind::Access, "p1", 100);
    EXPECT_EQ(tokens->FindToken(hash, TokenKind::Access, 99), std::optional<std::string>("p1"));
    EXPECT_FALSE(tokens->FindToken(hash, TokenKind::Access, 100));  // expired
    EXPECT_FALSE(tokens->FindToken(hash, TokenKind::Session, 0));   // another kind
    tokens->DeleteToken(hash);
    EXPECT_FALSE(tokens->FindToken(hash, TokenKind::Access, 0));
    const std::string session = Secrets::HashToken(Secrets::NewToken());
    // An expiry of 0 means none: this session is still found at time 50.
    tokens->CreatePlayerWithTokens("p2", 0, {{session, TokenKind::Session, 0}});
    EXPECT_EQ(tokens->FindToken(session, TokenKind::Session, 50), std::optional<std::string>("p2"));
    EXPECT_TRUE(tokens->DeletePlayer("p2"));
    // Deleting a player takes its tokens along, so its sessions end with it.
    EXPECT_FALSE(tokens->FindToken(session, TokenKind::Session, 50));
  }
}

TEST_F(Store, APendingSignInGivesItsAccountOnceAndNotAfterItExpires) {
  store.PutPendingSignIn("s1", "acc", 50);
  EXPECT_EQ(store.TakePendingSignIn("s1", 10), std::optional<std::string>("acc"));
  EXPECT_FALSE(store.TakePendingSignIn("s1", 10));
  store.PutPendingSignIn("s2", "acc", 50);
  // Expired at exactly 50, by the same exclusive rule as tokens.
  EXPECT_FALSE(store.TakePendingSignIn("s2", 50));
}

TEST_F(Store, CloudValuesAndDatabaseUsersStayWithTheirOwners) {
  store.PutCloudValue("p1", "k", "{\"a\":1}", 0);
  store.PutCloudValue("p1", "k", "{\"a\":2}", 1);
  EXPECT_EQ(store.GetCloudValue("p1", "k"), std::optional<std::string>("{\"a\":2}"));
  EXPECT_FALSE(store.GetCloudValue("p2", "k"));
  EXPECT_TRUE(store.DeleteCloudValue("p1", "k"));
  // The result tells whether there was a value to delete, so the second call gives false.
  EXPECT_FALSE(store.DeleteCloudValue("p1", "k"));

  EXPECT_TRUE(store.CreateDbUser({"u1", "p1@x", "h", "", "p1"}));
  EXPECT_FALSE(store.CreateDbUser({"u2", "p1@x", "h", "", "p1"}));  // e-mail taken
  // A player may own several database users; only the e-mail has to be unique. The refused u2
  // leaves no row, so the list below holds u1 and u3.
  EXPECT_TRUE(store.CreateDbUser({"u3", "p1_5@x", "h", "", "p1"}));
  const auto users = store.DbUsersOfPlayer("p1");
  ASSERT_EQ(users.size(), 2u);
  EXPECT_EQ(users[0].uid, "u1");
  EXPECT_TRUE(store.DeleteDbUser("u1"));
  EXPECT_FALSE(store.FindDbUser("u1"));
}

TEST(Secrets, PasswordsAreArgon2idHashesThatVerify) {
  ASSERT_TRUE(Secrets::Init());
  const std::string hash = Secrets::HashPassword("correct horse");
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
  EXPECT_TRUE(Secrets::VerifyPassword(hash, "correct horse"));
  EXPECT_FALSE(Secrets::VerifyPassword(hash, "correct horsE"));
  // An empty stored hash matches no password and is answered with false.
  EXPECT_FALSE(Secrets::VerifyPassword("", "x"));
}

TEST(DisplayNames, AreThreeToSixteenPrintableCharactersWithoutMarkup) {
  // Length is counted in characters, not bytes: the six Japanese characters take 18 bytes in UTF-8
  // and still pass the limit of 16. Bytes that are not complete UTF-8 are refused. The last
  // literal is split before "b" because the hex escape would otherwise take the b as another
  // digit.
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {
      {"Player12345", true}, {"Abc", true},          {"Ab", false},          {"Sixteen_chars_ok", true},
      {"Seventeen_chars__", false}, {"Zoë Ødegård", true}, {"日本語の名前", true},   {"<b>Boss</b>", false},
      {"tab\there", false},  {" lead", false},       {"trail ", false},      {"new\nline", false},
      {"\xff\xfe\xfd", false}, {"\xc3", false},      {"a\xe2\x80\xae" "b", false},
  };
  for (const auto& c : cases) EXPECT_EQ(protocol::IsValidDisplayName(c.name), c.valid) << c.name;
}

TEST(DatabaseEmails, OnlyThePlayersOwnAddressesMayBeCreated) {
  const std::string d = "@players.vestrel.invalid";
  // Allowed is the player's id, alone or followed by an underscore and a whole number that may be
  // negative. "p12" starts with "p1" but is another player's id, so matching the beginning alone
  // would not be enough.
  struct Case {
    std::string email;
    bool allowed;
  } cases[] = {
      {"p1" + d, true},         {"p1_123" + d, true},  {"p1_-2147483648" + d, true}, {"p2" + d, false},
      {"p1_" + d, false},       {"p1_12a" + d, false}, {"p1x" + d, false},           {"p1@other.example", false},
      {"p12" + d, false},
  };
  for (const auto& c : cases) EXPECT_EQ(DbAuthService::IsEmailOfPlayer(c.email, "p1"), c.allowed) << c.email;
}

}  // namespace
}  // namespace vestrel::server
