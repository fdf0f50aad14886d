#pragma once
#include <string>

namespace engine::render {

// A linked GLSL program. Compile and link errors are logged with `name`.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  unsigned id() const { return program_; }
  int uniform(const char* name) const;

 private:
  unsigned program_ = 0;
};

}  // namespace engine::render
