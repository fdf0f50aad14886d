/*
 * Parses outside JSON under limits on size and depth, and reports faults as InputError with the
 * path to the place. readJsonFile() checks and loads a file, then hands its text to readJson(),
 * which runs the library's SAX parser over BoundedDomParser. That class passes each callback on to
 * the library's DOM builder and keeps a stack of open arrays and objects beside it, from which
 * fail() makes the path.
 */
#include "engine/json/JsonReader.h"

#include <algorithm>
#include <fstream>
#include <new>
#include <system_error>
#include <vector>

namespace engine {
using nlohmann::json;

namespace {

// Paths in errors stay readable even for a value nested hundreds of levels deep.
std::string shortened(std::string path) {
  constexpr std::size_t kMax = 120;
  if (path.size() <= kMax) return path;
  // Keeps both ends, the outermost names and the exact spot: 500 characters become 70 + 3 + 40 =
  // 113.
  return path.substr(0, 70) + "..." + path.substr(path.size() - 40);
}

// The library's own message without its "[json.exception...] " and "parse error at ...: ".
std::string plainMessage(const std::string& what) {
  std::string s = what;
  if (!s.empty() && s.front() == '[')
    if (auto close = s.find("] "); close != std::string::npos) s.erase(0, close + 2);
  // The position is cut because parse_error() puts the one from where() in front.
  if (s.rfind("parse error", 0) == 0)
    if (auto colon = s.find(": "); colon != std::string::npos) s.erase(0, colon + 2);
  return s;
}

std::string where(std::string_view text, std::size_t byte) {
  byte = std::min(byte, text.size());
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Builds the value like the library's own DOM parser, while keeping the path to the current
// position (for errors) and refusing to nest deeper than the limit.
class BoundedDomParser {
 public:
  using Dom = nlohmann::detail::json_sax_dom_parser<json>;

  // Text and source are kept as views, so both must outlive the parser.
  BoundedDomParser(json& root, std::string_view text, std::string_view source, std::size_t maxDepth)
      : dom_(root, true), text_(text), source_(source), maxDepth_(maxDepth) {}

  bool null() { return scalar(dom_.null()); }
  bool boolean(bool v) { return scalar(dom_.boolean(v)); }
  bool number_integer(json::number_integer_t v) { return scalar(dom_.number_integer(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return scalar(dom_.number_unsigned(v)); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return scalar(dom_.number_float(v, s));
  }
  bool string(json::string_t& v) { return scalar(dom_.string(v)); }
  bool binary(json::binary_t& v) { return scalar(dom_.binary(v)); }

  bool start_object(std::size_t n) {
    // Entering comes first, so a level over the limit is refused before the DOM grows.
    enter(false);
    return dom_.start_object(n);
  }
  bool key(json::string_t& k) {
    // Remembered before the value is read, so a fault inside the value names this field.
    frames_.back().key = k;
    return dom_.key(k);
  }
  bool end_object() {
    leave();
    return dom_.end_object();
  }
  bool start_array(std::size_t n) {
    enter(true);
    return dom_.start_array(n);
  }
  bool end_array() {
    leave();
    return dom_.end_array();
  }

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& /*lastToken*/, const Exception& e) {
    // The library counts the bytes read, so the offending one is a step back: position 5 means
    // index 4. Zero is kept apart because the unsigned subtraction would wrap.
    fail("bad JSON at " + where(text_, position == 0 ? 0 : position - 1) + ": " +
         shortened(plainMessage(e.what())));
    return false;
  }

  [[noreturn]] void fail(const std::string& problem) const {
    // The object is the innermost enclosing JSON object; the field is the path below it.
    std::size_t lastObject = 0;
    // With an object at "assets", an array at 3 and an object at "speed" open, the last object is
    // frame 2, so frames 0 and 1 give "assets[3]" and frame 2 gives "speed". If only arrays are
    // open, lastObject stays 0 and the whole path becomes the field.
    for (std::size_t i = frames_.size(); i-- > 0;)
      if (!frames_[i].isArray) {
        lastObject = i;
        break;
      }
    std::string object, field;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      std::string& out = i < lastObject ? object : field;
      const Frame& f = frames_[i];
      if (f.isArray)
        out += "[" + std::to_string(f.index) + "]";
      else if (!f.key.empty())
        out += (out.empty() ? "" : ".") + f.key;
    }
    throw InputError(std::string(source_), shortened(object), shortened(field), problem);
  }

 private:
  // One open container. The index counts finished elements, which makes it the index of the one
  // being read; the key is empty between members.
  struct Frame {
    bool isArray;
    std::string key;
    std::size_t index = 0;
  };

  // The DOM call has already run as the argument, so if it throws, the path still points at this
  // value.
  bool scalar(bool result) {
    next();
    return result;
  }
  // A value is complete: the enclosing array moves to its next element, the enclosing
  // object waits for its next key.
  void next() {
    // No open container means the root value itself is complete.
    if (frames_.empty()) return;
    if (frames_.back().isArray)
      ++frames_.back().index;
    else
      frames_.back().key.clear();
  }
  void enter(bool isArray) {
    // With a limit of 2, the third opening bracket finds two frames and fails.
    if (frames_.size() >= maxDepth_)
      fail("values nest deeper than " + std::to_string(maxDepth_) + " levels");
    frames_.push_back({isArray, {}, 0});
  }
  void leave() {
    // A closed container is itself a finished value of its parent, hence the step after the pop.
    frames_.pop_back();
    next();
  }

  Dom dom_;
  std::string_view text_;
  std::string_view source_;
  std::size_t maxDepth_;
  std::vector<Frame> frames_;
};

}  // namespace

json readJson(std::string_view text, std::string_view source, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes)
    throw InputError(std::string(source), "", "",
                     "too large: " + std::to_string(text.size()) + " bytes (at most " +
                         std::to_string(limits.maxBytes) + ")");
  json root;
  BoundedDomParser parser(root, text, source, limits.maxDepth);
  try {
    // The result needs no check, because parse_error() throws instead of returning false.
    json::sax_parse(text.begin(), text.end(), &parser);
  } catch (const InputError&) {
    throw;
  } catch (const json::exception& e) {
    // For errors thrown while building the DOM; the parser's stack still tells where.
    parser.fail("bad JSON: " + shortened(plainMessage(e.what())));
  } catch (const std::bad_alloc&) {
    throw InputError(std::string(source), "", "", "too large to read");
  }
  return root;
}

json readJsonFile(const std::filesystem::path& file, const JsonLimits& limits) {
  const std::string name = file.string();
  std::error_code error;
  // A missing file gives false here and is reported by file_size() below with the system's reason.
  if (std::filesystem::is_directory(file, error))
    throw InputError(name, "", "", "is a folder, not a file");
  const auto size = std::filesystem::file_size(file, error);
  if (error) throw InputError(name, "", "", "cannot open the file (" + error.message() + ")");
  if (size > limits.maxBytes)
    throw InputError(name, "", "",
                     "too large: " + std::to_string(size) + " bytes (at most " +
                         std::to_string(limits.maxBytes) + ")");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw InputError(name, "", "", "cannot open the file");
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Drops the unread tail if the file became shorter after its size was taken.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return readJson(text, name, limits);
}

}  // namespace engine
