/*
 * Keeps notifications in a map by id, mirrors that map to a JSON file and hands the due ones to a
 * presenter. The constructor loads the file, changes to the map write it back whole, and
 * DeliverDue compares fire times with the clock. No timer runs here: apart from the check inside
 * SendNotification, something has to call DeliverDue regularly. The default presenter tries the
 * session bus first and then starts a separate program, which a detached thread waits for.
 */
#include "platform/notifications/DesktopNotificationService.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include <spdlog/spdlog.h>
#include "platform/notifications/DbusNotificationPresenter.h"
#include "platform/storage/AtomicFile.h"

// Handed to the spawned program, which thus inherits the game's environment, the session bus
// address included.
extern char** environ;

namespace vestrel::platform {

namespace {
std::int64_t SystemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

DesktopNotificationService::DesktopNotificationService(std::filesystem::path folder, Clock clock, Presenter presenter)
    : _folder(std::move(folder)), _clock(std::move(clock)), _presenter(std::move(presenter)) {
  // Calling an empty std::function throws, so both get a default before anything can use them.
  if (!_clock) _clock = SystemNow;
  if (!_presenter) {
    // Shared, so the presenter stays valid when the service object moves.
    auto bus = std::make_shared<DbusNotificationPresenter>();
    // Captures only the shared pointer, not this. std::function also needs a copyable callable,
    // which a presenter held by value would not allow.
    _presenter = [bus](const LocalNotification& n) {
      if (bus->Show(n)) return;
      ShowWithDesktopService(n);
    };
  }
  Load();
}

std::filesystem::path DesktopNotificationService::filePath() const {
  return _folder.empty() ? std::filesystem::path{} : _folder / FILE_NAME;
}

std::int64_t DesktopNotificationService::DeviceNow() const { return _clock(); }

// A known id is overwritten in place and keeps its position. Channels are not written to the file,
// so they have to be registered again after each start.
void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel) {
  for (NotificationChannel& known : _channels) {
    if (known.id == channel.id) {
      known = channel;
      return;
    }
  }
  _channels.push_back(channel);
}

// Replacing the entry also resets its delivered mark, so an id that was already shown fires again.
// A fireTime at or before now is shown within this call.
void DesktopNotificationService::SendNotification(const LocalNotification& notification) {
  _entries[notification.id] = Entry{notification, false};
  Store();
  DeliverDue();
}

// Unknown and already delivered ids are left alone. Nothing is shown here: a new time that has
// already passed waits for the next DeliverDue.
void DesktopNotificationService::UpdateScheduledNotification(const LocalNotification& notification) {
  auto it = _entries.find(notification.id);
  if (it == _entries.end() || it->second.delivered) return;
  it->second.notification = notification;
  Store();
}

NotificationStatus DesktopNotificationService::CheckScheduledNotificationStatus(int id) const {
  auto it = _entries.find(id);
  if (it == _entries.end()) return NotificationStatus::Unknown;
  return it->second.delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

// Forgets the entry, after which its status is Unknown; a popup already on the screen is not
// withdrawn.
void DesktopNotificationService::CancelNotification(int id) {
  if (_entries.erase(id) > 0) Store();
}

void DesktopNotificationService::CancelAllNotifications() {
  _entries.clear();
  Store();
}

// The clock is read once, so one pass judges all entries by the same moment; they are shown in
// order of id, not of fireTime. The presenter must not cancel entries, as erasing the current one
// would break the loop.
int DesktopNotificationService::DeliverDue() {
  const std::int64_t now = _clock();
  int delivered = 0;
  for (auto& [id, entry] : _entries) {
    // The due moment itself counts: at now = 100 a fireTime of 100 is delivered and one of 101
    // waits.
    if (entry.delivered || entry.notification.fireTime > now) continue;
    // Marked whatever the presenter achieves, so a notification that could not be shown is not
    // tried again.
    entry.delivered = true;
    ++delivered;
    spdlog::info("Notification {} is due: {}", id, entry.notification.title);
    _presenter(entry.notification);
  }
  if (delivered > 0) Store();
  return delivered;
}

void DesktopNotificationService::Load() {
  const std::filesystem::path path = filePath();
  if (path.empty()) return;
  const std::optional<std::string> text = AtomicFile::ReadWhole(path);
  if (!text) return;
  // With exceptions off, broken JSON gives a discarded value, which fails the is_object test
  // below.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object() || !json.contains("notifications") || !json["notifications"].is_array()) {
    spdlog::error("Notifications file '{}' is not readable; starting without scheduled notifications",
                       path.string());
    return;
  }
  for (const nlohmann::json& item : json["notifications"]) {
    if (!item.is_object() || !item.value("id", nlohmann::json()).is_number_integer()) {
      spdlog::error("Notifications file '{}': an entry without an id is skipped", path.string());
      continue;
    }
    Entry entry;
    // A missing key takes its default, but a key of the wrong type throws and costs only this
    // entry. Without a fireTime the entry gets 0 and is due at the first DeliverDue.
    try {
      entry.notification.id = item.at("id").get<int>();
      entry.notification.channelId = item.value("channelId", std::string{});
      entry.notification.title = item.value("title", std::string{});
      entry.notification.text = item.value("text", std::string{});
      entry.notification.fireTime = item.value("fireTime", std::int64_t{0});
      entry.delivered = item.value("delivered", false);
    } catch (const nlohmann::json::exception& error) {
      spdlog::error("Notifications file '{}': an entry is skipped ({})", path.string(), error.what());
      continue;
    }
    _entries[entry.notification.id] = entry;
  }
}

void DesktopNotificationService::Store() const {
  const std::filesystem::path path = filePath();
  if (path.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [id, entry] : _entries) {
    list.push_back({{"id", id},
                    {"channelId", entry.notification.channelId},
                    {"title", entry.notification.title},
                    {"text", entry.notification.text},
                    {"fireTime", entry.notification.fireTime},
                    {"delivered", entry.delivered}});
  }
  std::error_code error;
  // The error is not looked at: if the folder is not there, the write below fails and is logged.
  std::filesystem::create_directories(_folder, error);
  if (!AtomicFile::WriteWhole(path, nlohmann::json{{"notifications", list}}.dump(2))) {
    spdlog::error("Scheduled notifications could not be written to '{}'", path.string());
  }
}

// Returns the first match in PATH order. For "/opt/bin::/usr/bin" it tries /opt/bin, skips the
// blank part, which a shell would take as the current folder, and then tries /usr/bin.
std::filesystem::path DesktopNotificationService::FindOnPath(const std::string& binary) {
  const char* pathVariable = std::getenv("PATH");
  if (pathVariable == nullptr) return {};
  std::string_view rest = pathVariable;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (folder.empty()) continue;
    std::filesystem::path candidate = std::filesystem::path(folder) / binary;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// True means that the program was started, not that the notification appeared; a later failure is
// only logged by the waiting thread.
bool DesktopNotificationService::ShowWithDesktopService(const LocalNotification& notification) {
  const std::filesystem::path binary = FindOnPath(NOTIFY_BINARY);
  if (binary.empty()) {
    spdlog::info("No desktop notification service (none on the session bus, no '{}' on the PATH): notification {} "
                 "is recorded only",
                 NOTIFY_BINARY, notification.id);
    return false;
  }
  // Arguments, never a shell line: titles and texts are shown as they are.
  std::string program = binary.string();
  std::string appName = "--app-name=Vestrel";
  // Ends the options, so a title such as "-5 lives" is not read as one.
  std::string separator = "--";
  std::string title = notification.title;
  std::string text = notification.text;
  // argv needs writable, null-terminated buffers, so the strings above must outlive the spawn
  // call.
  char* argv[] = {program.data(), appName.data(), separator.data(), title.data(), text.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    spdlog::warn("The desktop notification service could not be started");
    return false;
  }
  // Reap it beside the game, so a slow service never holds a frame.
  std::thread([pid, id = notification.id] {
    int status = 0;
    // Death by a signal counts as failure just like a non-zero exit code.
    if (::waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
      // Typically no notification daemon on the session bus.
      spdlog::warn("The desktop notification service did not show notification {}: it is recorded only", id);
    }
  }).detach();
  return true;
}

}  // namespace vestrel::platform
