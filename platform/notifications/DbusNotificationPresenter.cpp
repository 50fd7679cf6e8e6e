/*
 * Shows a notification as a blocking Notify call over one private libdbus connection. Show goes
 * through ServiceAvailable and that through Connect, so the link is made on first need and
 * replaced once libdbus reports it dropped. The connection is the state these methods share, and
 * Disconnect gives it up. Errors and messages sit in scope guards, so early returns release them
 * too.
 */
#include "platform/notifications/DbusNotificationPresenter.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <spdlog/spdlog.h>

namespace vestrel::platform {

namespace {

// Frees the error's message whichever way the scope ends.
struct ScopedError {
  DBusError error;
  ScopedError() { dbus_error_init(&error); }
  ~ScopedError() { dbus_error_free(&error); }
  ScopedError(const ScopedError&) = delete;
  ScopedError& operator=(const ScopedError&) = delete;
  bool set() const { return dbus_error_is_set(&error) != 0; }
  const char* message() const { return error.message != nullptr ? error.message : "unknown error"; }
};

// Owns one reference to a message, or null when libdbus gave none; null must not reach the unref.
struct MessageRef {
  DBusMessage* message = nullptr;
  explicit MessageRef(DBusMessage* m) : message(m) {}
  ~MessageRef() {
    if (message != nullptr) dbus_message_unref(message);
  }
  MessageRef(const MessageRef&) = delete;
  MessageRef& operator=(const MessageRef&) = delete;
};

// The session bus from the environment, or the per-user bus socket; never an autolaunched bus, which
// would start a daemon just for the game.
std::string SessionBusAddress() {
  // A variable that is set but blank counts as missing, and the search goes on to the socket.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && *address != '\0') {
    return address;
  }
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    // XDG_RUNTIME_DIR=/run/user/1000 leads to "unix:path=/run/user/1000/bus".
    const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
    std::error_code error;
    if (std::filesystem::exists(socket, error)) return "unix:path=" + socket.string();
  }
  return {};
}

}  // namespace

DbusNotificationPresenter::DbusNotificationPresenter(std::string busAddress) : _busAddress(std::move(busAddress)) {}

DbusNotificationPresenter::~DbusNotificationPresenter() { Disconnect(); }

// A private connection has to be closed before its last reference goes. Clearing the pointer makes
// a second call harmless and lets Connect dial again.
void DbusNotificationPresenter::Disconnect() {
  if (_connection == nullptr) return;
  dbus_connection_close(_connection);
  dbus_connection_unref(_connection);
  _connection = nullptr;
}

bool DbusNotificationPresenter::Connect() {
  if (_connection != nullptr) {
    if (dbus_connection_get_is_connected(_connection)) return true;
    Disconnect();
  }
  ScopedError error;
  const std::string address = _busAddress.empty() ? SessionBusAddress() : _busAddress;
  DBusConnection* connection = nullptr;
  if (!address.empty()) {
    connection = dbus_connection_open_private(address.c_str(), &error.error);
    // Opening only makes the link; the bus routes calls for a connection once it has registered.
    // If that fails, the half-made connection is dropped here, before it reaches _connection.
    if (connection != nullptr && !dbus_bus_register(connection, &error.error)) {
      dbus_connection_close(connection);
      dbus_connection_unref(connection);
      connection = nullptr;
    }
  }
  if (connection == nullptr) {
    // Logged once per outage: the flag stays set through repeated failures and is cleared by the
    // next successful connect.
    if (!_connectFailureLogged) {
      spdlog::info("No session bus for desktop notifications ({})", error.set() ? error.message() : "no address");
      _connectFailureLogged = true;
    }
    return false;
  }
  // The game decides when it ends, not the bus.
  dbus_connection_set_exit_on_disconnect(connection, false);
  _connection = connection;
  _connectFailureLogged = false;
  return true;
}

bool DbusNotificationPresenter::ServiceAvailable() {
  if (!Connect()) return false;
  ScopedError error;
  // Zero can mean "no owner" or "the question failed"; only the error tells them apart.
  const bool owned = dbus_bus_name_has_owner(_connection, SERVICE, &error.error) != 0;
  if (error.set()) {
    spdlog::warn("The session bus could not be asked for the notification service: {}", error.message());
    return false;
  }
  return owned;
}

bool DbusNotificationPresenter::Show(const LocalNotification& notification) {
  if (!ServiceAvailable()) return false;
  MessageRef call(dbus_message_new_method_call(SERVICE, OBJECT_PATH, INTERFACE, "Notify"));
  if (call.message == nullptr) return false;
  const char* appName = APP_NAME;
  // Zero replaces nothing on the desktop, so showing the same notification id twice asks for two
  // separate popups.
  const dbus_uint32_t replacesId = 0;
  const char* icon = "";
  const char* summary = notification.title.c_str();
  const char* body = notification.text.c_str();
  const dbus_int32_t expireTimeout = -1;  // the service's default
  DBusMessageIter args;
  dbus_message_iter_init_append(call.message, &args);
  DBusMessageIter actions;
  DBusMessageIter hints;
  // libdbus checks strings for valid UTF-8 and refuses others (false), so text from a save cannot
  // break the message.
  bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &appName) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replacesId) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
            dbus_validate_utf8(summary, nullptr) && dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
            dbus_validate_utf8(body, nullptr) && dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
  // The Notify signature includes both arrays, so they are sent empty rather than left out. After
  // a failed append the && chain skips the remaining steps and the message is dropped unsent.
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &actions) &&
       dbus_message_iter_close_container(&args, &actions);
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
       dbus_message_iter_close_container(&args, &hints);
  ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &expireTimeout);
  if (!ok) {
    spdlog::warn("Notification {} could not be put into a bus message (text not UTF-8?)", notification.id);
    return false;
  }
  ScopedError error;
  MessageRef reply(
      dbus_connection_send_with_reply_and_block(_connection, call.message, CALL_TIMEOUT_MS, &error.error));
  // libdbus turns an error reply into null with the error filled in, so a refusal, a time-out and
  // a lost link all end here. The wait holds the calling thread for up to CALL_TIMEOUT_MS.
  if (reply.message == nullptr) {
    spdlog::warn("The desktop notification service refused notification {}: {}", notification.id,
                 error.set() ? error.message() : "no answer");
    return false;
  }
  return true;
}

}  // namespace vestrel::platform
