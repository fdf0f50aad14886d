/*
 * Parses text or a file into JSON only after its size has passed the byte limit, and turns a
 * failed parse into a null value with an error text that names the source.
 */
#include "services/common/BoundedJson.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Runner::Services {

namespace {
// Thrown out of the parse callback, because returning false there would only drop the value and
// parse on. It is not a std::exception, so it needs its own catch.
struct TooDeep {};
}  // namespace

JsonRead readBoundedJson(std::string_view text, std::string_view source, JsonBounds bounds) {
  JsonRead out;
  if (text.size() > bounds.maxBytes) {
    out.error = std::string(source) + ": larger than " + std::to_string(bounds.maxBytes) + " bytes";
    return out;
  }
  const auto limit = static_cast<int>(bounds.maxDepth);
  const nlohmann::json::parser_callback_t guard = [limit](int depth, nlohmann::json::parse_event_t,
                                                          nlohmann::json&) {
    // With the default limit of 32, a number inside 32 nested arrays reports depth 32 and passes;
    // inside 33 it reports 33 and ends the parse.
    if (depth > limit) throw TooDeep{};
    return true;
  };
  try {
    out.value = nlohmann::json::parse(text.begin(), text.end(), guard);
  } catch (const TooDeep&) {
    out.value = nullptr;
    out.error = std::string(source) + ": values nested deeper than " + std::to_string(limit);
  } catch (const nlohmann::json::exception& e) {
    out.value = nullptr;
    out.error = std::string(source) + ": not valid JSON (" + e.what() + ")";
  } catch (const std::exception& e) {
    out.value = nullptr;
    out.error = std::string(source) + ": " + e.what();
  }
  return out;
}

JsonRead readBoundedJsonFile(const std::string& path, JsonBounds bounds) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return {nullptr, path + ": cannot be read (" + ec.message() + ")"};
  // Tested before opening, so a file found too large is not loaded; readBoundedJson then checks
  // the bytes really read.
  if (size > bounds.maxBytes)
    return {nullptr, path + ": larger than " + std::to_string(bounds.maxBytes) + " bytes"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, path + ": cannot be opened"};
  std::ostringstream text;
  text << in.rdbuf();
  return readBoundedJson(text.str(), path, bounds);
}

}  // namespace Runner::Services
