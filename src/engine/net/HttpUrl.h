#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

// An address the client can use, taken apart.
struct HttpUrl {
  bool tls = false;
  std::string host;  // a name, an IPv4 address, or an IPv6 address without brackets
  int port = 80;
  std::string target;  // path and query, starting with '/'
  // "scheme://host:port/path" for log lines and errors (never the query, which may carry keys).
  std::string shown;
};

// Reads "http://host[:port][/path][?query]" or https. Refuses credentials, fragments,
// unsupported schemes, malformed hosts and ports, and bytes that have no place in a request
// line. None, with `error` saying why, when the address is not usable.
std::optional<HttpUrl> parseHttpUrl(std::string_view url, std::string& error);

// The address for log lines and errors: without its query (which may carry keys), also when
// it is not usable.
std::string shownHttpUrl(std::string_view url);

}  // namespace engine::net
