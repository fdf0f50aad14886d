/*
 * Sets up the GL passes and one ImGui context, then turns each RenderFrame into pixels in a fixed
 * order: clear, scene meshes, particles, game UI, debug windows, overlay. Renderer forwards its
 * calls to Impl, which holds the textures shared by the passes and the size and statistics of the
 * last frame. Counts for a frame gather in a local RenderStats and replace the stored one only at
 * the end, so readers see a finished frame. GL calls run from creation to destruction, so the
 * context must stay current throughout.
 */
#include "engine/render/Renderer.h"

#include <GL/glew.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/render/FrameOverlay.h"
#include "engine/render/MeshPass.h"
#include "engine/render/ParticlePass.h"
#include "engine/render/UiPass.h"

namespace engine::render {

namespace {

const char* const kFontCandidates[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
};

// The error_code overload turns a failed lookup into false instead of an exception.
bool isFile(const std::string& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// A steady clock does not jump when the system time is changed, so differences between two calls
// are not negative.
double nowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The destructor body runs before the members are destroyed, so ImGui goes first and the passes
// and textures after it.
struct Renderer::Impl {
  RendererOptions options;
  ImGuiContext* imgui = nullptr;
  // Set only once the back-end has started; create() can fail before that, and shutting down a
  // back-end that never started trips an ImGui assertion.
  bool imguiBackend = false;
  ImFont* uiFont = nullptr;
  std::unique_ptr<TextureStore> textures;
  MeshPass meshes;
  ParticlePass particles;
  FrameOverlay overlay;
  bool overlayVisible = false;
  RenderStats stats;
  // 0 until the first render, which has no earlier start to measure from.
  double lastRenderStart = 0.0;
  // Pixel size of the last frame drawn; readPixels() reads back this area.
  int width = 0, height = 0;
  std::function<void()> debugUi;

  ~Impl() {
    if (imgui) {
      ImGui::SetCurrentContext(imgui);
      // The back-end keeps its state inside the context, so it has to shut down while that context
      // still exists and is current.
      if (imguiBackend) ImGui_ImplOpenGL3_Shutdown();
      ImGui::DestroyContext(imgui);
    }
  }

  bool initImGui(std::string& why) {
    IMGUI_CHECKVERSION();
    imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui);
    ImGuiIO& io = ImGui::GetIO();
    // Null names stop ImGui from reading or writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Leaves the mouse cursor's shape to the application.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    ImGui::StyleColorsDark();
    ImFont* overlayFont = io.Fonts->AddFontDefault();

    std::string path = options.uiFontPath;
    if (!path.empty() && !isFile(path)) {
      spdlog::warn("render: UI font '{}' not found; using the default font", path);
      // Clearing the path lets the candidate search below run, so a wrong setting can still end
      // with an installed font.
      path.clear();
    }
    if (path.empty())
      for (const char* c : kFontCandidates)
        if (isFile(c)) {
          path = c;
          break;
        }
    if (!path.empty()) {
      ImFontConfig cfg;
      // At 64 pixels the glyphs are already large; oversampling would multiply their area in the
      // atlas.
      cfg.OversampleH = 1;
      cfg.OversampleV = 1;
      uiFont = io.Fonts->AddFontFromFileTTF(path.c_str(), options.uiFontPixelSize, &cfg,
                                            io.Fonts->GetGlyphRangesDefault());
    }
    // Reached with no path found or with a file that ImGui could not load; measureText() and the
    // UI then share the overlay's font.
    if (!uiFont) {
      spdlog::warn(
          "render: no TrueType UI font (install fonts-dejavu-core); text uses ImGui's small "
          "default font");
      uiFont = overlayFont;
    }
    io.FontDefault = overlayFont;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
      why = "ImGui's OpenGL 3 back-end did not start";
      return false;
    }
    imguiBackend = true;
    return true;
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(const RendererOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Renderer> {
    spdlog::error("render: {}", why);
    if (error) *error = why;
    return nullptr;
  };
  // Without a current context this returns null, and the version queries below would mean nothing.
  if (!glGetString(GL_VERSION)) return fail("no current OpenGL context");
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Version 4.1 becomes 41 and passes; 3.2 becomes 32 and is refused.
  if (major * 10 + minor < 33)
    return fail("OpenGL 3.3 is needed, the context has " + std::to_string(major) + "." +
                std::to_string(minor));
  // The constructor is private, so make_unique cannot reach it. A failure further down destroys r
  // and with it whatever was already set up.
  std::unique_ptr<Renderer> r(new Renderer());
  Impl& m = *r->impl_;
  m.options = options;
  // The store creates GL textures in its constructor, so it waits until the context has been
  // checked rather than being built with Impl.
  m.textures = std::make_unique<TextureStore>();
  if (!m.meshes.init() || !m.particles.init()) return fail("shaders failed to build (see above)");
  std::string why;
  if (!m.initImGui(why)) return fail(why);
  return r;
}

MeshId Renderer::createMesh(const MeshData& data) { return impl_->meshes.createMesh(data); }
void Renderer::destroyMesh(MeshId id) { impl_->meshes.destroyMesh(id); }

TextureId Renderer::loadTexture(const std::string& path, const TextureOptions& o) {
  return impl_->textures->load(path, o);
}
TextureId Renderer::createTexture(int w, int h, const uint8_t* rgba, const TextureOptions& o) {
  return impl_->textures->create(w, h, rgba, o);
}
void Renderer::destroyTexture(TextureId id) { impl_->textures->destroy(id); }
TextureId Renderer::builtinTexture(BuiltinTexture t) const { return impl_->textures->builtin(t); }
glm::ivec2 Renderer::textureSize(TextureId id) const { return impl_->textures->size(id); }

const RenderStats& Renderer::lastStats() const { return impl_->stats; }

UiViewport Renderer::uiViewport(int w, int h) const {
  return UiViewport::fit(w, h, impl_->options.designSize);
}

glm::vec2 Renderer::measureText(std::string_view text, float size, float wrapWidth) const {
  // Another ImGui context may be current, since this can be called outside render().
  ImGui::SetCurrentContext(impl_->imgui);
  return UiPass::measure(impl_->uiFont, text, size, wrapWidth);
}

void Renderer::setOverlayVisible(bool on) { impl_->overlayVisible = on; }
bool Renderer::overlayVisible() const { return impl_->overlayVisible; }
void Renderer::reportFrameTimes(double frameMs, double simMs) {
  impl_->overlay.addFrame(frameMs, simMs, impl_->stats.cpuMs);
}
void Renderer::setDebugUi(std::function<void()> callback) { impl_->debugUi = std::move(callback); }
ImGuiContext* Renderer::imguiContext() const { return impl_->imgui; }

void Renderer::render(const RenderFrame& frame, int w, int h) {
  Impl& m = *impl_;
  // Returning this early keeps the old size and statistics, so both still describe the last frame
  // drawn.
  if (w <= 0 || h <= 0) return;  // minimised
  const double t0 = nowSeconds();
  // ImGui needs a positive time step. The first frame counts as 1/60 s, and a 5 s pause is cut to
  // 1 s.
  const double dt =
      m.lastRenderStart > 0 ? std::clamp(t0 - m.lastRenderStart, 1e-4, 1.0) : 1.0 / 60.0;
  m.lastRenderStart = t0;
  m.width = w;
  m.height = h;
  RenderStats s;

  glViewport(0, 0, w, h);
  // The scissor box and the depth mask also limit glClear, so either one left over from earlier
  // drawing would leave old pixels or depth behind.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const glm::vec4 c = frame.camera.clearColour;
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const glm::mat4 viewProj =
      frame.camera.projectionMatrix(static_cast<float>(w) / static_cast<float>(h)) *
      frame.camera.viewMatrix();
  s.sceneDrawCalls = m.meshes.draw(frame, viewProj, *m.textures, &s.instances, &s.triangles);
  // With 10 items submitted and 8 drawn, 2 were skipped.
  s.skippedItems = static_cast<int>(frame.items.size()) - s.instances;
  s.particleDrawCalls = m.particles.draw(frame, viewProj, *m.textures);
  s.particles = static_cast<int>(frame.particles.size());

  ImGui::SetCurrentContext(m.imgui);
  ImGuiIO& io = ImGui::GetIO();
  // The display size is already in framebuffer pixels, hence the scale of 1.
  io.DisplaySize = ImVec2(static_cast<float>(w), static_cast<float>(h));
  io.DisplayFramebufferScale = ImVec2(1.f, 1.f);
  io.DeltaTime = static_cast<float>(dt);
  ImGui_ImplOpenGL3_NewFrame();
  // Once the back-end has uploaded the font atlas, its CPU copy (2.5 MB at 512x1024) goes.
  if (io.Fonts->TexPixelsAlpha8 || io.Fonts->TexPixelsRGBA32) io.Fonts->ClearTexData();
  ImGui::NewFrame();
  // The background list lies beneath every ImGui window, so debug windows and the overlay stay on
  // top of the game UI.
  s.uiCommands = UiPass::build(frame.ui, *ImGui::GetBackgroundDrawList(), uiViewport(w, h),
                               *m.textures, m.uiFont, m.options.clipUiToDesignArea);
  if (m.debugUi) m.debugUi();
  // The overlay gets the previous frame's statistics, because those in s are not complete until
  // this draw data has been submitted.
  if (m.overlayVisible) m.overlay.draw(m.stats, w, h);
  ImGui::Render();
  ImDrawData* dd = ImGui::GetDrawData();
  for (int i = 0; i < dd->CmdListsCount; ++i)
    for (const ImDrawCmd& cmd : dd->CmdLists[i]->CmdBuffer)
      if (!cmd.UserCallback && cmd.ElemCount > 0) ++s.uiDrawCalls;
  ImGui_ImplOpenGL3_RenderDrawData(dd);

  s.drawCalls = s.sceneDrawCalls + s.particleDrawCalls + s.uiDrawCalls;
  s.cpuMs = (nowSeconds() - t0) * 1000.0;
  // Published last, after the UI draws and the CPU time are known.
  m.stats = s;
}

// Gives an empty image before the first successful render.
Image Renderer::readPixels() const {
  Image img;
  if (impl_->width <= 0 || impl_->height <= 0) return img;
  img.width = impl_->width;
  img.height = impl_->height;
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  std::vector<uint8_t> raw(img.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // Rows are copied in reverse: with a height of 4, output row 0 comes from GL row 3.
  const size_t row = static_cast<size_t>(img.width) * 4;
  for (int y = 0; y < img.height; ++y)  // GL's rows start at the bottom
    std::copy_n(raw.data() + (img.height - 1 - y) * row, row, img.rgba.data() + y * row);
  return img;
}

bool Renderer::writePng(const std::string& path) const {
  // The qualifier is needed because the member of the same name hides the free function.
  return render::writePng(readPixels(), path);
}

}  // namespace engine::render
