/*
 * Links the UI toolkit and the renderer in both directions. prepare gives the UI context the
 * window size and a projection through the main camera, which labels use during the update. append
 * then collects the draw list and convert rewrites it as renderer images and texts, grouped under
 * clips. convert keeps no state between calls, so it must close any clip it opens.
 */
#include "engine/ui_render/UiRenderBridge.h"

#include "engine/core/Engine.h"
#include "engine/render_scene/Camera.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {
render::UiRect toRect(const ui::Rect& r) { return {r.min, r.max}; }

render::UiFillOrigin origin(ui::FillMethod m, int o) {
  using O = render::UiFillOrigin;
  switch (m) {
    case ui::FillMethod::Horizontal:
      return o == 1 ? O::Right : O::Left;
    case ui::FillMethod::Vertical:
      return o == 1 ? O::Top : O::Bottom;
    default: {
      // The clamp keeps any number inside the array: 7 gives Left and -2 gives Bottom.
      const O radial[] = {O::Bottom, O::Right, O::Top, O::Left};
      return radial[std::clamp(o, 0, 3)];
    }
  }
}
}  // namespace

void UiRenderBridge::prepare(Engine& e, glm::vec2 windowPixels) {
  auto& ctx = ui::UiContext::of(e);
  ctx.setScreenSize(windowPixels);
  const RenderSettings& render = RenderSettings::of(e);
  // The window size is copied and stays fixed until the next prepare. The settings are held by
  // reference, so later fog changes count, and they must outlive this projection.
  ctx.setWorldToScreen([windowPixels, &render](const glm::vec3& world) -> std::optional<glm::vec2> {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    const glm::vec3 p = cam->worldToScreenPoint(world, windowPixels);
    // Depth is compared with the near plane, and a point exactly on it is also unseen. With a fog
    // end of 80, depth 80 still shows and 81 does not.
    if (p.z <= cam->nearClipPlane) return std::nullopt;  // behind the camera
    // Past the fog's end nothing of the scene shows, so neither do labels standing there.
    if (render.fog && p.z > render.fogEndDistance) return std::nullopt;
    return glm::vec2(p.x, p.y);
  });
}

void UiRenderBridge::convert(const ui::DrawList& in, render::UiDrawList& out,
                             const std::function<render::TextureId(const std::string&)>& sprites) {
  bool clipOpen = false;
  ui::Rect clip;
  for (const auto& c : in.commands) {
    // Runs of commands that share a clip go inside one push/pop.
    const bool sameClip = clipOpen && c.clipped && c.clip.min == clip.min && c.clip.max == clip.max;
    // Close the old clip before opening another, so clips never nest. Commands clipped by A, A,
    // nothing, B give push A, pop, push B, and the final pop after the loop.
    if (clipOpen && !sameClip) {
      out.popClip();
      clipOpen = false;
    }
    if (c.clipped && !clipOpen) {
      out.pushClip(toRect(c.clip));
      clip = c.clip;
      clipOpen = true;
    }
    if (c.kind == ui::DrawCommand::Kind::Image) {
      render::UiImage img;
      img.rect = toRect(c.rect);
      img.colour = c.colour;
      // Without a name or a lookup, the image keeps its default texture value.
      if (!c.sprite.empty() && sprites) img.texture = sprites(c.sprite);
      img.rotationDegrees = c.rotationDegrees;
      img.pivot = c.pivot;
      img.cornerRadius = c.cornerRadius;
      if (c.filled) {
        img.fillAmount = c.fillAmount;
        img.clockwise = c.fillClockwise;
        img.fillOrigin = origin(c.fillMethod, c.fillOrigin);
        switch (c.fillMethod) {
          case ui::FillMethod::Horizontal:
            img.fillMethod = render::UiFillMethod::Horizontal;
            break;
          case ui::FillMethod::Vertical:
            img.fillMethod = render::UiFillMethod::Vertical;
            break;
          // Quarter and half sweeps draw as the matching part of a full one.
          case ui::FillMethod::Radial90:
            img.fillMethod = render::UiFillMethod::Radial360;
            // A quarter sweep filled to 1 becomes 0.25 of the circle, and one filled to 0.5
            // becomes 0.125.
            img.fillAmount = c.fillAmount * 0.25f;
            break;
          case ui::FillMethod::Radial180:
            img.fillMethod = render::UiFillMethod::Radial360;
            img.fillAmount = c.fillAmount * 0.5f;
            break;
          case ui::FillMethod::Radial360:
            img.fillMethod = render::UiFillMethod::Radial360;
            break;
        }
      }
      out.image(img);
    } else {
      render::UiText t;
      t.text = c.text;
      t.rect = toRect(c.rect);
      t.size = c.fontSize;
      t.colour = c.colour;
      t.wrap = c.wrap;
      t.rotationDegrees = c.rotationDegrees;
      t.pivot = c.pivot;
      // The anchors are listed row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1 is the
      // column and 7 / 3 = 2 the row. Reordering TextAnchor or either align enum would break this.
      const int a = int(c.alignment);
      t.alignH = render::UiAlignH(a % 3);
      t.alignV = render::UiAlignV(a / 3);
      t.outlineWidth = 3.f;  // the game's labels read over any background
      out.text(t);
    }
  }
  if (clipOpen) out.popClip();
}

void UiRenderBridge::append(Engine& e, render::RenderFrame& frame) {
  // convert only adds to its output, so the last frame's UI must be cleared first.
  frame.ui.clear();
  convert(ui::collectDrawList(e), frame.ui, spriteTexture);
}

}  // namespace engine
