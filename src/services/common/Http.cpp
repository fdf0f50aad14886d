/*
 * Checks an address, sends one GET or POST with cpp-httplib on a thread of its own, and reports
 * the result as an HttpAnswer. start() launches perform() through std::async; perform() splits the
 * address with parseUrl(), sets up a client for this single request and collects the body through
 * callbacks that can cancel it. Exceptions from these steps become failed answers. Calls share no
 * state, so several may run at once.
 */
#include "services/common/Http.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace Runner::Services {

namespace {

struct Target {
  std::string origin;  // "http://host:port"
  std::string path;    // path and query
  std::string shown;   // origin and path, no query
};

// Spaces and line breaks would split the request line, and a fragment is not part of a request.
// Non-ASCII bytes must come percent-encoded.
bool allowedInTarget(unsigned char c) { return c > 0x20 && c < 0x7f && c != '#'; }

std::optional<Target> parseUrl(std::string_view url, std::string& error) {
  const auto sep = url.find("://");
  if (sep == std::string_view::npos) {
    error = "the address has no scheme (http:// or https://)";
    return std::nullopt;
  }
  std::string scheme(url.substr(0, sep));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") {
    error = "the address has an unsupported scheme (use http or https)";
    return std::nullopt;
  }
  std::string_view rest = url.substr(sep + 3);
  const auto slash = rest.find_first_of("/?");
  const std::string_view authority = rest.substr(0, slash);
  std::string_view path =
      slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
  if (authority.empty()) {
    error = "the address has no host";
    return std::nullopt;
  }
  if (authority.find('@') != std::string_view::npos) {
    error = "the address must not carry credentials";
    return std::nullopt;
  }
  for (unsigned char c : authority) {
    if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':' || c == '[' ||
          c == ']')) {
      error = "the address has a malformed host";
      return std::nullopt;
    }
  }
  // Colons inside brackets belong to an IPv6 address, so a bracketed host skips this check.
  // "host:", "host:0" and "host:80x" are refused.
  if (const auto colon = authority.rfind(':');
      colon != std::string_view::npos && authority.find(']') == std::string_view::npos) {
    const auto port = authority.substr(colon + 1);
    int value = 0;
    const auto [p, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (port.empty() || ec != std::errc() || p != port.data() + port.size() || value < 1 ||
        value > 65535) {
      error = "the address has an invalid port";
      return std::nullopt;
    }
  }
  if (!std::all_of(path.begin(), path.end(), [](char c) { return allowedInTarget(c); })) {
    error = "the address has characters that have no place in a request";
    return std::nullopt;
  }
  Target t;
  t.origin = scheme + "://" + std::string(authority);
  // A query may follow the host directly: "?id=7" becomes "/?id=7", and shown then ends at the
  // "/".
  t.path = path.front() == '?' ? "/" + std::string(path) : std::string(path);
  t.shown = t.origin + t.path.substr(0, t.path.find('?'));
  return t;
}

HttpAnswer failed(std::string why) {
  HttpAnswer a;
  a.error = std::move(why);
  return a;
}

HttpAnswer perform(const HttpCall& call) noexcept {
  try {
    std::string error;
    const auto target = parseUrl(call.url, error);
    if (!target) return failed(error);
    if (call.method != "GET" && call.method != "POST")
      return failed("unsupported method " + call.method);

    httplib::Client client(target->origin);
    if (!client.is_valid()) return failed(target->shown + ": the address is not usable");
    // The client's timeouts each cover a single step, not their sum, so the progress callback and
    // the check after send() also compare against one fixed moment.
    const auto deadline = std::chrono::steady_clock::now() + call.deadline;
    client.set_connection_timeout(call.deadline);
    client.set_read_timeout(call.deadline);
    client.set_write_timeout(call.deadline);
    client.set_keep_alive(false);
    // A redirect comes back as its own 3xx answer, for which success() is false.
    client.set_follow_location(false);

    httplib::Request req;
    req.method = call.method;
    req.path = target->path;
    req.headers.emplace("Accept-Encoding", "identity");
    for (const auto& [k, v] : call.headers) req.headers.emplace(k, v);
    if (call.method == "POST") {
      req.body = call.body;
      req.headers.emplace("Content-Type", call.contentType);
    }
    bool tooLarge = false, late = false;
    std::string body;
    req.content_receiver = [&](const char* data, size_t n, uint64_t, uint64_t) {
      if (body.size() + n > call.maxResponseBytes) {
        tooLarge = true;
        return false;
      }
      body.append(data, n);
      return true;
    };
    req.progress = [&](uint64_t current, uint64_t total) {
      // total is the announced length, so a body declared too large is given up before it is read
      // in full.
      if (current > call.maxResponseBytes || total > call.maxResponseBytes) {
        tooLarge = true;
        return false;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        late = true;
        return false;
      }
      return true;
    };
    auto res = client.send(req);
    // Cancelling makes send() fail as well, so the flags are tested before res to give the real
    // reason.
    if (tooLarge)
      return failed(target->shown + ": the answer is larger than " +
                    std::to_string(call.maxResponseBytes) + " bytes");
    if (late || std::chrono::steady_clock::now() > deadline)
      return failed(target->shown + ": no answer by the deadline");
    if (!res) return failed(target->shown + ": " + httplib::to_string(res.error()));
    HttpAnswer a;
    a.arrived = true;
    a.status = res->status;
    a.body = res->body.empty() ? std::move(body) : std::move(res->body);
    if (res->has_header("Retry-After")) {
      const auto v = res->get_header_value("Retry-After");
      int seconds = 0;
      const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
      // Only a plain count is taken: "120" gives 120, while "120s" or an HTTP date leaves the
      // field empty.
      if (ec == std::errc() && p == v.data() + v.size() && seconds >= 0)
        a.retryAfterSeconds = seconds;
    }
    return a;
  } catch (const std::exception& e) {
    return failed(std::string("request failed: ") + e.what());
  } catch (...) {
    return failed("request failed");
  }
}

class HttplibTransport : public HttpTransport {
 public:
  std::future<HttpAnswer> start(HttpCall call) override {
    try {
      // The async policy forces a thread; a deferred call would run inside the caller's get().
      return std::async(std::launch::async, [call = std::move(call)] { return perform(call); });
    } catch (const std::exception& e) {
      // std::async throws when no thread can be started; a ready future lets the caller handle
      // that like other failures.
      std::promise<HttpAnswer> p;
      p.set_value(failed(std::string("could not start the request: ") + e.what()));
      return p.get_future();
    }
  }
};

}  // namespace

std::shared_ptr<HttpTransport> makeHttpTransport() { return std::make_shared<HttplibTransport>(); }

// error is written only on refusal. The host is not contacted.
bool usableHttpUrl(const std::string& url, std::string& error) {
  return parseUrl(url, error).has_value();
}

std::string shownUrl(const std::string& url) {
  std::string error;
  if (auto t = parseUrl(url, error)) return t->shown;
  // A refused address still loses its query; without a '?', find gives npos and the text is kept
  // whole.
  return url.substr(0, url.find('?'));
}

}  // namespace Runner::Services
