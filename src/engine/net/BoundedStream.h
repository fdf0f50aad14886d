#pragma once
// Internal to the HTTP client: the byte stream under cpp-httplib, bounded in time and size.
#include <httplib.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::net::detail {

using Deadline = std::chrono::steady_clock::time_point;

// What the stream saw, read by the client once the exchange is over.
struct StreamLimits {
  Deadline deadline;
  std::size_t maxBytes = 0;
  std::size_t received = 0;
  bool late = false;
  bool tooLarge = false;
};

// The connection as httplib reads and writes it. Every wait ends at the deadline and no
// more than maxBytes (+1, to tell "exactly the cap" from "more") are ever handed over.
class BoundedStream : public httplib::Stream {
 public:
  BoundedStream(socket_t socket, SSL* ssl, StreamLimits& limits)
      : socket_(socket), ssl_(ssl), limits_(limits) {}

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

 private:
  // Waits until the socket can be read (or written) or the deadline passes.
  bool wait(short events) const;
  // Refills the buffer: the bytes read, 0 at the end of the stream, -1 on failure.
  ssize_t fill();

  socket_t socket_;
  SSL* ssl_;
  StreamLimits& limits_;
  std::array<char, 4096> buffer_{};
  std::size_t begin_ = 0, end_ = 0;
};

// Cuts the connection off at the deadline, whatever httplib is waiting for at the time
// (connecting, a TLS handshake, a read): the one bound that holds in every phase. It keeps
// its own duplicate of the socket, so it can never touch a descriptor reused by anyone else.
// At the deadline (and a moment more, for the cut-off answer to come back) it also calls
// `onLate`, so a caller is answered even while the worker is stuck resolving a name.
class DeadlineGuard {
 public:
  DeadlineGuard(Deadline deadline, std::function<void()> onLate);
  ~DeadlineGuard();
  DeadlineGuard(const DeadlineGuard&) = delete;
  DeadlineGuard& operator=(const DeadlineGuard&) = delete;

  // Called for every socket the client creates (one per address it tries).
  void watch(socket_t socket);
  bool fired() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  bool fired_ = false;
  int watched_ = -1;
  std::thread thread_;
};

}  // namespace engine::net::detail
