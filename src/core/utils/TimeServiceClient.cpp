/*
 * Fetches the current time over HTTP and reads it from the JSON answer. requestAsync has prepare
 * check and split the configured address, then starts the GET; PendingTimeAnswer::get turns the
 * response, or an error found earlier, into a TimeServiceResult. Passing the body to
 * parseCurrentTime is a separate step left to the caller. Failures travel as error text instead of
 * exceptions, and an empty error means success.
 */
#include "core/utils/TimeServiceClient.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "core/utils/TimeExtension.h"
#include "engine/json/JsonReader.h"

namespace Runner::Core::Ultis {

namespace {

struct Target {
  std::string schemeHostPort;  // "http://host:port", as httplib wants it
  std::string path;            // prefix + kPath
  std::string url;             // for the log and error texts
};

// With target set the address is usable; otherwise error says why not.
struct Prepared {
  std::optional<Target> target;
  std::string error;
};

TimeServiceResult failure(std::string error) { return TimeServiceResult{{}, std::move(error)}; }

std::string_view trimmed(std::string_view s) {
  // Takes unsigned char because std::isspace is undefined for negative char values, which bytes of
  // non-ASCII text can be.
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
// Leaves out '?' and '#', so an address with a query or a fragment after its path is refused.
bool isPathChar(unsigned char c) {
  return std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
}

// Reads the configured address. Credentials, queries and fragments have no place in it.
Prepared prepare(std::string_view setting) {
  const std::string_view address = trimmed(setting);
  if (address.empty()) return {std::nullopt, "no time service configured"};
  // Checked ahead of the errors that quote the address, with a text that leaves it out, so a
  // password does not reach the message.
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
  // An IPv6 host is full of colons, so the port is looked for only after the bracket: "[::1]:80"
  // gives host "[::1]" and port "80".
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
    // Splits at the first colon, so an IPv6 address without brackets fails below: "::1" has an
    // empty host.
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty()) return bad("has an empty port");
  }
  if (host.empty()) return bad("has no host");
  if (host.front() != '[' && !allOf(host, isHostChar)) return bad("has a malformed host");
  if (!port.empty()) {
    // The length and digit tests must come before std::stoi, which would throw on letters or on a
    // number too large for int. "70000" passes both and is refused by its value.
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

engine::net::HttpRequest httpRequest(const Target& target, std::chrono::milliseconds timeout) {
  engine::net::HttpRequest r;
  r.url = target.schemeHostPort + target.path;
  r.headers = {{"Content-Type", "application/json"}};
  r.deadline = timeout;
  // The status line and headers come on top of the body.
  r.maxResponseBytes = TimeServiceClient::kMaxBodyBytes + 16 * 1024;
  return r;
}

TimeServiceResult toResult(const std::string& url, engine::net::HttpResponse response) {
  if (!response.ok()) return failure("time service " + response.error);
  if (response.status < 200 || response.status > 299)
    return failure("time service " + url + " answered HTTP " + std::to_string(response.status));
  // The request allows 16 KiB on top of the body limit, so a body above 64 KiB can still arrive
  // and is refused here.
  if (response.body.size() > TimeServiceClient::kMaxBodyBytes)
    return failure("time service answer from " + url + " is larger than " +
                   std::to_string(TimeServiceClient::kMaxBodyBytes) + " bytes");
  return TimeServiceResult{std::move(response.body), {}};
}

void logRequest(const Target& target) { spdlog::debug("time service GET {}", target.url); }

}  // namespace

PendingTimeAnswer::PendingTimeAnswer(TimeServiceResult ready) : ready_(std::move(ready)) {}

// Call it once: both paths give their result away, by a move or by std::future::get. An exception
// stored in the future comes out here and becomes error text.
TimeServiceResult PendingTimeAnswer::get() {
  if (ready_) return std::move(*ready_);
  try {
    return toResult(url_, answer_.get());
  } catch (const std::exception& e) {
    return failure(std::string("time service: ") + e.what());
  }
}

TimeServiceClient::TimeServiceClient(TimeServiceSettings settings)
    : settings_(std::move(settings)) {}

TimeServiceResult TimeServiceClient::request() const { return requestAsync().get(); }

PendingTimeAnswer TimeServiceClient::requestAsync() const {
  try {
    Prepared prepared = prepare(settings_.baseUrl);
    if (!prepared.target) return PendingTimeAnswer(failure(std::move(prepared.error)));
    logRequest(*prepared.target);
    return PendingTimeAnswer(
        engine::net::HttpClient::start(httpRequest(*prepared.target, settings_.timeout)),
        prepared.target->url);
  } catch (const std::exception& e) {
    // A failure to start is wrapped like a bad address, so callers meet it in get() too.
    return PendingTimeAnswer(
        failure(std::string("time service: could not start the request: ") + e.what()));
  }
}

CurrentTimeAnswer TimeServiceClient::parseCurrentTime(std::string_view body) {
  const auto fail = [](std::string why) {
    return CurrentTimeAnswer{std::nullopt, "time service answer " + why};
  };
  const std::string member(kTimeMember);

  nlohmann::json json;
  try {
    // The limit is set again because this function is static and can be handed a body that
    // toResult never measured.
    engine::JsonLimits limits;
    limits.maxBytes = kMaxBodyBytes;
    json = engine::readJson(body, "time service answer", limits);
  } catch (const engine::InputError& e) {
    return fail("is not JSON (" + e.problem() + ")");
  }
  if (!json.is_object()) return fail("is not a JSON object");
  const auto it = json.find(member);
  if (it == json.end()) return fail("has no member \"" + member + "\"");
  if (!it->is_number()) return fail("member \"" + member + "\" is not a number");

  const double seconds = it->get<double>();
  // The same bound as in UnixTimeStampToDateTime, so a value returned from here does not make that
  // function throw.
  if (!std::isfinite(seconds) || std::fabs(seconds) > TimeExtension::kMaxAbsUnixSeconds)
    return fail("member \"" + member + "\" is out of range");
  return CurrentTimeAnswer{seconds, {}};
}

}  // namespace Runner::Core::Ultis
