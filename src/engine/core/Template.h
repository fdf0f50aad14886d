#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// An object tree that can be instantiated many times (from content/templates/, or a live
// object cloned by instantiate). Its description is kept parsed; building happens per copy.
class Template {
 public:
  struct Data;
  Template(std::string name, std::string file, std::shared_ptr<const Data> data)
      : name_(std::move(name)), file_(std::move(file)), data_(std::move(data)) {}
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  const Data& data() const { return *data_; }

  // Objects one copy builds, templates included, counted once for the instantiation budget
  // (see ContentLimits); `counting` is set while it is being counted, to stop at a cycle.
  mutable std::optional<std::size_t> objectCount;
  mutable bool counting = false;

 private:
  std::string name_, file_;
  std::shared_ptr<const Data> data_;
};

}  // namespace engine
