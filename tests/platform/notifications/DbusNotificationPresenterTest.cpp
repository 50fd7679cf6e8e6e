/*
 * Runs the presenter against a real dbus-daemon on a private socket, so a desktop session is
 * neither needed nor disturbed. SetUp starts the daemon and waits for its socket. StartService
 * then claims the notification service name over a second connection and answers Notify calls on
 * its own thread, noting each in a list that Received copies under the mutex. StopService has to
 * join that thread before the connection is closed, and TearDown does both before it ends the
 * daemon.
 */
#include <gtest/gtest.h>

#include <dbus/dbus.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/notifications/DbusNotificationPresenter.h"
#include "platform/notifications/DesktopNotificationService.h"

extern char** environ;

namespace vestrel::platform {
namespace {

// A private bus of the test's own (a unix socket in a scratch folder) and, when asked, a stand-in
// notification service on it that writes down what it is sent.
class DbusNotificationPresenterTest : public testing::Test {
protected:
  void SetUp() override {
    const std::filesystem::path daemon = DesktopNotificationService::FindOnPath("dbus-daemon");
    if (daemon.empty()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup-deps)";
    // The process id keeps test programs that run at once apart. Tests within one process share
    // the name, so what an earlier one left is removed first.
    folder = std::filesystem::temp_directory_path() / ("vestrel-bus-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    address = "unix:path=" + (folder / "bus").string();
    // posix_spawn wants writable char pointers, so each argument lives in a string of its own that
    // outlasts the call; the null pointer ends the list.
    std::string program = daemon.string();
    std::string session = "--session";
    std::string noFork = "--nofork";
    std::string where = "--address=" + address;
    char* argv[] = {program.data(), session.data(), noFork.data(), where.data(), nullptr};
    ASSERT_EQ(::posix_spawn(&daemonPid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    // The spawn returns before the daemon listens. The socket file is the sign that it does,
    // awaited for at most 200 x 10 ms = 2 s.
    for (int i = 0; i < 200 && !std::filesystem::exists(folder / "bus"); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(std::filesystem::exists(folder / "bus"));
  }
  void TearDown() override {
    StopService();
    // 0 means that no daemon was started or that the test has already reaped it; kill with pid 0
    // would signal the test's own process group.
    if (daemonPid > 0) {
      ::kill(daemonPid, SIGTERM);
      int status = 0;
      ::waitpid(daemonPid, &status, 0);
    }
    if (!folder.empty()) std::filesystem::remove_all(folder);
  }

  void StartService() {
    DBusError error;
    dbus_error_init(&error);
    service = dbus_connection_open_private(address.c_str(), &error);
    ASSERT_NE(service, nullptr) << error.message;
    ASSERT_TRUE(dbus_bus_register(service, &error)) << error.message;
    // Without DO_NOT_QUEUE a taken name would leave this connection waiting in line. The name is
    // owned before the thread starts, so a presenter can find the service as soon as StartService
    // returns.
    ASSERT_EQ(dbus_bus_request_name(service, DbusNotificationPresenter::SERVICE, DBUS_NAME_FLAG_DO_NOT_QUEUE, &error),
              DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER);
    serviceThread = std::thread([this] {
      while (!stop) {
        // Waits at most 20 ms for traffic, so the loop notices stop soon and the join in
        // StopService does not hang on a quiet bus.
        dbus_connection_read_write(service, 20);
        while (DBusMessage* message = dbus_connection_pop_message(service)) {
          if (dbus_message_is_method_call(message, DbusNotificationPresenter::INTERFACE, "Notify")) {
            const char* app = nullptr;
            dbus_uint32_t replaces = 0;
            const char* icon = nullptr;
            const char* summary = nullptr;
            const char* body = nullptr;
            // The strings point into the message, so they are copied into the list before the
            // message is released.
            dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces,
                                  DBUS_TYPE_STRING, &icon, DBUS_TYPE_STRING, &summary, DBUS_TYPE_STRING, &body,
                                  DBUS_TYPE_INVALID);
            {
              // Noted before the reply goes out: a caller that waits for the reply finds its entry
              // in Received.
              std::lock_guard lock(mutex);
              received.push_back(std::string(app ? app : "") + "|" + (summary ? summary : "") + "|" +
                                 (body ? body : ""));
            }
            DBusMessage* reply = dbus_message_new_method_return(message);
            const dbus_uint32_t id = 7;
            dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
            dbus_connection_send(service, reply, nullptr);
            // Sending only queues the reply; the flush writes it out at once.
            dbus_connection_flush(service);
            dbus_message_unref(reply);
          }
          dbus_message_unref(message);
        }
      }
    });
  }
  // May be called twice, by a test and again by TearDown: the joinable and null checks make the
  // second call do nothing. stop stays true afterwards, so a test can start the service once.
  void StopService() {
    stop = true;
    if (serviceThread.joinable()) serviceThread.join();
    if (service != nullptr) {
      dbus_connection_close(service);
      dbus_connection_unref(service);
      service = nullptr;
    }
  }
  std::vector<std::string> Received() {
    std::lock_guard lock(mutex);
    return received;
  }

  std::filesystem::path folder;
  std::string address;
  pid_t daemonPid = 0;
  DBusConnection* service = nullptr;
  std::thread serviceThread;
  std::atomic<bool> stop = false;
  // Guards the list below, which the service thread fills while the test reads it.
  std::mutex mutex;
  std::vector<std::string> received;
};

TEST_F(DbusNotificationPresenterTest, TheServiceOnTheBusGetsTitleAndTextAsTheyAre) {
  // One presenter is used throughout, so its answers must follow the service as it comes and goes.
  DbusNotificationPresenter presenter(address);
  const LocalNotification note{3, "mine", "The mine is done", "a $(b); \"c\" 'd'", 0};
  // No service on the bus yet: refused, nothing sent.
  EXPECT_FALSE(presenter.ServiceAvailable());
  EXPECT_FALSE(presenter.Show(note));

  StartService();
  EXPECT_TRUE(presenter.ServiceAvailable());
  EXPECT_TRUE(presenter.Show(note));
  EXPECT_EQ(Received(), std::vector<std::string>{"Vestrel|The mine is done|a $(b); \"c\" 'd'"});

  // Text that is not UTF-8 is refused before it reaches the bus.
  EXPECT_FALSE(presenter.Show(LocalNotification{4, "mine", "Title", std::string("bad \xff\xfe text"), 0}));
  EXPECT_EQ(Received().size(), 1u);

  // The service went away: refused again.
  StopService();
  EXPECT_FALSE(presenter.Show(note));
}

TEST_F(DbusNotificationPresenterTest, ABusThatIsNotThereIsRefusedQuietly) {
  DbusNotificationPresenter presenter("unix:path=" + (folder / "no-such-bus").string());
  EXPECT_FALSE(presenter.ServiceAvailable());
  EXPECT_FALSE(presenter.Show(LocalNotification{1, "mine", "Title", "Text", 0}));
  // The daemon ended under a connected presenter: refused, no crash.
  DbusNotificationPresenter connected(address);
  // The bus is up but has no service on it. Asking now puts the presenter in touch with the daemon
  // before it is ended.
  EXPECT_FALSE(connected.ServiceAvailable());
  ::kill(daemonPid, SIGTERM);
  int status = 0;
  ::waitpid(daemonPid, &status, 0);
  // The process is reaped and its id may be given to another one, so TearDown must not signal it.
  daemonPid = 0;
  EXPECT_FALSE(connected.Show(LocalNotification{1, "mine", "Title", "Text", 0}));
}

}  // namespace
}  // namespace vestrel::platform
