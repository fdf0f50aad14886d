/*
 * Chains one running 64-bit hash through a sorted list of files, each file's name and then its
 * bytes.
 */
#include "game/ContentFingerprint.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Extends the hash passed in, so data fed in pieces hashes the same as in one go.
uint64_t fnv(uint64_t h, const char* data, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
  return h;
}
}  // namespace

std::string contentFingerprint(const fs::path& root) {
  std::vector<fs::path> files;
  std::error_code ec;
  // An error ends the walk quietly; a missing root leaves the list empty.
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
  // Directory iteration order is unspecified, and the chained hash depends on order.
  std::sort(files.begin(), files.end());
  uint64_t h = 1469598103934665603ull;
  std::vector<char> buffer(1 << 16);
  for (const auto& f : files) {
    const std::string relative = f.lexically_relative(root).generic_string();
    // The NUL keeps name "a" with bytes "bc" distinct from "ab" with "c".
    h = fnv(h, relative.data(), relative.size() + 1);  // with its terminating NUL
    std::ifstream in(f, std::ios::binary);
    // The last, short read fails but still leaves its bytes counted in gcount.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      h = fnv(h, buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}
