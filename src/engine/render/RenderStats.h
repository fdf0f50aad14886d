#pragma once

namespace engine::render {

// What the last render() did.
struct RenderStats {
  int drawCalls = 0;  // everything: scene + particles + UI + overlay
  int sceneDrawCalls = 0;
  int particleDrawCalls = 0;
  int uiDrawCalls = 0;  // ImGui draw commands (UI and overlay)
  int instances = 0;    // scene items drawn
  int triangles = 0;    // scene triangles
  int particles = 0;
  int uiCommands = 0;
  int skippedItems = 0;  // items without a mesh
  double cpuMs = 0.0;    // CPU time inside render()
};

}  // namespace engine::render
