/*
 * Gives a test suite a hidden window with an OpenGL context and a renderer drawing into it. The
 * window is created first because the renderer needs its context, and they are released in the
 * opposite order. If either creation fails, the reason is kept and each test is skipped, so test
 * bodies can use both pointers unchecked.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

// One hidden offscreen window and renderer shared by a test suite. CI has no
// screen: SDL's offscreen driver renders through EGL (Mesa).
class GlFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 270;
  static constexpr int kHeight = 480;

  static void SetUpTestSuite() {
    // SDL reads this variable when its video part starts, so it must be set before the window is
    // created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::platform::WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.vsync = false;
    window_ = engine::platform::Window::create(o, &why_);
    if (window_) renderer_ = engine::render::Renderer::create({}, &why_);
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    window_.reset();
  }
  void SetUp() override {
    if (!window_ || !renderer_)
      GTEST_SKIP() << "no OpenGL 3.3 context on the offscreen driver: " << why_;
  }

  static engine::render::Image draw(const engine::render::RenderFrame& f) {
    renderer_->render(f, kWidth, kHeight);
    return renderer_->readPixels();
  }

  static inline std::unique_ptr<engine::platform::Window> window_;
  static inline std::unique_ptr<engine::render::Renderer> renderer_;
  static inline std::string why_;
};

inline std::string testOutputPath(const std::string& name) {
  const std::string dir = std::string(GAME_BINARY_DIR) + "/test-output";
  std::system(("mkdir -p '" + dir + "'").c_str());
  return dir + "/" + name;
}
