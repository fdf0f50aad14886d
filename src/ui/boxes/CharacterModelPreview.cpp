/*
 * Shows a 3D hero inside a rectangle of a UI panel. build makes a stage once, takes the model out
 * of the hero template and collects the renderers. From then on lateUpdate decides whether the
 * panel is visible, switches the renderers and world labels to match, and has place fit the model
 * and backdrop to the rectangle in front of the main camera. The stage hangs under that camera, so
 * positions in place are in camera space.
 */
#include "ui/boxes/CharacterModelPreview.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <optional>

#include "core/GameConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render_scene/Camera.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/WorldLabel.h"
#include "player/PlayerAnimationEventsTriggerer.h"
#include "player/PlayerIngameWardrobe.h"

namespace Runner::Core::UI {

void CharacterModelPreview::reflect(engine::FieldIO& io) {
  engine::field(io, "heroTemplate", heroTemplate);
  engine::field(io, "modelPath", modelPath);
  engine::field(io, "previewController", previewController);
  engine::field(io, "choosedHero", choosedHero);
  engine::field(io, "choosedHat", choosedHat);
  engine::field(io, "choosedWeapon", choosedWeapon);
  engine::field(io, "panel", panel);
  engine::field(io, "viewRect", viewRect);
  engine::field(io, "distance", distance);
  engine::field(io, "modelHeight", modelHeight);
  engine::field(io, "fill", fill);
  engine::field(io, "yaw", yaw);
  engine::field(io, "backdrop", backdrop);
}

void CharacterModelPreview::awake() { build(); }

namespace {
// The part of a model list whose item is this catalogue item.
engine::Ref<engine::GameObject> partOf(const std::vector<CharacterModel::ModelCraft>& parts,
                                       const std::shared_ptr<BaseItem>& item) {
  // A null item gives an empty Ref, the same as an item without a part in the list.
  for (auto& p : parts)
    if (item && p.ID == item) return p.craftPart;
  return {};
}
}  // namespace

void CharacterModelPreview::build() {
  auto& e = engine::Engine::get();
  auto& stage = gameObject().scene()->createObject("Preview Stage");
  stage_ = stage.ref();
  // Under the stage the backdrop moves with the camera, and its renderers are collected and
  // switched together with the model's.
  if (auto* b = backdrop.get()) b->transform().setParent(&stage.transform(), false);
  if (!heroTemplate) {
    spdlog::warn("CharacterModelPreview on \"{}\": no hero template", name());
    return;
  }
  // The whole hero is made inside an object that is never switched on, so nothing of the run
  // wakes up; only its model is kept.
  auto& holder = gameObject().scene()->createObject("Preview Hero Source");
  holder.setActive(false);
  auto& hero = engine::instantiate(*heroTemplate, &holder.transform());
  auto* modelT = hero.transform().find(modelPath);
  auto* model = modelT ? modelT->gameObject().getComponent<CharacterModel>() : nullptr;
  if (!model) {
    spdlog::warn("CharacterModelPreview on \"{}\": the hero template has no model at \"{}\"",
                 name(), modelPath);
    e.destroyImmediate(holder);
    return;
  }
  auto& modelObj = model->gameObject();
  // The model has to leave the holder before the holder is destroyed below, or it would go with
  // it.
  modelObj.transform().setParent(&stage.transform(), false);
  if (auto* w = modelObj.getComponent<PlayerIngameWardrobe>()) {
    // The body renderer is taken over from the wardrobe before that component is destroyed; one
    // already set on the model is kept.
    if (!model->bodyRenderer) model->bodyRenderer = w->bodyRenderer;
    e.destroyImmediate(*w);
  }
  if (auto* t = modelObj.getComponent<PlayerAnimationEventsTriggerer>()) e.destroyImmediate(*t);
  e.destroyImmediate(holder);
  if (auto* config = GameConfig::Instance()) {
    // The configured defaults fill empty slots; a default already set on the model wins.
    if (!model->HatDefault) model->HatDefault = partOf(model->craftHats, config->hatDefault);
    if (!model->WeaponDefault)
      model->WeaponDefault = partOf(model->craftWeapons, config->weaponDefault);
  }
  model->choosedHero = choosedHero;
  model->choosedHat = choosedHat;
  model->choosedWeapon = choosedWeapon;
  if (previewController)
    if (auto* a = modelObj.getComponent<engine::animation::Animator>())
      a->controller = previewController;
  model_ = model->ref<CharacterModel>();
  // The list is made once, here, so a renderer added to the stage later isn't switched by
  // setVisible.
  for (auto* r : stage.getComponentsInChildren<engine::MeshRenderer>(true))
    renderers_.push_back(r->ref<engine::MeshRenderer>());
  setVisible(false);
}

// Called each frame by lateUpdate, so it returns early unless the state changes. It switches
// renderers, not objects, and the model's object stays active while hidden.
void CharacterModelPreview::setVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  for (auto& r : renderers_)
    if (auto* m = r.get()) m->setEnabled(visible);
  coverWorldLabels(visible);
}

// The backdrop hides the level behind it, so the labels over the level's objects (the hero's
// power, the gates, the enemies) must not show through the window either: while the model is
// shown, a label that would land inside the rectangle is not drawn.
void CharacterModelPreview::coverWorldLabels(bool cover) {
  // Labels covered earlier get their empty projection back first, so covering again starts from a
  // clean list and uncovering needs nothing more.
  for (auto& l : coveredLabels_)
    if (auto* label = l.get()) label->setProjection({});
  coveredLabels_.clear();
  if (!cover) return;
  auto* rect = panel ? panel->getComponent<engine::ui::RectTransform>() : nullptr;
  auto* canvas = rect ? rect->rootCanvas() : nullptr;
  if (!canvas) return;
  engine::Ref<engine::GameObject> panelRef = panel;
  const glm::vec4 r = viewRect;
  // The projection captures a Ref and a copy of the rectangle instead of this component, so a
  // label can still use it after the preview is gone. It looks up the canvas on each call and so
  // follows a change of window size.
  auto projection = [panelRef, r](const glm::vec3& world) -> std::optional<glm::vec2> {
    auto* ctx = engine::ui::UiContext::find();
    if (!ctx || !ctx->worldToScreen()) return std::nullopt;
    const auto px = ctx->worldToScreen()(world);
    auto* p = panelRef.get();
    auto* rt = p ? p->getComponent<engine::ui::RectTransform>() : nullptr;
    auto* c = rt ? rt->rootCanvas() : nullptr;
    // Without a canvas the point can't be tested against the rectangle, so the label is drawn at
    // its usual place.
    if (!px || !c) return px;
    const glm::vec2 d = c->windowToDesign(*px);
    // viewRect holds left, top, right and bottom in design units, and points on the edges count as
    // inside.
    const bool inside = d.x >= r.x && d.x <= r.z && d.y >= r.y && d.y <= r.w;
    return inside ? std::nullopt : px;
  };
  for (auto* label : engine::Engine::get().findObjectsOfType<engine::ui::WorldLabel>()) {
    label->setProjection(projection);
    coveredLabels_.push_back(label->ref<engine::ui::WorldLabel>());
  }
}

bool CharacterModelPreview::Showing() const { return stage_ && visible_; }

void CharacterModelPreview::lateUpdate() {
  if (!stage_) return;
  // Without a main camera there is nothing to attach the stage to, so the preview counts as hidden
  // even if the panel is open.
  const bool show = panel && panel->activeInHierarchy() && engine::Camera::main();
  setVisible(show);
  if (show) place();
}

void CharacterModelPreview::place() {
  auto* cam = engine::Camera::main();
  auto* stage = stage_.get();
  auto* rect = panel ? panel->getComponent<engine::ui::RectTransform>() : nullptr;
  auto* canvas = rect ? rect->rootCanvas() : nullptr;
  if (!cam || !stage || !canvas) return;
  // Repeated each frame because the main camera may change; the stage then moves to the new one.
  if (stage->transform().parent() != &cam->transform())
    stage->transform().setParent(&cam->transform(), false);
  const glm::vec2 window = canvas->screenSize();
  if (window.x <= 0.f || window.y <= 0.f) return;
  // The rectangle's corners in normalised device coordinates (y up).
  auto ndc = [&](glm::vec2 design) {
    const glm::vec2 px = canvas->designToWindow(design);
    // Window y runs downwards, hence the flip. In a 1080 by 1920 window the pixel (540, 480)
    // becomes (0, 0.5).
    return glm::vec2(px.x / window.x * 2.f - 1.f, 1.f - px.y / window.y * 2.f);
  };
  const glm::vec2 a = ndc({viewRect.x, viewRect.y}), b = ndc({viewRect.z, viewRect.w});
  const float tanHalf = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
  const float aspect = window.x / window.y;
  auto local = [&](glm::vec2 n, float d) {
    // The field of view is vertical, so x alone is multiplied by the aspect ratio. At 60 degrees,
    // tanHalf is about 0.577, and n.y = 0.5 at depth 5 gives y of about 1.44.
    return glm::vec3(n.x * tanHalf * aspect * d, n.y * tanHalf * d, d);
  };
  const glm::vec3 top = local({0.5f * (a.x + b.x), a.y}, distance);
  const glm::vec3 bottom = local({0.5f * (a.x + b.x), b.y}, distance);
  // With top.y at 1, bottom.y at -1 and fill at 0.9, the hero is 1.8 high. A modelHeight of 2 then
  // gives scale 0.9 and feet at -0.9, which centres the hero in the rectangle as long as the
  // model's origin is at its feet.
  const float height = (top.y - bottom.y) * fill;
  if (auto* m = model_.get()) {
    auto& t = m->transform();
    // A modelHeight of zero or less would make the division useless, so the model keeps scale 1.
    const float scale = modelHeight > 0.f ? height / modelHeight : 1.f;
    t.setLocalScale(glm::vec3(scale));
    const float feet = 0.5f * (top.y + bottom.y) - 0.5f * height;
    t.setLocalPosition({top.x, feet, distance});
    t.setLocalEulerAngles({0.f, yaw, 0.f});
  }
  if (auto* back = backdrop.get()) {
    // The backdrop stands 0.6 behind the model. Its corners are worked out again at that depth,
    // because the same rectangle is wider farther away: at distance 5 it has to be 5.6 / 5 = 1.12
    // times as large.
    const float d = distance + 0.6f;
    const glm::vec3 lo = local({a.x, b.y}, d), hi = local({b.x, a.y}, d);
    back->transform().setLocalPosition({0.5f * (lo.x + hi.x), 0.5f * (lo.y + hi.y), d});
    // Using the extents directly as the scale relies on a backdrop mesh one unit in size.
    back->transform().setLocalScale({hi.x - lo.x, hi.y - lo.y, 0.02f});
    back->transform().setLocalEulerAngles({0.f, 0.f, 0.f});
  }
}

}  // namespace Runner::Core::UI
