// Redeemable codes and account deletion: real clients (vestrel-client) against a real
// vestrel-server on a free loopback port, with the operators' upload through the admin token.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/accounts/ChildProcess.h"
#include "platform/online/HttpTransport.h"

namespace vestrel::test {
namespace {

using namespace std::chrono_literals;

// Each test starts its own server process with an in-memory database and runs the client once per
// step, so state passes between steps only through the server and the profile folders under root.
// Codes reach the server through the admin upload, players then redeem them, and the checks read
// exit codes, printed text and the save file on disk. The order inside a test matters, because a
// redemption or a deletion changes what later commands answer.
const std::string BIN = VESTREL_BIN_DIR;
const std::string ADMIN_TOKEN = "codes-admin-token-for-tests-0123456789";

// Gives the run of non-blank characters after the name and one space: "uid" in "uid abc name X"
// yields "abc". The name becomes part of a regular expression, so it must be a plain word. A
// missing name yields an empty string, which is why uid and bucket are asserted non-empty before
// they go into a database path.
std::string Field(const std::string& text, const std::string& name) {
  const std::regex re(name + " (\\S+)");
  std::smatch m;
  return std::regex_search(text, m, re) ? m[1].str() : std::string();
}

class CodesAndDeletion : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test name keep tests apart when several run at once. The removal that
    // follows clears what an earlier run with the same id may have left.
    root = std::filesystem::temp_directory_path() /
           ("vestrel-codes-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // The temporary stream closes at the end of this statement, so the token is on disk before the
    // server starts and reads the file.
    std::ofstream(root / "admin-token") << ADMIN_TOKEN << "\n";
    // Port 0 lets the system pick a free port, so the address is known only once the server has
    // printed it.
    server = std::make_unique<ChildProcess>(std::vector<std::string>{BIN + "/vestrel-server", "--port", "0", "--db",
                                                                     ":memory:", "--admin-token-file",
                                                                     (root / "admin-token").string()});
    // The expected line is "http " followed by the address, and substr(5) drops those five
    // characters. A timeout or another line leaves url empty, and the fatal check then keeps the
    // test body from running.
    const auto line = server->ReadLine(30s);
    if (line && line->rfind("http ", 0) == 0) url = line->substr(5);
    ASSERT_FALSE(url.empty());
  }
  void TearDown() override {
    // The server goes before the folder, because its token file lies in there.
    server.reset();
    std::filesystem::remove_all(root);
  }

  // Every call is a new process, so a command sees earlier ones only through the server and its
  // profile folder. A profile name not used before in the test acts as a new player.
  ClientRun Client(const std::string& profile, std::vector<std::string> command) {
    std::vector<std::string> argv{BIN + "/vestrel-client", "--server", url, "--profile", (root / profile).string()};
    argv.insert(argv.end(), command.begin(), command.end());
    return RunProgram(argv);
  }
  // Overwrites codes.json on every call and passes the admin token file in place of a profile, so
  // no player is involved in an upload.
  ClientRun Upload(const std::string& codes) {
    std::ofstream(root / "codes.json") << codes;
    return RunProgram({BIN + "/vestrel-client", "--server", url, "--admin-token-file", (root / "admin-token").string(),
                       "upload-codes", (root / "codes.json").string()});
  }
  // The profile's save: the local store's file keeps the save's JSON text under its key.
  nlohmann::json SaveOf(const std::string& profile) {
    // With exceptions turned off, a missing or broken file parses to a discarded value, which is
    // not an object. The caller then gets JSON null and stops at its is_object check instead of
    // throwing.
    std::ifstream in(root / profile / "save.json");
    const auto file = nlohmann::json::parse(in, nullptr, false);
    if (!file.is_object() || !file.contains("VestrelSave") || !file["VestrelSave"].is_string()) return nullptr;
    // The save is JSON text inside a JSON string, hence the second parse.
    return nlohmann::json::parse(file["VestrelSave"].get<std::string>(), nullptr, false);
  }

  std::filesystem::path root;
  std::unique_ptr<ChildProcess> server;
  std::string url;
};

// One name is in lower case to exercise the upper-casing. It has no _isAvailable field and is
// still expected to be redeemable, so only an explicit false switches a code off.
const char* CODES = R"({"_redeemableCodes": [
  {"_codeName": "spring24", "_itemRewards": [{"_itemSO": "Gold", "_itemAmount": 500}, {"_itemSO": "Jade", "_itemAmount": 20}]},
  {"_codeName": "OLDCODE1", "_isAvailable": false, "_itemRewards": [{"_itemSO": "Gold", "_itemAmount": 1}]}
]})";

TEST_F(CodesAndDeletion, ACodeIsRedeemedOncePerPlayerWhicheverDeviceAsks) {
  const auto upload = Upload(CODES);
  ASSERT_EQ(upload.exitCode, 0) << upload.err;
  // The count includes the switched-off code: it is stored too, which is why redeeming it later
  // answers "not-available" and not "invalid".
  EXPECT_EQ(upload.out, "uploaded 2\n");
  EXPECT_EQ(upload.err.find(ADMIN_TOKEN), std::string::npos);

  // Typed in lower case, looked up and redeemed upper-cased, the rewards into the save.
  const auto first = Client("phone", {"redeem", "spring24"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.out.find("redeemed SPRING24"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("item Gold 500"), std::string::npos) << first.out;
  EXPECT_NE(first.out.find("item Jade 20"), std::string::npos) << first.out;
  const auto save = SaveOf("phone");
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["appAndDeviceData"]["_redeemedCodes"], nlohmann::json::array({"SPRING24"}));

  // The same save again, and the same player on another device whose save never saw the code.
  EXPECT_EQ(Client("phone", {"redeem", "SPRING24"}).out, "not-available\n");
  // Only the credentials are copied, so the tablet is the same player with no save of its own. The
  // refusal must therefore come from the server's record and not from the list in the local save.
  std::filesystem::create_directories(root / "tablet");
  std::filesystem::copy_file(root / "phone" / "online_credentials.json", root / "tablet" / "online_credentials.json");
  const auto tablet = Client("tablet", {"redeem", "Spring24"});
  // A refused code is a regular answer: the command prints it and still exits with 0.
  ASSERT_EQ(tablet.exitCode, 0) << tablet.err;
  EXPECT_EQ(tablet.out, "not-available\n");
  // Another player may redeem it; a switched-off code nobody; an unknown code is invalid.
  EXPECT_NE(Client("friend", {"redeem", "spring24"}).out.find("redeemed SPRING24"), std::string::npos);
  EXPECT_EQ(Client("friend", {"redeem", "OLDCODE1"}).out, "not-available\n");
  EXPECT_EQ(Client("friend", {"redeem", "NOSUCHCODE"}).out, "invalid\n");

  // A player reads a code's record only under a well-formed name, and writes none.
  EXPECT_EQ(Client("friend", {"db", "get", "redeemableCodes/SPRING24"}).exitCode, 0);
  // The same code in lower case is refused as a path although its upper-case record was readable
  // just before.
  EXPECT_NE(Client("friend", {"db", "get", "redeemableCodes/spring24"}).exitCode, 0);
  EXPECT_NE(Client("friend", {"db", "get", "redeemedCodes"}).exitCode, 0);
  EXPECT_NE(Client("friend", {"db", "set", "redeemableCodes/FREEGOLD", R"({"_isAvailable":true})"}).exitCode, 0);
}

// Each of the three uploads fails for a reason of its own. The last one carries the valid codes,
// so SPRING24 being unknown at the end shows that the wrong token stored nothing.
TEST_F(CodesAndDeletion, AnUploadWithAMalformedCodeOrAWrongTokenWritesNothing) {
  // The name has 13 characters, so its length is within the limits in the message and something
  // else about it must cause the refusal.
  const auto bad = Upload(R"({"_redeemableCodes": [{"_codeName": "../minVersion"}]})");
  EXPECT_NE(bad.exitCode, 0);
  EXPECT_NE(bad.err.find("not 4 to 20"), std::string::npos) << bad.err;
  // GIFT has exactly the minimum of 4 characters, so the name passes and the unknown item is left
  // as the reason to fail.
  const auto unknownItem = Upload(R"({"_redeemableCodes": [{"_codeName": "GIFT", "_itemRewards": [{"_itemSO": "Nothing", "_itemAmount": 1}]}]})");
  EXPECT_NE(unknownItem.exitCode, 0);
  std::ofstream(root / "wrong-token") << "not-the-admin-token-at-all\n";
  std::ofstream(root / "codes.json") << CODES;
  // Runs the program directly, because Upload always passes the valid token file.
  const auto wrong = RunProgram({BIN + "/vestrel-client", "--server", url, "--admin-token-file",
                                 (root / "wrong-token").string(), "upload-codes", (root / "codes.json").string()});
  EXPECT_NE(wrong.exitCode, 0);
  EXPECT_EQ(Client("friend", {"redeem", "SPRING24"}).out, "invalid\n");
}

// The leaving player first gets a database user, arena records, a cloud copy and a redemption, so
// that the loss of each can be seen. A second player looks at the server from outside and also
// shows that the deletion touches nobody else.
TEST_F(CodesAndDeletion, DeletionRemovesEverythingThePlayerOwnsThenResetsTheLocalSave) {
  ASSERT_EQ(Upload(CODES).exitCode, 0);
  // The arena's version gate lets this build in.
  platform::HttpCallSpec gate;
  gate.method = "PUT";
  gate.url = url + "/v1/db/minVersion";
  gate.bearer = ADMIN_TOKEN;
  gate.body = "1300";
  ASSERT_TRUE(platform::HttpTransport::Perform(gate).ok());
  // Two ids are in play: uid names the database user and keys the arena records, while the player
  // id is the one that delete-account prints.
  const auto signIn = Client("leaving", {"db-login"});
  ASSERT_EQ(signIn.exitCode, 0) << signIn.err;
  const std::string uid = Field(signIn.out, "uid");
  ASSERT_FALSE(uid.empty()) << signIn.out;
  const auto player = Client("leaving", {"sign-in"});
  const std::string playerId = Field(player.out, "player");
  ASSERT_EQ(Client("leaving", {"arena-sync"}).exitCode, 0);
  std::ofstream(root / "cloud.json") << R"({"marker": "cloud copy of the leaving player"})";
  ASSERT_EQ(Client("leaving", {"cloud-save", (root / "cloud.json").string()}).exitCode, 0);
  ASSERT_NE(Client("leaving", {"redeem", "SPRING24"}).out.find("redeemed"), std::string::npos);
  // The bucket comes from the other player's sync, and the leaving player's record is looked up
  // under it, so both have to land in the same bucket.
  const auto synced = Client("stays", {"arena-sync"});
  ASSERT_EQ(synced.exitCode, 0) << synced.err;
  const std::string bucket = Field(synced.out, "bucket");
  ASSERT_FALSE(bucket.empty()) << synced.out;
  // Both records must exist before the deletion, or finding null afterwards would prove nothing.
  ASSERT_NE(Client("stays", {"db", "get", bucket + "/" + uid}).out, "null\n");
  ASSERT_NE(Client("stays", {"db", "get", "arenaDefenceSetups/" + uid}).out, "null\n");

  const auto deleted = Client("leaving", {"delete-account"});
  ASSERT_EQ(deleted.exitCode, 0) << deleted.err;
  EXPECT_EQ(deleted.out, "deleted " + playerId + "\n");

  // On the server: the bucket record, the defence deck and the database user are gone, the other
  // player's record stays.
  EXPECT_EQ(Client("stays", {"db", "get", bucket + "/" + uid}).out, "null\n");
  EXPECT_EQ(Client("stays", {"db", "get", "arenaDefenceSetups/" + uid}).out, "null\n");
  // Reads the whole node and looks for the remaining player's uid, which a repeated db-login
  // returns unchanged.
  EXPECT_NE(Client("stays", {"db", "get", "arenaDefenceSetups"}).out.find(Field(Client("stays", {"db-login"}).out, "uid")),
            std::string::npos);
  // Locally: a brand-new save, no session; the next sign-in is a new player with no cloud copy,
  // who may redeem the code again.
  const auto save = SaveOf("leaving");
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["appAndDeviceData"]["_redeemedCodes"], nlohmann::json::array());
  EXPECT_EQ(save["arenaData"]["_playerDisplayName"], "");
  EXPECT_EQ(save["playerData"]["_tutorialPartsCompleted"], 0);
  // A guest with stored credentials would come back under the old id, so a different id shows that
  // the local session went as well.
  const auto again = Client("leaving", {"sign-in"});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(Field(again.out, "player"), playerId);
  EXPECT_EQ(Client("leaving", {"cloud-load"}).out, "");
  EXPECT_NE(Client("leaving", {"redeem", "SPRING24"}).out.find("redeemed"), std::string::npos);
}

}  // namespace
}  // namespace vestrel::test
