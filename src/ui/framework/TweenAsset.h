#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"
#include "ui/framework/AnimationInfo.h"

namespace OrbitEngine::Tween {

// A shared panel animation. Panels never play the asset's record itself, only copies of it.
//   {"name": "PopIn", "type": "TweenAsset", "_animation": {"_duration": 0.35, "_animations":
//   [...]}}
class TweenAsset : public engine::Asset {
 public:
  AnimationInfo _animation;
  void reflect(engine::FieldIO& io) override { engine::field(io, "_animation", _animation); }
};

}  // namespace OrbitEngine::Tween
