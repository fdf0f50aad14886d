#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine::platform {

struct WindowOptions {
  std::string title = "Power Runner";
  int width = 540;  // portrait by default
  int height = 960;
  bool landscape = false;   // swaps width and height
  bool fullscreen = false;  // desktop fullscreen
  bool resizable = true;
  bool hidden = false;  // for tests and captures
  bool vsync = true;
  int msaaSamples = 0;  // 0: off; falls back to off when not available
};

// An SDL window with an OpenGL 3.3 core context, current on the calling
// thread, and the GL functions loaded. Works on a real display and on the
// offscreen (EGL) video driver. SDL video stays initialised after the
// window is gone (see create()); do not call SDL_Quit at exit.
class Window {
 public:
  // Null and a reason in `error` when SDL, the window or the context cannot
  // be made.
  static std::unique_ptr<Window> create(const WindowOptions& options, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 drawableSize() const;  // pixels: what to render at
  glm::ivec2 windowSize() const;    // window units (differs from pixels on high-DPI)
  float pixelScale() const;         // drawable / window width

  void swapBuffers();
  // Waits (at most a second) until the GPU has finished everything submitted so far: a fence
  // after the swap, so the next frame is not submitted while this one is still queued.
  void waitForSubmittedFrames();
  void makeCurrent();

  bool fullscreen() const;
  void setFullscreen(bool on);
  void toggleFullscreen() { setFullscreen(!fullscreen()); }
  void resize(int width, int height);
  void setTitle(const std::string& title);

  bool setVsync(bool on);  // false when the driver refused
  bool vsync() const { return vsync_; }
  int refreshRateHz() const;  // 0 when unknown (offscreen)

  std::string videoDriver() const;
  std::string glRenderer() const;  // GL_RENDERER / GL_VERSION
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace engine::platform
