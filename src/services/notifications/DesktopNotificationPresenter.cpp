/*
 * Turns due reminders into D-Bus Notify calls and matches what comes back to the reminder ids. The
 * first deliver() opens the connection; a later poll() reads replies and signals and passes them
 * to handle(). Two maps carry an id through: call serial to reminder id until the reply comes,
 * then desktop id to reminder id for taps. takeActivated() hands out the latest tap, so it is
 * useful only after a poll(). Once the connection has failed or dropped, later reminders go to the
 * log.
 */
#include "services/notifications/DesktopNotificationPresenter.h"

#include <dbus/dbus.h>
#include <spdlog/spdlog.h>

#include <cstdlib>

namespace Runner::Services {

namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";

// libdbus wants the address of the value, which for a string is the address of a char pointer,
// hence the local variable. The text is copied into the message.
void appendString(DBusMessageIter& it, const std::string& s) {
  const char* p = s.c_str();
  dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &p);
}
}  // namespace

DesktopNotificationPresenter::DesktopNotificationPresenter(std::string address)
    : address_(std::move(address)) {}

DesktopNotificationPresenter::~DesktopNotificationPresenter() {
  // A private connection has to be closed by its owner before the last reference is released;
  // dropping the reference alone is an error in libdbus.
  if (connection_) {
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
  }
}

void DesktopNotificationPresenter::connect() {
  // The flag is set before anything can fail, so there is one attempt per presenter. It also stays
  // set after poll() loses the bus, which keeps deliver() from reconnecting for each reminder.
  if (triedToConnect_) return;
  triedToConnect_ = true;
  std::string address = address_;
  if (address.empty()) {
    const char* env = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!env || !*env) {
      spdlog::debug("ZUM Notifications: no session bus; reminders are written to the log");
      return;
    }
    address = env;
  }
  DBusError err;
  dbus_error_init(&err);
  // A private connection belongs to this object alone. A shared one could be in use elsewhere in
  // the process and must not be closed by one of its users.
  DBusConnection* c = dbus_connection_open_private(address.c_str(), &err);
  if (!c || dbus_error_is_set(&err)) {
    spdlog::warn("ZUM Notifications: cannot reach the bus ({}); reminders are written to the log",
                 dbus_error_is_set(&err) ? err.message : "no connection");
    dbus_error_free(&err);
    if (c) dbus_connection_unref(c);
    return;
  }
  // The game outlives a bus that goes away.
  dbus_connection_set_exit_on_disconnect(c, FALSE);
  // Say hello to the bus without waiting for its answer (which poll() takes in passing): the
  // game never blocks on the desktop.
  DBusMessage* hello = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                    "org.freedesktop.DBus", "Hello");
  // The bus serves a client only after its Hello, so this has to be the first message queued on
  // the connection.
  if (!hello || !dbus_connection_send(c, hello, nullptr)) {
    if (hello) dbus_message_unref(hello);
    spdlog::warn("ZUM Notifications: cannot talk to the bus; reminders are written to the log");
    dbus_connection_close(c);
    dbus_connection_unref(c);
    return;
  }
  dbus_message_unref(hello);
  // Without a match rule the bus does not pass on broadcast signals, and taps would go unnoticed.
  // The null error argument makes libdbus send the rule without waiting for the bus to confirm it.
  dbus_bus_add_match(c, "type='signal',interface='org.freedesktop.Notifications'", nullptr);
  // Set last, so a non-null connection_ means that the greeting has been queued and the signals
  // asked for.
  connection_ = c;
}

// Returns true once the reminder is logged or queued for the bus, not when the desktop has shown
// it; a refusal arrives later as an error reply. False means the message could not be built or
// queued. Logged reminders do not count in sentCount(). The arguments must be appended in the
// order of the Notify signature, susssasa{sv}i.
bool DesktopNotificationPresenter::deliver(const ScheduledNotification& n,
                                           const NotificationChannel* channel) {
  connect();
  const auto& note = n.notification;
  if (!connection_) {
    spdlog::info("ZUM Notification [{}]: {} - {}", channel ? channel->name : note.group, note.title,
                 note.body);
    return true;
  }
  DBusMessage* m = dbus_message_new_method_call(kService, kPath, kInterface, "Notify");
  if (!m) return false;
  DBusMessageIter args, array, dict, entry, variant;
  dbus_message_iter_init_append(m, &args);
  appendString(args, kAppName);
  // Zero asks for a new notification instead of replacing one already on screen.
  dbus_uint32_t replaces = 0;
  dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces);
  appendString(args, "");  // icon
  appendString(args, note.title);
  appendString(args, note.body);
  // Actions travel as a flat list of pairs, a key followed by its label.
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &array);
  appendString(array, "default");  // tapping the notification
  appendString(array, "Play");
  dbus_message_iter_close_container(&args, &array);
  // Hints are a dictionary of text keys to variants. Each container must be closed before its
  // parent is used again, so the order of closing is variant, entry, then dictionary.
  dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict);
  dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  appendString(entry, "desktop-entry");
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant);
  appendString(variant, "power-runner");
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(&dict, &entry);
  // A notification that does not cancel itself when tapped stays in the desktop's list.
  dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
  appendString(entry, "resident");
  dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "b", &variant);
  dbus_bool_t resident = note.shouldAutoCancel ? FALSE : TRUE;
  dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &resident);
  dbus_message_iter_close_container(&entry, &variant);
  dbus_message_iter_close_container(&dict, &entry);
  dbus_message_iter_close_container(&args, &dict);
  // Minus one leaves the display time to the desktop's own setting.
  dbus_int32_t timeout = -1;
  dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
  dbus_uint32_t serial = 0;
  // Sending queues the message and gives it a serial, which the reply will quote. The queue keeps
  // its own reference, so ours can be released whether or not this succeeded.
  const bool sent = dbus_connection_send(connection_, m, &serial);
  dbus_message_unref(m);
  if (!sent) return false;
  // Writes the queue out now; otherwise the reminder could sit there until the next poll().
  dbus_connection_flush(connection_);
  pendingSerials_[serial] = n.id;
  ++sent_;
  spdlog::debug("ZUM Notification sent to the desktop: {}", note.title);
  return true;
}

// Follows one reminder through its answers. If reminder 7 went out with serial 3, pendingSerials_
// holds 3 to 7; a reply to serial 3 carrying 42 moves it to desktopIds_ as 42 to 7, and a tap on
// 42 then sets activated_ to 7.
void DesktopNotificationPresenter::handle(DBusMessage* m) {
  const int type = dbus_message_get_type(m);
  if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN) {
    auto it = pendingSerials_.find(dbus_message_get_reply_serial(m));
    // Replies to Hello and to the match rule also arrive here; their serials were never recorded,
    // so they are passed over.
    if (it == pendingSerials_.end()) return;
    dbus_uint32_t desktopId = 0;
    if (dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &desktopId, DBUS_TYPE_INVALID))
      desktopIds_[desktopId] = it->second;
    pendingSerials_.erase(it);
    return;
  }
  if (type == DBUS_MESSAGE_TYPE_ERROR) {
    auto it = pendingSerials_.find(dbus_message_get_reply_serial(m));
    if (it == pendingSerials_.end()) return;
    spdlog::warn("ZUM Notifications: the desktop did not show reminder {} ({})", it->second,
                 dbus_message_get_error_name(m) ? dbus_message_get_error_name(m) : "error");
    pendingSerials_.erase(it);
    return;
  }
  if (type == DBUS_MESSAGE_TYPE_SIGNAL && dbus_message_is_signal(m, kInterface, "ActionInvoked")) {
    dbus_uint32_t desktopId = 0;
    const char* key = nullptr;
    if (dbus_message_get_args(m, nullptr, DBUS_TYPE_UINT32, &desktopId, DBUS_TYPE_STRING, &key,
                              DBUS_TYPE_INVALID)) {
      // The signal may concern another program's notification, whose id is not in the map. Of
      // several taps read in one poll, the last one wins.
      auto it = desktopIds_.find(desktopId);
      if (it != desktopIds_.end()) activated_ = it->second;
    }
  }
}

void DesktopNotificationPresenter::poll() {
  if (!connection_) return;
  // Reads what has arrived without waiting.
  if (!dbus_connection_read_write(connection_, 0)) {
    spdlog::warn("ZUM Notifications: the bus went away; reminders are written to the log");
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
    connection_ = nullptr;
    return;
  }
  // Popping passes ownership of the message to this loop, which must release each one after
  // handling it.
  while (DBusMessage* m = dbus_connection_pop_message(connection_)) {
    handle(m);
    dbus_message_unref(m);
  }
}

std::optional<int> DesktopNotificationPresenter::takeActivated() {
  auto a = activated_;
  activated_.reset();
  return a;
}

}  // namespace Runner::Services
