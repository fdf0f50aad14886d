#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "services/notifications/DesktopNotificationPresenter.h"

using namespace Runner::Services;

namespace {

// A private session bus for this test (dbus-daemon on a socket in the build folder), stopped
// when the test ends.
struct PrivateBus {
  std::string address;
  pid_t pid = 0;
  PrivateBus() {
    const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-state" /
                     ("bus-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string cmd =
        "dbus-daemon --session --fork --print-address=1 --print-pid=1 "
        "--address=unix:path=" +
        (dir / "bus").string();
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return;
    char line[512];
    if (std::fgets(line, sizeof line, p)) address = line;
    if (std::fgets(line, sizeof line, p)) pid = pid_t(std::atol(line));
    ::pclose(p);
    while (!address.empty() && (address.back() == '\n' || address.back() == '\r'))
      address.pop_back();
  }
  ~PrivateBus() {
    if (pid > 0) ::kill(pid, SIGTERM);
  }
};

// A desktop notification service on that bus: answers Notify with an id and records the call.
struct NotificationServer {
  DBusConnection* c = nullptr;
  struct Call {
    std::string app, summary, body;
    std::vector<std::string> actions;
    bool resident = false;
  };
  std::vector<Call> calls;
  dbus_uint32_t nextId = 41;

  explicit NotificationServer(const std::string& address) {
    DBusError err;
    dbus_error_init(&err);
    c = dbus_connection_open_private(address.c_str(), &err);
    if (!c) return;
    dbus_connection_set_exit_on_disconnect(c, FALSE);
    if (!dbus_bus_register(c, &err)) return;
    dbus_bus_request_name(c, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &err);
    dbus_error_free(&err);
  }
  ~NotificationServer() {
    if (c) {
      dbus_connection_close(c);
      dbus_connection_unref(c);
    }
  }
  void pump() {
    dbus_connection_read_write(c, 5);
    while (DBusMessage* m = dbus_connection_pop_message(c)) {
      if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) take(m);
      dbus_message_unref(m);
    }
  }
  void take(DBusMessage* m) {
    Call call;
    DBusMessageIter it, sub;
    dbus_message_iter_init(m, &it);
    const auto str = [](DBusMessageIter& i) {
      const char* s = nullptr;
      dbus_message_iter_get_basic(&i, &s);
      return std::string(s ? s : "");
    };
    call.app = str(it);
    dbus_message_iter_next(&it);  // replaces id
    dbus_message_iter_next(&it);  // icon
    dbus_message_iter_next(&it);
    call.summary = str(it);
    dbus_message_iter_next(&it);
    call.body = str(it);
    dbus_message_iter_next(&it);
    dbus_message_iter_recurse(&it, &sub);
    while (dbus_message_iter_get_arg_type(&sub) == DBUS_TYPE_STRING) {
      call.actions.push_back(str(sub));
      dbus_message_iter_next(&sub);
    }
    dbus_message_iter_next(&it);
    dbus_message_iter_recurse(&it, &sub);
    while (dbus_message_iter_get_arg_type(&sub) == DBUS_TYPE_DICT_ENTRY) {
      DBusMessageIter entry, variant;
      dbus_message_iter_recurse(&sub, &entry);
      const std::string key = str(entry);
      dbus_message_iter_next(&entry);
      dbus_message_iter_recurse(&entry, &variant);
      if (key == "resident" && dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN) {
        dbus_bool_t b = FALSE;
        dbus_message_iter_get_basic(&variant, &b);
        call.resident = b;
      }
      dbus_message_iter_next(&sub);
    }
    calls.push_back(call);
    DBusMessage* reply = dbus_message_new_method_return(m);
    dbus_uint32_t id = ++nextId;
    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    dbus_connection_send(c, reply, nullptr);
    dbus_connection_flush(c);
    dbus_message_unref(reply);
  }
  void tap(dbus_uint32_t id) {
    DBusMessage* s = dbus_message_new_signal("/org/freedesktop/Notifications",
                                             "org.freedesktop.Notifications", "ActionInvoked");
    const char* key = "default";
    dbus_message_append_args(s, DBUS_TYPE_UINT32, &id, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID);
    dbus_connection_send(c, s, nullptr);
    dbus_connection_flush(c);
    dbus_message_unref(s);
  }
};

// Pumps both ends until `done` holds (bounded by a deadline).
bool pumpUntil(NotificationServer& server, DesktopNotificationPresenter& p,
               const std::function<bool()>& done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < until) {
    server.pump();
    p.poll();
  }
  return done();
}

}  // namespace

TEST(DesktopNotificationTest, AReminderReachesTheDesktopAndATapIsReadBack) {
  PrivateBus bus;
  ASSERT_FALSE(bus.address.empty()) << "dbus-daemon did not start (scripts/setup installs it)";
  NotificationServer server(bus.address);
  ASSERT_NE(server.c, nullptr);
  DesktopNotificationPresenter p(bus.address);
  ScheduledNotification n;
  n.id = 7;
  n.notification.title = "We miss you! There too many levels to beat";
  n.notification.body = "Tap to comback";
  n.notification.group = "default_channel_0";
  n.notification.shouldAutoCancel = true;
  NotificationChannel channel{"default_channel_0", "End Game Channel", "End Game notifications"};
  ASSERT_TRUE(p.deliver(n, &channel));
  ASSERT_TRUE(p.connected());
  ASSERT_TRUE(pumpUntil(server, p, [&] { return !server.calls.empty(); }));
  const auto& call = server.calls[0];
  EXPECT_EQ(call.app, "Power Runner");
  EXPECT_EQ(call.summary, "We miss you! There too many levels to beat");
  EXPECT_EQ(call.body, "Tap to comback");
  EXPECT_EQ(call.actions, (std::vector<std::string>{"default", "Play"}));
  EXPECT_FALSE(call.resident);  // it cancels itself when tapped

  // The desktop's answer ties its id to ours; a tap on it is read back once.
  for (int i = 0; i < 20; ++i) {
    server.pump();
    p.poll();
  }
  server.tap(server.nextId);
  std::optional<int> tapped;
  ASSERT_TRUE(pumpUntil(server, p, [&] {
    if (!tapped) tapped = p.takeActivated();
    return tapped.has_value();
  }));
  EXPECT_EQ(*tapped, 7);
  EXPECT_FALSE(p.takeActivated());
}

TEST(DesktopNotificationTest, WithoutABusTheReminderGoesToTheLog) {
  DesktopNotificationPresenter p("unix:path=/nonexistent/bus");
  ScheduledNotification n;
  n.notification.title = "Hey, Boss";
  EXPECT_TRUE(p.deliver(n, nullptr));
  EXPECT_FALSE(p.connected());
  EXPECT_EQ(p.sentCount(), 0);
}
