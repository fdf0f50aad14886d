#pragma once
#include <chrono>
#include <cstddef>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Runner::Services {

// One request of an outside service (remote values, the analytics collector, the ad server).
// Whatever the server does, the exchange ends by the deadline and reads at most
// maxResponseBytes.
struct HttpCall {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;             // "http://host[:port]/path[?query]" or https; no credentials
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // sent with POST
  std::string contentType = "application/json";
  std::chrono::milliseconds deadline{5000};
  std::size_t maxResponseBytes = 256 * 1024;
};

struct HttpAnswer {
  bool arrived = false;  // an answer of any status arrived whole
  std::string error;     // why not, when it did not
  int status = 0;
  std::string body;
  std::optional<int> retryAfterSeconds;  // a "Retry-After" header in seconds, when sent
  bool success() const { return arrived && status >= 200 && status <= 299; }
};

// Sends requests on worker threads; the future is ready by the deadline (plus a moment).
// Keep a future until it is ready: dropping a pending one waits for it.
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual std::future<HttpAnswer> start(HttpCall call) = 0;
};

// The transport over cpp-httplib.
std::shared_ptr<HttpTransport> makeHttpTransport();

// Whether the transport can use the address; `error` says why not.
bool usableHttpUrl(const std::string& url, std::string& error);

// The address without its query (which may carry keys), for log lines and errors.
std::string shownUrl(const std::string& url);

}  // namespace Runner::Services
