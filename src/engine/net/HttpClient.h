#pragma once
#include <chrono>
#include <cstddef>
#include <future>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

// One request to an outside service (the time service; remote configuration and analytics
// later). Whatever the server does, the client ends the exchange by the deadline and reads at
// most maxResponseBytes: both are enforced by the client on every byte, status line and
// headers included, chunked bodies too.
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
  bool ok() const { return failure == HttpFailure::None; }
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

}  // namespace engine::net
