#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Outside input that cannot be used (a content file, a save record, a replay, a network
// answer): names the source (a file, or what the text was), the object and the field.
class InputError : public std::runtime_error {
 public:
  InputError(std::string source, std::string objectPath, std::string field, std::string problem)
      : std::runtime_error(format(source, objectPath, field, problem)),
        file_(std::move(source)),
        objectPath_(std::move(objectPath)),
        field_(std::move(field)),
        problem_(std::move(problem)) {}
  const std::string& file() const { return file_; }
  const std::string& objectPath() const { return objectPath_; }
  const std::string& field() const { return field_; }
  const std::string& problem() const { return problem_; }

 private:
  static std::string format(const std::string& f, const std::string& o, const std::string& fld,
                            const std::string& p) {
    std::string s = f;
    if (!o.empty()) s += ": object \"" + o + "\"";
    if (!fld.empty()) s += (o.empty() ? ": field \"" : ", field \"") + fld + "\"";
    return s + ": " + p;
  }
  std::string file_, objectPath_, field_, problem_;
};

}  // namespace engine
