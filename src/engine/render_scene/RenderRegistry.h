#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class MeshRenderer;
class Camera;
class Light;
class VisibilityOptimizer;

// What can be drawn in one engine: enabled renderers, cameras, lights and visibility optimisers.
// Components add themselves when enabled and leave when disabled, so collecting a frame walks no
// hierarchy.
class RenderRegistry {
 public:
  static RenderRegistry& of(Engine& e);
  void add(MeshRenderer& r) { add(renderers_, &r); }
  void remove(MeshRenderer& r) { remove(renderers_, &r); }
  void add(Camera& c) { add(cameras_, &c); }
  void remove(Camera& c) { remove(cameras_, &c); }
  void add(Light& l) { add(lights_, &l); }
  void remove(Light& l) { remove(lights_, &l); }
  void add(VisibilityOptimizer& o) { add(optimizers_, &o); }
  void remove(VisibilityOptimizer& o) { remove(optimizers_, &o); }
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  // The visibility optimiser in use: the first enabled one, or none.
  VisibilityOptimizer* visibilityOptimizer() const {
    return optimizers_.empty() ? nullptr : optimizers_.front();
  }

 private:
  template <class T>
  static void add(std::vector<T*>& v, T* p) {
    for (auto* x : v)
      if (x == p) return;
    v.push_back(p);
  }
  template <class T>
  static void remove(std::vector<T*>& v, T* p) {
    std::erase(v, p);
  }
  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<VisibilityOptimizer*> optimizers_;
};

}  // namespace engine
