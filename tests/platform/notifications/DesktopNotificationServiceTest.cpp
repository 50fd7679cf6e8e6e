/*
 * Tests how notifications are stored, delivered when due and handed to the desktop's own command.
 * The fixture supplies a clock that tests set by hand and a callback that records texts, so
 * nothing waits for real time; a restart is simply another Make() on the same folder. The last two
 * tests go round that callback and call the static functions with a changed PATH, which they put
 * back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <chrono>

#include "platform/notifications/DesktopNotificationService.h"
#include "platform/storage/AtomicFile.h"

namespace vestrel::platform {
namespace {

class DesktopNotificationServiceTest : public testing::Test {
protected:
  DesktopNotificationServiceTest() {
    folder = std::filesystem::temp_directory_path() /
             ("vestrel-notify-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder is removed but not made again, so tests that place files in it create it
    // themselves.
    std::filesystem::remove_all(folder);
  }
  ~DesktopNotificationServiceTest() override { std::filesystem::remove_all(folder); }

  // The lambdas hold the fixture's address: a service sees later changes of now, and must not
  // outlive the fixture.
  DesktopNotificationService Make() {
    return DesktopNotificationService(folder, [this] { return now; },
                                      [this](const LocalNotification& n) { shown.push_back(n.text); });
  }
  static LocalNotification Note(int id, std::int64_t at, std::string text) {
    return LocalNotification{id, "channel", "Title", std::move(text), at};
  }

  std::filesystem::path folder;
  std::int64_t now = 1000;
  std::vector<std::string> shown;
};

TEST_F(DesktopNotificationServiceTest, ScheduledNotificationsSurviveARestartAndFireOnce) {
  {
    // The scope ends this service before the next is made, so whatever the next one knows came
    // from the file.
    DesktopNotificationService service = Make();
    service.SendNotification(Note(1, 1600, "mine ready"));
    service.SendNotification(Note(6, 5000, "arena week"));
    EXPECT_TRUE(shown.empty());
  }
  now = 2000;  // the game was closed meanwhile
  DesktopNotificationService restarted = Make();
  ASSERT_EQ(restarted.entries().size(), 2u);
  // Its time, 1600, has passed at 2000, yet loading alone delivers nothing; that takes DeliverDue.
  EXPECT_EQ(restarted.CheckScheduledNotificationStatus(1), NotificationStatus::Scheduled);
  // At 2000 the entry for 1600 is due and the one for 5000 is not, hence 1.
  EXPECT_EQ(restarted.DeliverDue(), 1);
  EXPECT_EQ(shown, std::vector<std::string>{"mine ready"});
  // A third instance shows that the delivery itself was stored, so a restart does not show the
  // text again.
  DesktopNotificationService again = Make();
  EXPECT_EQ(again.CheckScheduledNotificationStatus(1), NotificationStatus::Delivered);
  EXPECT_EQ(again.DeliverDue(), 0);
  again.CancelAllNotifications();
  EXPECT_TRUE(Make().entries().empty());
}

TEST_F(DesktopNotificationServiceTest, ADamagedFileIsLoggedAndStartsEmpty) {
  std::filesystem::create_directories(folder);
  // Damage at three depths: no JSON at all, a number where the list belongs, and entries whose
  // fields have the wrong type.
  for (const char* text : {"not json", "{\"notifications\": 3}", "{\"notifications\": [{\"title\": 1}, {\"id\": \"x\"}]}"}) {
    ASSERT_TRUE(AtomicFile::WriteWhole(folder / DesktopNotificationService::FILE_NAME, text));
    EXPECT_TRUE(Make().entries().empty()) << text;
  }
  // A good entry beside a bad one is kept.
  ASSERT_TRUE(AtomicFile::WriteWhole(folder / DesktopNotificationService::FILE_NAME,
                                     R"({"notifications": [{"id": 3, "title": "T", "fireTime": 5}, {"id": 1.5}]})"));
  // The entry with id 1.5 is dropped and the one with id 3 stays.
  EXPECT_EQ(Make().entries().size(), 1u);
}

TEST_F(DesktopNotificationServiceTest, WithoutADesktopServiceNothingFails) {
  const char* oldPath = std::getenv("PATH");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = oldPath != nullptr ? oldPath : "";
  ::setenv("PATH", folder.c_str(), 1);
  EXPECT_TRUE(DesktopNotificationService::FindOnPath(DesktopNotificationService::NOTIFY_BINARY).empty());
  EXPECT_FALSE(DesktopNotificationService::ShowWithDesktopService(Note(1, 0, "text; rm -rf /")));
  ::setenv("PATH", saved.c_str(), 1);
}

TEST_F(DesktopNotificationServiceTest, TheDesktopServiceGetsTitleAndTextAsArguments) {
  // A stand-in binary on PATH records its arguments, so shell characters arrive as they are.
  std::filesystem::create_directories(folder);
  const auto binary = folder / DesktopNotificationService::NOTIFY_BINARY;
  const auto out = folder / "args.txt";
  {
    // The scope closes the script before it is run: its text must have left the buffer, and the
    // system can refuse to execute a file still open for writing.
    std::ofstream script(binary);
    // One line per argument, so an argument split or expanded by a shell would change the output.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << "'\n";
  }
  std::filesystem::permissions(binary, std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath != nullptr ? oldPath : "";
  ::setenv("PATH", (folder.string() + ":" + saved).c_str(), 1);
  EXPECT_TRUE(DesktopNotificationService::ShowWithDesktopService(Note(1, 0, "a $(b); c")));
  ::setenv("PATH", saved.c_str(), 1);
  for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The shell creates the file when it opens the redirection, before the loop has printed
  // anything, so its presence does not yet mean that it is complete.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(out);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The "--" ends the options, so a title that begins with a dash is not taken for one.
  EXPECT_EQ(all, "--app-name=Vestrel\n--\nTitle\na $(b); c\n");
}

}  // namespace
}  // namespace vestrel::platform
