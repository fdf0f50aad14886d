/*
 * Runs one HTTP exchange on a detached worker thread and hands the result back through a future.
 * The worker calls perform, which checks the address, configures a cpp-httplib client, sends the
 * request and turns the outcome into an HttpResponse. The worker and the deadline guard's callback
 * share one Call, and whichever answers first settles the future. Inside perform the limits and
 * the guard are declared before the client, since the client refers to both and must be destroyed
 * before them.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>
#include <pthread.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <csignal>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/BoundedStream.h"
#include "engine/net/HttpUrl.h"

namespace engine::net {

namespace {

using detail::BoundedStream;
using detail::DeadlineGuard;
using detail::StreamLimits;

// cpp-httplib does the protocol (request line, headers, status, chunked and sized bodies);
// every byte it reads or writes goes through our bounded stream.
template <class Base>
class BoundedClient : public Base {
 public:
  BoundedClient(const std::string& host, int port, StreamLimits& limits)
      : Base(host, port), limits_(limits) {}

 private:
  // The library calls this with its connected socket, for plain and TLS clients alike, so wrapping
  // the socket here puts the whole exchange under limits_ while the library keeps doing the
  // parsing.
  bool process_socket(const typename Base::Socket& socket,
                      std::function<bool(httplib::Stream&)> callback) override {
    BoundedStream stream(socket.sock, socket.ssl, limits_);
    return callback(stream);
  }

  StreamLimits& limits_;
};

HttpResponse failure(HttpFailure kind, std::string error) {
  HttpResponse r;
  r.failure = kind;
  r.error = std::move(error);
  return r;
}

std::string describe(httplib::Error error) {
  switch (error) {
    case httplib::Error::Connection:
      return "could not connect";
    case httplib::Error::Read:
      return "the connection ended before the answer was complete";
    case httplib::Error::Write:
      return "could not send the request";
    case httplib::Error::SSLConnection:
      return "the secure connection failed";
    case httplib::Error::SSLLoadingCerts:
      return "could not load the trusted certificates";
    case httplib::Error::SSLServerVerification:
      return "the server's certificate is not trusted";
    default:
      return "request failed (" + httplib::to_string(error) + ")";
  }
}

HttpFailure kindOf(httplib::Error error) {
  switch (error) {
    case httplib::Error::Connection:
    case httplib::Error::BindIPAddress:
      return HttpFailure::Connect;
    // The connection timeout is set to the whole deadline, so running into it means the time is
    // up.
    case httplib::Error::ConnectionTimeout:
      return HttpFailure::Deadline;
    case httplib::Error::SSLConnection:
    case httplib::Error::SSLLoadingCerts:
    case httplib::Error::SSLServerVerification:
      return HttpFailure::Tls;
    default:
      return HttpFailure::Exchange;
  }
}

std::string lateText(const std::string& shown, std::chrono::milliseconds deadline) {
  return shown + ": no complete answer within " + std::to_string(deadline.count()) + " ms";
}

HttpResponse perform(const HttpRequest& request, std::function<void()> onLate) {
  std::string why;
  const auto url = parseHttpUrl(request.url, why);
  if (!url) return failure(HttpFailure::BadRequest, why);
  if (request.method != "GET" && request.method != "POST")
    return failure(HttpFailure::BadRequest, "unsupported method \"" + request.method + "\"");

  StreamLimits limits;
  // One fixed point on the steady clock serves both the stream and the guard, so time spent
  // connecting is taken from what reading may use, and changes to the wall clock have no effect.
  limits.deadline = std::chrono::steady_clock::now() + request.deadline;
  limits.maxBytes = request.maxResponseBytes;
  DeadlineGuard guard(limits.deadline, std::move(onLate));

  std::unique_ptr<httplib::ClientImpl> client;
  if (url->tls) {
    auto tls = std::make_unique<BoundedClient<httplib::SSLClient>>(url->host, url->port, limits);
    if (!request.caFile.empty()) tls->set_ca_cert_path(request.caFile);
    tls->enable_server_certificate_verification(true);
    client = std::move(tls);
  } else {
    client = std::make_unique<BoundedClient<httplib::ClientImpl>>(url->host, url->port, limits);
  }
  if (!client->is_valid())
    return failure(HttpFailure::Tls, url->shown + ": could not set up a secure connection");
  // Connecting and the TLS handshake wait at most this long per wait; the guard ends them at
  // the deadline, and the stream bounds every read and write after them.
  client->set_connection_timeout(request.deadline);
  client->set_read_timeout(request.deadline);
  client->set_write_timeout(request.deadline);
  client->set_keep_alive(false);
  // A 3xx answer goes back to the caller as it is; following it could lead to an address that
  // parseHttpUrl never checked.
  client->set_follow_location(false);
  client->set_decompress(false);  // what is read is what arrived: no expansion past the cap
  client->set_tcp_nodelay(true);
  // The library calls this for a new socket before connecting, which lets the guard cover the
  // connection attempt too.
  client->set_socket_options([&guard](socket_t socket) { guard.watch(socket); });

  httplib::Request req;
  req.method = request.method;
  req.path = url->target;
  req.set_header("Accept-Encoding", "identity");
  for (const auto& [name, value] : request.headers) req.set_header(name, value);
  if (request.method == "POST") {
    req.body = request.body;
    req.set_header("Content-Type", request.contentType);
  }

  httplib::Response res;
  httplib::Error error = httplib::Error::Success;
  const bool done = client->send(req, res, error);
  client.reset();  // the socket is closed before the guard lets go of its copy

  // The cap is tested before done, because an exchange cut short by it would otherwise be reported
  // as a broken one. With a cap of 65536, receiving exactly 65536 bytes passes the comparison and
  // 65537 does not.
  if (limits.tooLarge || limits.received > limits.maxBytes)
    return failure(HttpFailure::TooLarge, url->shown + ": the answer is larger than " +
                                              std::to_string(limits.maxBytes) + " bytes");
  if (!done) {
    // An expired deadline can surface as a plain read or write error, so the stream's flag, the
    // guard and the library's timeout are consulted before the error is taken at face value.
    if (limits.late || guard.fired() || error == httplib::Error::ConnectionTimeout)
      return failure(HttpFailure::Deadline, lateText(url->shown, request.deadline));
    return failure(kindOf(error), url->shown + ": " + describe(error));
  }
  HttpResponse response;
  response.status = res.status;
  response.body = std::move(res.body);
  response.headers.assign(res.headers.begin(), res.headers.end());
  return response;
}

// One answer per call: the worker's, or the guard's verdict at the deadline, whichever is first.
struct Call {
  std::promise<HttpResponse> promise;
  // A second set_value on the promise would throw, so later answers are dropped through this flag.
  std::once_flag answered;
  void answer(HttpResponse response) {
    std::call_once(answered, [&] { promise.set_value(std::move(response)); });
  }
};

// A peer that closes while we write must not end the game with SIGPIPE.
void blockBrokenPipe() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  // The mask belongs to the calling thread, so the worker does this first; a write to a closed
  // connection then returns an error instead of raising the signal.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  const auto same = [](std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so a mere prefix does not match; unsigned char
    // keeps tolower defined for bytes above 127.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
      return std::tolower(x) == std::tolower(y);
    });
  };
  for (const auto& [key, value] : headers)
    if (same(key, name)) return value;
  return std::nullopt;
}

std::optional<int> HttpResponse::retryAfterSeconds() const {
  const auto value = header("Retry-After");
  if (!value) return std::nullopt;
  int seconds = 0;
  const char* end = value->data() + value->size();
  const auto [p, ec] = std::from_chars(value->data(), end, seconds);
  // The whole value must be a number: "120" gives 120, while a date, "12s", "-5" and a number too
  // large for int all give none.
  if (ec != std::errc() || p != end || seconds < 0) return std::nullopt;
  return seconds;
}

std::future<HttpResponse> HttpClient::start(HttpRequest request) {
  auto call = std::make_shared<Call>();
  auto future = call->promise.get_future();
  // Creating a thread can fail; the future is then answered at once instead of being left unready.
  try {
    std::thread([call, request = std::move(request)] {
      blockBrokenPipe();
      std::string shown = request.url;
      std::string ignored;
      if (auto url = parseHttpUrl(request.url, ignored)) shown = url->shown;
      HttpResponse response;
      // An exception leaving the thread's function would end the process, so it becomes an
      // Exchange failure instead.
      try {
        // The callback holds its own copies and a share of the Call, so it can answer while
        // perform is still blocked and after the caller has dropped the future.
        response = perform(request, [call, shown, deadline = request.deadline] {
          call->answer(failure(HttpFailure::Deadline, lateText(shown, deadline)));
        });
      } catch (const std::exception& e) {
        response = failure(HttpFailure::Exchange, shown + ": " + e.what());
      } catch (...) {
        response = failure(HttpFailure::Exchange, shown + ": unknown failure");
      }
      call->answer(std::move(response));
    }).detach();
  } catch (const std::exception& e) {
    call->answer(
        failure(HttpFailure::Exchange, std::string("could not start the request: ") + e.what()));
  }
  return future;
}

HttpResponse HttpClient::send(HttpRequest request) { return start(std::move(request)).get(); }

}  // namespace engine::net
