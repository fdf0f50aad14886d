#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class Engine;

// One particle as the renderer draws it: a camera-facing square in world space.
struct ParticleQuadData {
  glm::vec3 position{0.f};  // world
  float size = 1.f;         // world units, edge length
  glm::vec4 colour{1.f};
  float rotation = 0.f;   // radians about the view axis
  bool additive = false;  // else alpha blended
  std::string texture;    // a file under content/textures; empty: the built-in soft dot
};

// Gathers the live particles of every enabled particle system of an engine.
class ParticleRenderList {
 public:
  // Appends one quad per live particle to out (which it does not clear).
  static void collect(Engine& engine, std::vector<ParticleQuadData>& out);
};

}  // namespace engine
