/*
 * Bounds an HTTP exchange in time and size. BoundedStream waits with poll() before it touches the
 * socket and notes in the shared StreamLimits why it stopped. DeadlineGuard runs a thread beside
 * it that shuts the connection down at the deadline, which also ends waits that do not go through
 * the stream.
 */
#include "engine/net/BoundedStream.h"

#include <fcntl.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace engine::net::detail {

namespace {
constexpr auto kAnswerGrace = std::chrono::milliseconds(100);
}

bool BoundedStream::wait(short events) const {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        limits_.deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      limits_.late = true;
      return false;
    }
    pollfd p{socket_, events, 0};
    // The cast rounds down, so one is added: with 4.7 ms left, poll() gets 5 and does not wake
    // early. The cap keeps the value within an int; a longer wait just loops.
    const int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count() + 1, 60'000)));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
  }
}

bool BoundedStream::is_readable() const {
  // Bytes already decrypted inside OpenSSL do not show up in poll(), so they are asked for first.
  if (begin_ < end_ || (ssl_ && SSL_pending(ssl_) > 0)) return true;
  return wait(POLLIN);
}

bool BoundedStream::is_writable() const { return wait(POLLOUT); }

ssize_t BoundedStream::fill() {
  if (!(ssl_ && SSL_pending(ssl_) > 0) && !wait(POLLIN)) return -1;
  ssize_t n;
  if (ssl_) {
    n = SSL_read(ssl_, buffer_.data(), static_cast<int>(buffer_.size()));
    // Only a proper TLS close counts as the end; a connection cut short is a failure, not a
    // complete answer.
    if (n <= 0) return SSL_get_error(ssl_, static_cast<int>(n)) == SSL_ERROR_ZERO_RETURN ? 0 : -1;
  } else {
    do {
      n = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) return n;
  }
  // read() refills only when the buffer is used up, so nothing unread is overwritten.
  begin_ = 0;
  end_ = static_cast<std::size_t>(n);
  return n;
}

ssize_t BoundedStream::read(char* ptr, size_t size) {
  if (limits_.received > limits_.maxBytes) {
    limits_.tooLarge = true;
    return -1;
  }
  if (begin_ == end_)
    if (const ssize_t got = fill(); got <= 0) return got;
  // With maxBytes 10, up to 11 bytes pass. An answer of exactly 10 ends normally, while an 11th
  // makes the next read set tooLarge.
  const std::size_t allowed = limits_.maxBytes + 1 - limits_.received;
  const std::size_t n = std::min({size, end_ - begin_, allowed});
  std::copy_n(buffer_.data() + begin_, n, ptr);
  begin_ += n;
  limits_.received += n;
  return static_cast<ssize_t>(n);
}

ssize_t BoundedStream::write(const char* ptr, size_t size) {
  if (!wait(POLLOUT)) return -1;
  if (ssl_) {
    // SSL_write takes an int length, so large writes go out in pieces and the caller must go by
    // the returned count.
    const int n = SSL_write(ssl_, ptr, static_cast<int>(std::min<size_t>(size, 1 << 20)));
    return n > 0 ? n : -1;
  }
  ssize_t n;
  do {
    // Without MSG_NOSIGNAL, writing to a closed connection could end the process with SIGPIPE.
    n = ::send(socket_, ptr, size, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return n;
}

void BoundedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  ip.clear();
  port = -1;
}

void BoundedStream::get_local_ip_and_port(std::string& ip, int& port) const {
  ip.clear();
  port = -1;
}

DeadlineGuard::DeadlineGuard(Deadline deadline, std::function<void()> onLate) {
  thread_ = std::thread([this, deadline, onLate = std::move(onLate)] {
    std::unique_lock lock(mutex_);
    if (wake_.wait_until(lock, deadline, [this] { return done_; })) return;
    fired_ = true;
    // Shutting down the duplicate ends the connection for the original descriptor too, which wakes
    // a blocked read.
    if (watched_ >= 0) ::shutdown(watched_, SHUT_RDWR);
    // The cut-off exchange normally ends at once and answers itself; if it does not (a name
    // still being resolved), the caller hears of the deadline anyway.
    if (wake_.wait_until(lock, deadline + kAnswerGrace, [this] { return done_; })) return;
    // Unlocked so that onLate may call fired(). It must not destroy the guard, whose destructor
    // joins this thread.
    lock.unlock();
    onLate();
  });
}

DeadlineGuard::~DeadlineGuard() {
  {
    std::lock_guard lock(mutex_);
    done_ = true;
  }
  wake_.notify_all();
  // Joined before the close, so the thread cannot shut down a descriptor number that has been
  // reused.
  thread_.join();
  if (watched_ >= 0) ::close(watched_);
}

void DeadlineGuard::watch(socket_t socket) {
  std::lock_guard lock(mutex_);
  if (watched_ >= 0) ::close(watched_);
  watched_ = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
  // A socket created after the deadline, say after slow name resolution, is cut at once.
  if (fired_ && watched_ >= 0) ::shutdown(watched_, SHUT_RDWR);
}

bool DeadlineGuard::fired() const {
  std::lock_guard lock(mutex_);
  return fired_;
}

}  // namespace engine::net::detail
