/*
 * Keeps the last kHistory frame times in a ring and draws them with the latest timings and render
 * counts. addFrame() feeds the ring once per frame; draw() only reads, and needs an ImGui frame in
 * progress.
 */
#include "engine/render/FrameOverlay.h"

#include <imgui.h>

#include <algorithm>

namespace engine::render {

void FrameOverlay::addFrame(double frameMs, double simMs, double renderMs) {
  frameMs_[next_] = static_cast<float>(frameMs);
  next_ = (next_ + 1) % kHistory;
  count_ = std::min(count_ + 1, kHistory);
  lastFrame_ = frameMs;
  lastSim_ = simMs;
  lastRender_ = renderMs;
}

double FrameOverlay::averageFrameMs() const {
  if (count_ == 0) return 0.0;
  double sum = 0;
  // Slots 0 to count_ - 1 are the filled ones both before and after the ring wraps, and order does
  // not matter for a sum.
  for (int i = 0; i < count_; ++i) sum += frameMs_[i];
  return sum / count_;
}

double FrameOverlay::worstFrameMs() const {
  float worst = 0;
  for (int i = 0; i < count_; ++i) worst = std::max(worst, frameMs_[i]);
  return worst;
}

void FrameOverlay::draw(const RenderStats& s, int widthPx, int heightPx) const {
  std::array<float, kHistory> ordered{};
  // Starts at the oldest slot so the newest bar is on the right. After three frames next_ is 3, so
  // the unused zeros come first and slots 0, 1 and 2 last.
  for (int i = 0; i < kHistory; ++i) ordered[i] = frameMs_[(next_ + i) % kHistory];
  // The shorter side decides: 1080x1920 gives 2, and anything under 540 stays at 1.
  const float scale = std::max(1.f, static_cast<float>(std::min(widthPx, heightPx)) / 540.f);
  ImGui::SetNextWindowPos(ImVec2(8.f * scale, 8.f * scale));
  ImGui::SetNextWindowBgAlpha(0.65f);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  if (ImGui::Begin("##frame-overlay", nullptr, flags)) {
    ImGui::SetWindowFontScale(scale);
    const double fps = lastFrame_ > 0 ? 1000.0 / lastFrame_ : 0.0;
    ImGui::Text("frame  %6.2f ms  (%.0f fps)", lastFrame_, fps);
    ImGui::Text("sim    %6.2f ms", lastSim_);
    ImGui::Text("render %6.2f ms", lastRender_);
    ImGui::Text("avg %.2f  worst %.2f ms", averageFrameMs(), worstFrameMs());
    ImGui::PlotHistogram("##frames", ordered.data(), kHistory, 0, "frame ms (0-33)", 0.f, 33.3f,
                         ImVec2(220.f * scale, 50.f * scale));
    ImGui::Text("draw calls %d  (scene %d, particles %d, ui %d)", s.drawCalls, s.sceneDrawCalls,
                s.particleDrawCalls, s.uiDrawCalls);
    ImGui::Text("objects %d  triangles %d  particles %d", s.instances, s.triangles, s.particles);
  }
  // ImGui requires End() even when Begin() returned false.
  ImGui::End();
}

}  // namespace engine::render
