#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Scrolls the main texture of one material of its object's renderer at a constant rate.
// The offset grows without wrapping.
class AutoScrollUV : public engine::Component {
 public:
  int targetMaterialSlot = 0;
  glm::vec2 scrollSpeed{0.f};  // texture units per second

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void update() override;

  glm::vec2 Offset() const { return offset_; }

 private:
  engine::Ref<engine::Component> renderer_;  // implements engine::IRendererMaterials
  glm::vec2 offset_{0.f};
  bool ready_ = false;
};
