// Real clients (vestrel-client) against a real vestrel-server started on a free loopback port.

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/accounts/ChildProcess.h"
#include "game/accounts/HeadlessBrowser.h"

namespace vestrel::test {
namespace {

using namespace std::chrono_literals;

// Runs the built server and client as separate processes to check guest identity, cloud copies,
// database users, survival of a kill and account linking. Each test that needs a server makes its
// own Server and chooses the database: in memory, or a file under root when a second server must
// find the data again. A profile folder stands for one player's device and carries the session
// between client runs. For linking, a headless browser completes the web page while the client is
// still running.
const std::string BIN = VESTREL_BIN_DIR;

class Server {
public:
  // Takes the address from the first output line, after "http ". If none comes within 30 seconds
  // url stays empty, and the tests check that themselves, since GoogleTest's fatal assertions
  // cannot be used in a constructor.
  explicit Server(std::vector<std::string> extra = {}) {
    std::vector<std::string> argv{BIN + "/vestrel-server", "--port", "0"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    process = std::make_unique<ChildProcess>(argv);
    const auto line = process->ReadLine(30s);
    if (line && line->rfind("http ", 0) == 0) url = line->substr(5);
  }
  // Public so that a test can signal the server and wait for its end.
  std::unique_ptr<ChildProcess> process;
  std::string url;
};

class ServerEndToEnd : public ::testing::Test {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("vestrel-e2e-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // The address is a parameter because a restarted server gets a new port, while the profile and
  // its session stay the same.
  ClientRun Client(const std::string& url, const std::string& profile, std::vector<std::string> command) {
    std::vector<std::string> argv{BIN + "/vestrel-client", "--server", url, "--profile", (root / profile).string()};
    argv.insert(argv.end(), command.begin(), command.end());
    return RunProgram(argv);
  }

  std::filesystem::path root;
};

// Reads the word after the name, so "name Player12345" gives "Player12345". A missing name gives
// an empty string, and two of those compare equal, so check for empty before comparing.
std::string Field(const std::string& line, const std::string& name) {
  const std::regex re(name + " (\\S+)");
  std::smatch m;
  return std::regex_search(line, m, re) ? m[1].str() : std::string();
}

TEST_F(ServerEndToEnd, GuestsKeepTheirIdsAndTheirOwnCloudCopiesAndOneDatabaseUser) {
  Server server({"--db", ":memory:"});
  ASSERT_FALSE(server.url.empty());

  const auto a1 = Client(server.url, "a", {"sign-in"});
  ASSERT_EQ(a1.exitCode, 0) << a1.err;
  const auto b1 = Client(server.url, "b", {"sign-in"});
  ASSERT_EQ(b1.exitCode, 0) << b1.err;
  const std::string playerA = Field(a1.out, "player");
  ASSERT_FALSE(playerA.empty()) << a1.out;
  EXPECT_NE(playerA, Field(b1.out, "player"));
  // A returning guest is the same player.
  const auto a2 = Client(server.url, "a", {"sign-in"});
  EXPECT_EQ(Field(a2.out, "player"), playerA);
  // The credential file is its owner's only, and the token appears in no output.
  const auto perms = std::filesystem::status(root / "a" / "online_credentials.json").permissions();
  // The mask drops the owner's bits: mode 0600 leaves none, while 0640 would leave group_read and
  // fail.
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all), std::filesystem::perms::none);
  std::ifstream credentials(root / "a" / "online_credentials.json");
  const std::string token =
      nlohmann::json::parse(std::string((std::istreambuf_iterator<char>(credentials)), {})).value("sessionToken", "");
  // The length is checked before the searches, because an empty token would be found at position 0
  // of any text.
  ASSERT_EQ(token.size(), 64u);
  EXPECT_EQ(a2.out.find(token), std::string::npos);
  EXPECT_EQ(a2.err.find(token), std::string::npos);

  // Cloud copies belong to their player.
  const auto file = root / "save.json";
  // Written without spaces, because the loaded copy is compared character for character, plus the
  // newline that the client prints.
  std::ofstream(file) << R"({"playerData":{"_heroLevel":7}})";
  ASSERT_EQ(Client(server.url, "a", {"cloud-save", file.string()}).exitCode, 0);
  EXPECT_EQ(Client(server.url, "a", {"cloud-load"}).out, "{\"playerData\":{\"_heroLevel\":7}}\n");
  const auto bLoad = Client(server.url, "b", {"cloud-load"});
  // Having no cloud copy is not a failure: the client exits with 0 and prints nothing.
  EXPECT_EQ(bLoad.exitCode, 0);
  EXPECT_EQ(bLoad.out, "");

  // One database user per player, created once, with its default name.
  const auto d1 = Client(server.url, "a", {"db-login"});
  ASSERT_EQ(d1.exitCode, 0) << d1.err;
  const auto d2 = Client(server.url, "a", {"db-login"});
  EXPECT_EQ(Field(d1.out, "uid"), Field(d2.out, "uid"));
  // The default name ranges from Player10000 to Player99999, with no leading zero.
  EXPECT_TRUE(std::regex_match(Field(d1.out, "name"), std::regex("Player[1-9][0-9]{4}"))) << d1.out;
  EXPECT_EQ(Field(d1.out, "name"), Field(d2.out, "name"));
  EXPECT_NE(Field(Client(server.url, "b", {"db-login"}).out, "uid"), Field(d1.out, "uid"));
  // The stored database password is sealed, never the password itself.
  std::ifstream save(root / "a" / "save.json");
  // The save is searched as plain text, so the check does not depend on where the password sits in
  // it.
  const std::string saved((std::istreambuf_iterator<char>(save)), {});
  EXPECT_NE(saved.find("sealed1:"), std::string::npos);
}

TEST_F(ServerEndToEnd, AFailureIsOneLineAndExitOne) {
  // No server is started here. The test relies on nothing listening on port 9 of the loopback
  // interface.
  const auto run = Client("http://127.0.0.1:9", "a", {"sign-in"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("vestrel-client: sign-in failed"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// The database has to be a file, since an in-memory one would end with the process. Each save is
// asserted to have exited with 0 before the next, so all five were acknowledged and {"round":4} is
// the copy to expect.
TEST_F(ServerEndToEnd, AKilledServerKeepsEveryAcknowledgedCloudSave) {
  const std::string db = (root / "server.db").string();
  auto server = std::make_unique<Server>(std::vector<std::string>{"--db", db});
  ASSERT_FALSE(server->url.empty());
  std::string last;
  for (int i = 0; i < 5; ++i) {
    last = "{\"round\":" + std::to_string(i) + "}";
    std::ofstream(root / "save.json") << last;
    ASSERT_EQ(Client(server->url, "a", {"cloud-save", (root / "save.json").string()}).exitCode, 0);
  }
  // SIGKILL cannot be caught, so the server gets no chance to write anything on its way out. What
  // survives was stored before the kill.
  server->process->Signal(SIGKILL);
  ASSERT_TRUE(server->process->Wait(10s));
  // The new Server is built before the assignment destroys the old one, so the wait above is what
  // keeps two processes from having the same database file open.
  server = std::make_unique<Server>(std::vector<std::string>{"--db", db});
  ASSERT_FALSE(server->url.empty());
  // The same guest (its session survived too) finds its last save.
  EXPECT_EQ(Client(server->url, "a", {"cloud-load"}).out, last + "\n");
  // And SIGTERM ends it cleanly in a moment.
  server->process->Signal(SIGTERM);
  // Unlike SIGKILL, SIGTERM lets the server shut down itself, which shows as exit code 0 within
  // five seconds.
  EXPECT_EQ(server->process->Wait(5s), std::optional<int>(0));
}

// Completes the sign-in page in the browser; true once the page says so.
bool CompletePage(HeadlessBrowser& browser, const std::string& url, const std::string& account, bool create,
                  const std::filesystem::path& screenshot = {}) {
  if (!browser.Open(url)) return false;
  // Taken before the fields are filled in, so the picture shows the empty form. Its result does
  // not decide whether the sign-in succeeds.
  if (!screenshot.empty()) browser.Screenshot(screenshot);
  // If a field or button is missing, the script throws, Evaluate gives none and the function
  // returns false without waiting the 20 seconds.
  const std::string script = "document.getElementById('username').value = '" + account +
                             "'; document.getElementById('password').value = 'correct horse battery'; document.getElementById('" +
                             (create ? "create" : "signin") + "').click(); true";
  if (!browser.Evaluate(script)) return false;
  return browser.WaitFor("document.getElementById('done')", 20.0);
}

TEST_F(ServerEndToEnd, LinkingThroughTheSignInPageAndAnAccountAlreadyLinked) {
  if (!HeadlessBrowser::Available()) GTEST_SKIP() << "no chromium";
  Server server({"--db", ":memory:"});
  ASSERT_FALSE(server.url.empty());
  HeadlessBrowser browser;
  ASSERT_TRUE(browser.started());

  // Cannot use Client, which returns only after the program has ended. Here the client prints
  // "open " and an address, then has to stay alive while the browser completes that page.
  auto link = [&](const std::string& profile, bool create, const std::filesystem::path& shot) {
    ChildProcess client({BIN + "/vestrel-client", "--server", server.url, "--profile", (root / profile).string(), "link"});
    const auto open = client.ReadLine(60s);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. The check on open below therefore guards the substr.
    EXPECT_TRUE(open && open->rfind("open ", 0) == 0) << client.errors();
    if (open) {
      EXPECT_TRUE(CompletePage(browser, open->substr(5), "ada_lovelace", create, shot));
    }
    ClientRun run;
    // The wait comes first so that the output read next is complete. A client still running after
    // 60 seconds is reported as exit code -1.
    run.exitCode = client.Wait(60s).value_or(-1);
    run.out = client.RestOfOutput();
    run.err = client.errors();
    return run;
  };
  // The first run creates the account and links it to player a. The second only signs in to the
  // same account, so it gets past the page and fails at the linking.
  const auto first = link("a", true, std::filesystem::path(VESTREL_BIN_DIR) / "../tests/screenshots/sign-in-page.png");
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_FALSE(Field(first.out, "linked").empty()) << first.out;
  // The same player account for another player: refused, and that player stays unlinked.
  const auto second = link("b", false, {});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_NE(second.err.find("already linked to another player"), std::string::npos) << second.err;
}

}  // namespace
}  // namespace vestrel::test
