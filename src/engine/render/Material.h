#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/RenderIds.h"

namespace engine::render {

// Named float and vector properties of a material, a small flat map (a
// material has a handful at most). Properties the renderer understands:
//   "_FillAmount"    float  0..1: what it does is the material's `fillMode`
//   "_Color"         vec4   multiplies `colour`
//   "_EmissionColor" vec4   rgb is added like `emission`
// Others are kept for game code and ignored when drawing.
class MaterialProperties {
 public:
  void setFloat(std::string_view name, float v);
  void setVector(std::string_view name, const glm::vec4& v);
  std::optional<float> getFloat(std::string_view name) const;
  std::optional<glm::vec4> getVector(std::string_view name) const;
  bool remove(std::string_view name);
  bool empty() const { return floats_.empty() && vectors_.empty(); }
  const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
  const std::vector<std::pair<std::string, glm::vec4>>& vectors() const { return vectors_; }

 private:
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<std::pair<std::string, glm::vec4>> vectors_;
};

// What a material's "_FillAmount" draws.
enum class FillMode {
  Cut,    // the surface is cut off beyond that fraction of U (progress bars, gauges)
  Flash,  // the surface turns towards `flash`'s colour by that amount (0: not at all)
};

struct Material {
  glm::vec4 colour{1.f};                // linear-ish RGBA, multiplied with the texture
  TextureId mainTexture;                // none: the built-in white texture
  glm::vec2 mainTextureOffset{0.f};     // "_MainTex" offset
  glm::vec2 mainTextureScale{1.f};      // "_MainTex" tiling
  glm::vec3 emission{0.f};              // added after lighting
  glm::vec4 flash{1.f, 1.f, 1.f, 0.f};  // hit flash: rgb, blended in by a (0..1)
  bool transparent = false;             // alpha blended, drawn after opaque things, back to front
  bool unlit = false;                   // colour as is (sky, markers), still fogged
  FillMode fillMode = FillMode::Cut;
  MaterialProperties properties;
};

}  // namespace engine::render
