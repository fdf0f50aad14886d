/*
 * Turns UI commands into ImGui vertices in window pixels. build() walks the command list once, in
 * order, so later commands paint over earlier ones, and it keeps the clip stack balanced. Images
 * and text are first emitted unrotated; the vertices each one added are then turned in place about
 * its pivot. Text goes through layoutLines, which measure() shares, so measured and drawn blocks
 * break lines by the same rules.
 */
#include "engine/render/UiPass.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/render/TextureStore.h"
#include "engine/render/UiGeometry.h"

namespace engine::render {

namespace {

// Clamps each channel before packing to 8 bits, so a brighter-than-white 1.5 becomes 255.
ImU32 toU32(const glm::vec4& c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                               std::clamp(c.b, 0.f, 1.f),
                                               std::clamp(c.a, 0.f, 1.f)));
}

ImVec2 im(glm::vec2 v) { return ImVec2(v.x, v.y); }

ImTextureID textureFor(const TextureStore& textures, TextureId id) {
  return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textures.glName(id)));
}

// Turns every vertex from firstVertex to the end of the buffer, so the caller must note the buffer
// size before emitting and call this before anything else is added.
void rotateRange(ImDrawList& dl, int firstVertex, glm::vec2 pivot, float degrees) {
  if (degrees == 0.f) return;
  for (int i = firstVertex; i < dl.VtxBuffer.Size; ++i) {
    ImVec2& p = dl.VtxBuffer[i].pos;
    const glm::vec2 r = rotateOnScreen({p.x, p.y}, pivot, degrees);
    p = ImVec2(r.x, r.y);
  }
}

// begin and end point into the string that was laid out, which must outlive the line.
struct Line {
  const char* begin;
  const char* end;
  float width;  // in the size it was laid out at
};

// Splits at newlines first, then wraps each paragraph if wrapWidth is above 0. Text ending in a
// newline yields a last empty line: "a\n" gives two lines.
std::vector<Line> layoutLines(ImFont* font, std::string_view text, float size, float wrapWidth) {
  std::vector<Line> lines;
  const char* s = text.data();
  const char* end = text.data() + text.size();
  const float scale = size / font->FontSize;
  while (s <= end) {
    const char* para = std::find(s, end, '\n');
    const char* p = s;
    // The body runs once even for an empty paragraph, so blank lines keep their height.
    do {
      const char* lineEnd = para;
      if (wrapWidth > 0.f && p < para) {
        lineEnd = font->CalcWordWrapPositionA(scale, p, para, wrapWidth);
        // Forces progress; without it a box too narrow for one glyph could loop forever.
        if (lineEnd <= p) lineEnd = p + 1;  // a single glyph wider than the box
        if (lineEnd > para) lineEnd = para;
      }
      // Trailing spaces and carriage returns are left out of the width, so they do not shift
      // centred or right-aligned lines.
      const char* trimmed = lineEnd;
      while (trimmed > p && (trimmed[-1] == ' ' || trimmed[-1] == '\r')) --trimmed;
      lines.push_back({p, trimmed, font->CalcTextSizeA(size, FLT_MAX, 0.f, p, trimmed).x});
      // Continues from the untrimmed end and skips the spaces at the break, so a wrapped line does
      // not start indented.
      p = lineEnd;
      while (p < para && *p == ' ') ++p;
    } while (p < para);
    if (para == end) break;
    s = para + 1;
  }
  return lines;
}

// A full image with a corner radius uses ImGui's rounded rectangles. Any other is drawn as a fan,
// so a partly filled image has square corners whatever its radius.
void drawImage(ImDrawList& dl, const UiImage& img, const UiViewport& vp,
               const TextureStore& textures) {
  const int first = dl.VtxBuffer.Size;
  const UiRect r{vp.toWindow(img.rect.min), vp.toWindow(img.rect.max)};
  const ImU32 col = toU32(img.colour);
  const bool full = img.fillAmount >= 1.f;
  if (full && img.cornerRadius > 0.f) {
    const float rounding = img.cornerRadius * vp.scale;
    if (img.texture.valid())
      dl.AddImageRounded(textureFor(textures, img.texture), im(r.min), im(r.max),
                         ImVec2(img.uv.x, img.uv.y), ImVec2(img.uv.z, img.uv.w), col, rounding);
    else
      dl.AddRectFilled(im(r.min), im(r.max), col, rounding);
  } else {
    const std::vector<UiVertex> fan =
        fillFan(r, img.uv, img.fillAmount, img.fillMethod, img.fillOrigin, img.clockwise);
    // Returns before the texture is pushed, so push and pop stay paired.
    if (fan.size() < 3) return;
    const bool textured = img.texture.valid();
    if (textured) dl.PushTextureID(textureFor(textures, img.texture));
    // Untextured fans sample the font atlas's white pixel, which leaves the vertex colour
    // unchanged; this relies on the atlas being the current texture.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    const int n = static_cast<int>(fan.size());
    // A fan of n vertices has n - 2 triangles: 4 vertices need 6 indices. The writes below must
    // match the reserved counts exactly.
    dl.PrimReserve((n - 2) * 3, n);
    // Read after PrimReserve, which may start a new vertex offset and reset the index, and before
    // PrimWriteVtx, which advances it.
    const ImDrawIdx base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    for (int i = 1; i + 1 < n; ++i) {
      dl.PrimWriteIdx(base);
      dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
      dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    for (const UiVertex& v : fan) dl.PrimWriteVtx(im(v.position), textured ? im(v.uv) : white, col);
    if (textured) dl.PopTextureID();
  }
  // The pivot is a fraction of the rect: (0.5, 0.5) is its centre.
  const glm::vec2 pivot = r.min + r.size() * img.pivot;
  rotateRange(dl, first, pivot, img.rotationDegrees);
}

// Draws one laid-out line at x, stretch by stretch in the colours of the spans.
void drawSpans(ImDrawList& dl, ImFont* font, float sizePx, ImVec2 at, const Line& line,
               const char* textStart, const std::vector<ColourSpan>& spans, ImU32 labelColour,
               float labelAlpha) {
  // Only drawn stretches advance x, so the spans must be in text order and cover the line; bytes
  // outside every span are not drawn.
  float x = at.x;
  for (const ColourSpan& span : spans) {
    // Cuts the span to this line: for a line over bytes 5 to 12, a span over 0 to 8 draws 5 to 8.
    const char* b = std::max(line.begin, textStart + span.begin);
    const char* e = std::min(line.end, textStart + span.end);
    if (b >= e) continue;
    glm::vec4 c = span.colour;
    // Multiplying by the label's alpha makes tinted words fade along with the label.
    c.a *= labelAlpha;
    dl.AddText(font, sizePx, ImVec2(x, at.y), span.tinted ? toU32(c) : labelColour, b, e);
    x += font->CalcTextSizeA(sizePx, FLT_MAX, 0.f, b, e).x;
  }
}

// Lays the text out once, then draws every line once per pass: shadow, outline, then the text
// itself on top.
void drawText(ImDrawList& dl, const UiText& t, const UiViewport& vp, ImFont* font) {
  if (t.text.empty() || t.size <= 0.f || !font) return;
  const int first = dl.VtxBuffer.Size;
  const float sizePx = t.size * vp.scale;
  const UiRect r{vp.toWindow(t.rect.min), vp.toWindow(t.rect.max)};
  std::vector<ColourSpan> spans;
  const bool rich = t.text.find("<color=") != std::string::npos;
  // The spans index the stripped text, not the tagged source. plain must stay alive to the end,
  // since shown and lines point into it.
  const std::string plain = rich ? stripColourTags(t.text, spans) : std::string();
  const std::string_view shown = rich ? std::string_view(plain) : std::string_view(t.text);
  const std::vector<Line> lines = layoutLines(font, shown, sizePx, t.wrap ? r.width() : 0.f);
  const float total = sizePx * static_cast<float>(lines.size());
  float y = r.min.y;
  // Three 20 px lines in a 100 px high rect start 20 px below its top. A block taller than the
  // rect spills over both ends equally.
  if (t.alignV == UiAlignV::Middle) y = r.centre().y - total * 0.5f;
  if (t.alignV == UiAlignV::Bottom) y = r.max.y - total;

  struct Pass {
    glm::vec2 offset;
    ImU32 colour;
  };
  std::vector<Pass> passes;
  if (t.shadowOffset != glm::vec2(0.f) && t.shadowColour.a > 0.f)
    passes.push_back({t.shadowOffset * vp.scale, toU32(t.shadowColour)});
  if (t.outlineWidth > 0.f && t.outlineColour.a > 0.f) {
    const float w = t.outlineWidth * vp.scale;
    // Eight shifted copies form the outline; 0.7 is about 1/√2, so the diagonal copies sit about
    // as far out as the straight ones.
    for (glm::vec2 d : {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1),
                        glm::vec2(-0.7f, -0.7f), glm::vec2(0.7f, -0.7f), glm::vec2(-0.7f, 0.7f),
                        glm::vec2(0.7f, 0.7f)})
      passes.push_back({d * w, toU32(t.outlineColour)});
  }
  passes.push_back({glm::vec2(0.f), toU32(t.colour)});

  for (size_t p = 0; p < passes.size(); ++p) {
    const Pass& pass = passes[p];
    // Only the last pass uses the span colours; shadow and outline keep one colour throughout.
    const bool colouredPass = rich && p + 1 == passes.size();
    float ly = y;
    for (const Line& line : lines) {
      float x = r.min.x;
      if (t.alignH == UiAlignH::Center) x = r.centre().x - line.width * 0.5f;
      if (t.alignH == UiAlignH::Right) x = r.max.x - line.width;
      const ImVec2 at(x + pass.offset.x, ly + pass.offset.y);
      if (line.end > line.begin) {
        if (colouredPass)
          drawSpans(dl, font, sizePx, at, line, shown.data(), spans, pass.colour, t.colour.a);
        else
          dl.AddText(font, sizePx, at, pass.colour, line.begin, line.end);
      }
      ly += sizePx;
    }
  }
  const glm::vec2 pivot = r.min + r.size() * t.pivot;
  rotateRange(dl, first, pivot, t.rotationDegrees);
}

}  // namespace

int UiPass::build(const UiDrawList& list, ImDrawList& dl, const UiViewport& vp,
                  const TextureStore& textures, ImFont* font, bool clipToDesignArea) {
  // Counts the clip rects still open, so those the list leaves unclosed are popped at the end and
  // do not affect later drawing.
  int pushed = 0;
  if (clipToDesignArea) {
    dl.PushClipRect(im(vp.windowMin()), im(vp.windowMax()), true);
    ++pushed;
  }
  // Counts image and text commands, including those that turn out to have nothing to draw; clip
  // commands are not counted.
  int drawn = 0;
  for (const UiCommand& c : list.commands()) {
    std::visit(
        [&](const auto& cmd) {
          using T = std::decay_t<decltype(cmd)>;
          if constexpr (std::is_same_v<T, UiImage>) {
            drawImage(dl, cmd, vp, textures);
            ++drawn;
          } else if constexpr (std::is_same_v<T, UiText>) {
            drawText(dl, cmd, vp, font);
            ++drawn;
          } else if constexpr (std::is_same_v<T, UiPushClip>) {
            // The last argument intersects with the current clip, so a nested clip can only shrink
            // the visible area.
            dl.PushClipRect(im(vp.toWindow(cmd.rect.min)), im(vp.toWindow(cmd.rect.max)), true);
            ++pushed;
          } else {
            // The design-area clip sits at the bottom of the stack and is not the list's to pop.
            const int own = clipToDesignArea ? 1 : 0;
            if (pushed > own) {  // an unmatched pop is ignored
              dl.PopClipRect();
              --pushed;
            }
          }
        },
        c);
  }
  while (pushed-- > 0) dl.PopClipRect();
  return drawn;
}

// Tags are stripped before measuring, so they add no width. Height is line count times size: two
// lines at size 30 are 60 high.
glm::vec2 UiPass::measure(ImFont* font, std::string_view text, float size, float wrapWidth) {
  if (!font || text.empty() || size <= 0.f) return {0.f, 0.f};
  std::vector<ColourSpan> spans;
  const std::string plain = stripColourTags(text, spans);
  const std::vector<Line> lines = layoutLines(font, plain, size, wrapWidth);
  float w = 0.f;
  for (const Line& l : lines) w = std::max(w, l.width);
  return {w, size * static_cast<float>(lines.size())};
}

}  // namespace engine::render
