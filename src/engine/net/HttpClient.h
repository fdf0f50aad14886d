#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

// One request to an outside service (the time service, remote configuration, the analytics
// collector, the ad server). Whatever the server does, the client ends the exchange by the deadline
// and reads at most maxResponseBytes: both are enforced by the client on every byte, status line
// and headers included, chunked bodies too.
struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  // "http://host[:port]/path[?query]" or "https://..."; credentials in it are refused.
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // sent with POST
  std::string contentType = "application/json";
  std::chrono::milliseconds deadline{5000};  // the whole exchange, from the call on
  std::size_t maxResponseBytes = 64 * 1024;  // everything the server sends
  std::string caFile;                        // trusted certificates; empty: the system's
};

enum class HttpFailure {
  None,        // an answer arrived whole (of any status)
  BadRequest,  // the request itself is not usable (address, method)
  Connect,     // no connection (refused, unreachable, unknown host)
  Deadline,    // not complete by the deadline
  TooLarge,    // the server sent more than the cap
  Tls,         // the secure connection failed or the certificate is not trusted
  Exchange,    // the server broke the protocol or closed the connection early
};

struct HttpResponse {
  HttpFailure failure = HttpFailure::None;
  std::string error;  // says why, for any failure
  int status = 0;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // as the server sent them
  // An answer of any status arrived whole.
  bool ok() const { return failure == HttpFailure::None; }
  // An answer arrived and says the request succeeded (2xx).
  bool success() const { return ok() && status >= 200 && status <= 299; }
  // The first header of that name (names compare without case), when sent.
  std::optional<std::string> header(std::string_view name) const;
  // A "Retry-After" header in whole seconds, when sent that way.
  std::optional<int> retryAfterSeconds() const;
};

class HttpClient {
 public:
  // Runs the request on a worker thread of its own, which touches nothing but its copy of
  // the request. The future is ready by the deadline, or a moment after it when an answer
  // was being cut off; the worker may linger only while the system resolves a host name.
  // Dropping the future never waits. Never throws.
  static std::future<HttpResponse> start(HttpRequest request);
  // The same, waiting for the answer.
  static HttpResponse send(HttpRequest request);
};

// How a service starts its requests: HttpClient::start in the game. An empty one keeps the
// service off the network.
using HttpStart = std::function<std::future<HttpResponse>(HttpRequest)>;

}  // namespace engine::net
