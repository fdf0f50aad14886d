/*
 * Builds a window and its GL context in a fixed order: hints, video subsystem, GL library, window
 * with context, GL functions, then vsync. Each step needs the ones before it, and a failure after
 * the window exists is cleaned up by the destructor. The remaining methods are thin calls on the
 * stored window and context. Those that use GL or the swap interval act on whichever context is
 * current, so makeCurrent() has to come first if another one was made current in between.
 */
#include "engine/platform/Window.h"

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace engine::platform {

namespace {

void setError(std::string* out, const std::string& what) {
  spdlog::error("platform: {}", what);
  if (out) *out = what;
}

// GLEW looks for GLX; under EGL (offscreen, Wayland) it reports "no GLX
// display" after the core functions are already loaded. Check for the ones we
// rely on instead of trusting the code.
std::string loadGl() {
  // Makes GLEW look up entry points without relying on the extension string, which a core profile
  // context no longer offers in its old form.
  glewExperimental = GL_TRUE;
  const GLenum err = glewInit();
  if (err != GLEW_OK && err != GLEW_ERROR_NO_GLX_DISPLAY)
    return std::string("glewInit failed: ") +
           reinterpret_cast<const char*>(glewGetErrorString(err));
  // glewInit can itself leave a GL error behind in a core context; emptying the queue keeps later
  // error checks from reporting it.
  while (glGetError() != GL_NO_ERROR) {
  }
  if (!glGenVertexArrays || !glCreateShader || !glDrawElementsInstanced || !glVertexAttribDivisor ||
      !glGenFramebuffers || !glBufferSubData)
    return "OpenGL 3.3 functions are missing after loading";
  return {};
}

SDL_Window* createWithContext(const WindowOptions& o, int samples, SDL_GLContext* context) {
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  // Attributes persist between calls, so the second try with 0 samples must write both values
  // again to undo what the first try asked for.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);

  int w = o.width, h = o.height;
  // Only a portrait size is turned: 540x960 becomes 960x540, while 1280x720 stays as it is.
  if (o.landscape && w < h) std::swap(w, h);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!win) return nullptr;
  *context = SDL_GL_CreateContext(win);
  // The window goes too, so the caller gets both or neither and can try again with other settings.
  if (!*context) {
    SDL_DestroyWindow(win);
    return nullptr;
  }
  return win;
}

}  // namespace

std::unique_ptr<Window> Window::create(const WindowOptions& options, std::string* error) {
  // Touch and mouse stay separate: the input layer decides whether a mouse
  // drag counts as a touch.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    setError(error, std::string("SDL video init failed: ") + SDL_GetError());
    return nullptr;
  }
  // The video subsystem and the GL driver stay loaded until the process ends:
  // Mesa's drivers leak when they are unloaded (sanitizer runs report it), and
  // a window made again later does not pay for loading them twice.
  static std::once_flag keepGlLoaded;
  // SDL counts loads of the GL library, so this extra one keeps the count above zero when the last
  // window is destroyed. A failure is only a warning, because creating an OpenGL window loads the
  // library itself.
  std::call_once(keepGlLoaded, [] {
    if (SDL_GL_LoadLibrary(nullptr) != 0)
      spdlog::warn("platform: cannot preload the GL library: {}", SDL_GetError());
  });
  // The constructor is private, so make_unique cannot reach it. From here on each early return
  // runs the destructor, which copes with a missing window or context.
  std::unique_ptr<Window> win(new Window());
  SDL_GLContext ctx = nullptr;
  win->window_ = createWithContext(options, options.msaaSamples, &ctx);
  if (!win->window_ && options.msaaSamples > 0) {
    spdlog::warn("platform: no {}x multisampling ({}), trying without", options.msaaSamples,
                 SDL_GetError());
    win->window_ = createWithContext(options, 0, &ctx);
  }
  if (!win->window_) {
    setError(error, std::string("cannot create an OpenGL 3.3 core window: ") + SDL_GetError());
    return nullptr;
  }
  win->context_ = ctx;
  SDL_GL_MakeCurrent(win->window_, ctx);
  // Looking up GL functions needs a current context, so this has to follow SDL_GL_MakeCurrent.
  if (std::string why = loadGl(); !why.empty()) {
    setError(error, why);
    return nullptr;  // the destructor releases what was made
  }
  win->setVsync(options.vsync);
  spdlog::debug("platform: video driver '{}', {}", win->videoDriver(), win->glRenderer());
  return win;
}

Window::~Window() {
  // The context goes before the window it was created for.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

float Window::pixelScale() const {
  const glm::ivec2 w = windowSize();
  // A 540 unit wide window with 1080 pixels gives 2; a width of zero gives 1 instead of a division
  // by zero.
  return w.x > 0 ? static_cast<float>(drawableSize().x) / static_cast<float>(w.x) : 1.f;
}

void Window::swapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::waitForSubmittedFrames() {
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (!fence) {
    // Without a fence, glFinish does the same wait but has no time limit.
    glFinish();
    return;
  }
  constexpr GLuint64 kOneSecond = 1'000'000'000;
  // The flush bit sends the fence to the GPU; without it the fence could sit in the command buffer
  // while this waits out the full second. The result is not looked at, so after a timeout the game
  // simply goes on.
  glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kOneSecond);
  glDeleteSync(fence);
}

void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) !=
         0;
}

void Window::setFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    spdlog::warn("platform: cannot switch fullscreen {}: {}", on ? "on" : "off", SDL_GetError());
}

void Window::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

bool Window::setVsync(bool on) {
  const bool ok = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
  // True only when vsync was asked for and the driver accepted it.
  vsync_ = on && ok;
  if (on && !ok) spdlog::debug("platform: no vsync on this driver; frames are paced by the clock");
  return ok;
}

int Window::refreshRateHz() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // With a rate of 0, FramePacer::vsyncPaces answers false, which leaves the pacing to the clock.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

std::string Window::videoDriver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  return d ? d : "";
}

std::string Window::glRenderer() const {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(r ? r : "?") + " / " + (v ? v : "?");
}

}  // namespace engine::platform
