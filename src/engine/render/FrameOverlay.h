#pragma once
#include <array>

#include "engine/render/RenderStats.h"

namespace engine::render {

// The F3 panel: frame, simulation and render times, a frame-time histogram
// and the draw-call counts. Drawn with ImGui widgets inside the current
// ImGui frame.
class FrameOverlay {
 public:
  static constexpr int kHistory = 120;

  void addFrame(double frameMs, double simMs, double renderMs);
  void draw(const RenderStats& stats, int widthPx, int heightPx) const;

  double averageFrameMs() const;
  double worstFrameMs() const;
  int samples() const { return count_; }

 private:
  std::array<float, kHistory> frameMs_{};
  int next_ = 0;
  int count_ = 0;
  double lastFrame_ = 0, lastSim_ = 0, lastRender_ = 0;
};

}  // namespace engine::render
