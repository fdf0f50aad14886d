#pragma once
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

// A cpp-httplib server on 127.0.0.1 and a port the system picks, serving on its own thread
// until the test ends. Tests add their handlers to `server` before start().
struct LocalServer {
  httplib::Server server;
  std::thread thread;
  int port = 0;

  LocalServer() { server.set_tcp_nodelay(true); }
  ~LocalServer() { stop(); }

  void start() {
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // Version 0.11 has no wait_until_ready: poll, bounded.
    for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::yield();
  }
  void stop() {
    if (thread.joinable()) {
      server.stop();
      thread.join();
    }
  }
  std::string url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
};

// Waits for a future with a bound, so that a fault never hangs the suite.
template <class F>
bool readyWithin(F& f, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
  return f.wait_for(bound) == std::future_status::ready;
}
