#include "core/utils/TimeServiceClient.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>
#include <utility>

#include "core/utils/TimeExtension.h"

namespace Runner::Core::Ultis {

namespace {

struct Target {
  std::string schemeHostPort;  // "http://host:port", as httplib wants it
  std::string path;            // prefix + kPath
  std::string url;             // for the log and error texts
};

struct Prepared {
  std::optional<Target> target;
  std::string error;
};

TimeServiceResult failure(std::string error) { return TimeServiceResult{{}, std::move(error)}; }

std::string_view trimmed(std::string_view s) {
  const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

bool allOf(std::string_view s, bool (*pred)(unsigned char)) {
  return std::all_of(s.begin(), s.end(),
                     [pred](char c) { return pred(static_cast<unsigned char>(c)); });
}

bool isHostChar(unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; }
bool isIpv6Char(unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }
bool isDigitChar(unsigned char c) { return std::isdigit(c) != 0; }
bool isPathChar(unsigned char c) {
  return std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
}

// Reads the configured address. Credentials, queries and fragments have no place in it.
Prepared prepare(std::string_view setting) {
  const std::string_view address = trimmed(setting);
  if (address.empty()) return {std::nullopt, "no time service configured"};
  if (address.find('@') != std::string_view::npos)
    return {std::nullopt, "time service address must not contain credentials"};
  const auto bad = [&](std::string_view why) {
    return Prepared{std::nullopt,
                    "time service address \"" + std::string(address) + "\" " + std::string(why)};
  };

  std::string scheme = "http";
  std::string_view rest = address;
  if (const auto sep = address.find("://"); sep != std::string_view::npos) {
    scheme.assign(address.substr(0, sep));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    rest = address.substr(sep + 3);
  }
  if (scheme != "http" && scheme != "https")
    return bad("has an unsupported scheme (use http or https)");

  const std::string_view authority = rest.substr(0, rest.find('/'));
  std::string_view prefix = rest.substr(authority.size());
  while (!prefix.empty() && prefix.back() == '/') prefix.remove_suffix(1);
  if (!allOf(prefix, isPathChar)) return bad("has unsupported characters in its path");

  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return bad("has an unclosed '['");
    if (!allOf(authority.substr(1, close - 1), isIpv6Char) || close == 1)
      return bad("has a malformed host");
    host = authority.substr(0, close + 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return bad("has a malformed host");
      port = after.substr(1);
      if (port.empty()) return bad("has an empty port");
    }
  } else if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty()) return bad("has an empty port");
  }
  if (host.empty()) return bad("has no host");
  if (host.front() != '[' && !allOf(host, isHostChar)) return bad("has a malformed host");
  if (!port.empty()) {
    if (port.size() > 5 || !allOf(port, isDigitChar) || std::stoi(std::string(port)) < 1 ||
        std::stoi(std::string(port)) > 65535)
      return bad("has an invalid port");
  }

  Target target;
  target.schemeHostPort = scheme + "://" + std::string(authority);
  target.path = std::string(prefix) + std::string(TimeServiceClient::kPath);
  target.url = target.schemeHostPort + target.path;
  return {std::move(target), {}};
}

std::string describe(httplib::Error error) {
  switch (error) {
    case httplib::Error::Connection:
      return "could not connect";
    case httplib::Error::ConnectionTimeout:
      return "connecting timed out";
    case httplib::Error::Read:
      return "no complete answer (timed out or connection closed)";
    case httplib::Error::Write:
      return "could not send the request";
    case httplib::Error::SSLConnection:
      return "secure connection failed";
    case httplib::Error::SSLLoadingCerts:
      return "could not load the trusted certificates";
    case httplib::Error::SSLServerVerification:
      return "server certificate is not trusted";
    default:
      return "request failed (" + httplib::to_string(error) + ")";
  }
}

TimeServiceResult perform(const Target& target, std::chrono::milliseconds timeout) noexcept {
  try {
    httplib::Client client(target.schemeHostPort);
    if (!client.is_valid()) return failure("time service address " + target.url + " is not usable");
    client.set_connection_timeout(timeout);
    client.set_read_timeout(timeout);
    client.set_write_timeout(timeout);
    client.set_keep_alive(false);
    client.set_follow_location(false);

    // The socket time-outs bound each wait; this bounds a body that trickles in.
    const auto deadline = std::chrono::steady_clock::now() + 2 * timeout;
    bool tooLarge = false;
    bool late = false;
    const auto progress = [&](uint64_t current, uint64_t total) {
      if (current > TimeServiceClient::kMaxBodyBytes || total > TimeServiceClient::kMaxBodyBytes) {
        tooLarge = true;
        return false;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        late = true;
        return false;
      }
      return true;
    };

    const httplib::Headers headers{{"Content-Type", "application/json"},
                                   {"Accept-Encoding", "identity"}};
    auto response = client.Get(target.path, headers, progress);

    const std::string tooLargeText = "time service answer from " + target.url + " is larger than " +
                                     std::to_string(TimeServiceClient::kMaxBodyBytes) + " bytes";
    if (!response) {
      if (tooLarge) return failure(tooLargeText);
      if (late) return failure("time service " + target.url + ": answer took too long");
      return failure("time service " + target.url + ": " + describe(response.error()));
    }
    if (response->status < 200 || response->status > 299)
      return failure("time service " + target.url + " answered HTTP " +
                     std::to_string(response->status));
    if (response->body.size() > TimeServiceClient::kMaxBodyBytes) return failure(tooLargeText);
    return TimeServiceResult{std::move(response->body), {}};
  } catch (const std::exception& e) {
    return failure("time service " + target.url + ": " + e.what());
  } catch (...) {
    return failure("time service " + target.url + ": unknown failure");
  }
}

void logRequest(const Target& target) { spdlog::debug("time service GET {}", target.url); }

}  // namespace

TimeServiceClient::TimeServiceClient(TimeServiceSettings settings)
    : settings_(std::move(settings)) {}

TimeServiceResult TimeServiceClient::request() const {
  try {
    Prepared prepared = prepare(settings_.baseUrl);
    if (!prepared.target) return failure(std::move(prepared.error));
    logRequest(*prepared.target);
    return perform(*prepared.target, settings_.timeout);
  } catch (const std::exception& e) {
    return failure(std::string("time service: ") + e.what());
  }
}

std::future<TimeServiceResult> TimeServiceClient::requestAsync() const {
  auto promise = std::make_shared<std::promise<TimeServiceResult>>();
  auto future = promise->get_future();
  try {
    Prepared prepared = prepare(settings_.baseUrl);
    if (!prepared.target) {
      promise->set_value(failure(std::move(prepared.error)));
      return future;
    }
    logRequest(*prepared.target);
    // Detached so that nobody ever waits for it; the value becomes ready only once the
    // worker has released everything it used.
    std::thread([promise, target = std::move(*prepared.target), timeout = settings_.timeout] {
      promise->set_value_at_thread_exit(perform(target, timeout));
    }).detach();
  } catch (const std::exception& e) {
    try {
      promise->set_value(
          failure(std::string("time service: could not start the request: ") + e.what()));
    } catch (const std::future_error&) {
      // Already answered.
    }
  }
  return future;
}

CurrentTimeAnswer TimeServiceClient::parseCurrentTime(std::string_view body) {
  const auto fail = [](std::string why) {
    return CurrentTimeAnswer{std::nullopt, "time service answer " + why};
  };
  const std::string member(kTimeMember);

  const auto json =
      nlohmann::json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return fail("is not JSON");
  if (!json.is_object()) return fail("is not a JSON object");
  const auto it = json.find(member);
  if (it == json.end()) return fail("has no member \"" + member + "\"");
  if (!it->is_number()) return fail("member \"" + member + "\" is not a number");

  const double seconds = it->get<double>();
  if (!std::isfinite(seconds) || std::fabs(seconds) > TimeExtension::kMaxAbsUnixSeconds)
    return fail("member \"" + member + "\" is out of range");
  return CurrentTimeAnswer{seconds, {}};
}

}  // namespace Runner::Core::Ultis
