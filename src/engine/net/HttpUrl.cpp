/*
 * Takes an http or https address apart for the client and refuses what it cannot use. parseHttpUrl
 * splits off the scheme, then the authority, then the target, and returns at the first part that
 * fails, with the reason in error; on success error is left untouched. shownHttpUrl goes through
 * the same parse to get the form meant for logs.
 */
#include "engine/net/HttpUrl.h"

#include <algorithm>
#include <cctype>

namespace engine::net {

namespace {
// The cast matters: the cctype functions are undefined for negative values, which a char above 127
// can have. An empty text passes, so callers that need at least one character test for that
// themselves.
bool allOf(std::string_view s, bool (*pred)(unsigned char)) {
  return std::all_of(s.begin(), s.end(),
                     [pred](char c) { return pred(static_cast<unsigned char>(c)); });
}
bool isHostChar(unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; }
bool isIpv6Char(unsigned char c) { return std::isxdigit(c) || c == ':' || c == '.'; }
bool isDigitChar(unsigned char c) { return std::isdigit(c) != 0; }
// Printable ASCII without blanks: what may stand in a request line.
bool isTargetChar(unsigned char c) { return c > 0x20 && c < 0x7f && c != '#'; }
}  // namespace

std::optional<HttpUrl> parseHttpUrl(std::string_view url, std::string& error) {
  const auto bad = [&](const std::string& why) -> std::optional<HttpUrl> {
    error = why;
    return std::nullopt;
  };
  const auto sep = url.find("://");
  if (sep == std::string_view::npos) return bad("the address has no scheme (http:// or https://)");
  std::string scheme(url.substr(0, sep));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https")
    return bad("the address has an unsupported scheme (use http or https)");
  HttpUrl out;
  out.tls = scheme == "https";
  out.port = out.tls ? 443 : 80;

  const std::string_view rest = url.substr(sep + 3);
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  std::string_view target = rest.substr(authority.size());
  if (authority.find('@') != std::string_view::npos)
    return bad("the address must not contain credentials");
  // Tested ahead of the character check, which would also refuse # but with a less exact message.
  if (const auto hash = target.find('#'); hash != std::string_view::npos)
    return bad("the address must not contain a fragment");
  if (!allOf(target, isTargetChar)) return bad("the address has characters a request cannot carry");

  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    // For "[::1]:8080" close is 4, so the host is "::1" and the port text "8080". A close of 1 is
    // the empty "[]".
    const auto close = authority.find(']');
    if (close == std::string_view::npos || close == 1 ||
        !allOf(authority.substr(1, close - 1), isIpv6Char))
      return bad("the address has a malformed host");
    host = authority.substr(1, close - 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return bad("the address has a malformed host");
      port = after.substr(1);
      if (port.empty()) return bad("the address has an empty port");
    }
  } else {
    // An IPv6 address without brackets is refused: "fe80::1" splits into host fe80 and port ":1",
    // which is not all digits.
    if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
      if (port.empty()) return bad("the address has an empty port");
    }
    if (host.empty()) return bad("the address has no host");
    if (!allOf(host, isHostChar)) return bad("the address has a malformed host");
  }
  if (!port.empty()) {
    // At most five digits keep stoi within int, so 99999 reaches the range check below instead of
    // throwing.
    if (port.size() > 5 || !allOf(port, isDigitChar)) return bad("the address has an invalid port");
    out.port = std::stoi(std::string(port));
    if (out.port < 1 || out.port > 65535) return bad("the address has an invalid port");
  }
  out.host = std::string(host);
  // A request line needs a path, so "?x=1" becomes "/?x=1" and an empty target becomes "/".
  out.target =
      target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
  const std::string_view path = std::string_view(out.target).substr(0, out.target.find('?'));
  out.shown = scheme + "://" + std::string(authority) + std::string(path);
  return out;
}

std::string shownHttpUrl(std::string_view url) {
  std::string ignored;
  if (auto parsed = parseHttpUrl(url, ignored)) return parsed->shown;
  return std::string(url.substr(0, url.find_first_of("?#")));
}

}  // namespace engine::net
