#pragma once
#include "engine/core/Reflect.h"

namespace OrbitEngine::UI {

// A cell width used when the grid's last row holds `col` children (col 0: full rows).
struct VariantSizeWithQuantity {
  int col = 0;
  float size = 0.f;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "col", col);
    engine::field(io, "size", size);
  }
};

}  // namespace OrbitEngine::UI
