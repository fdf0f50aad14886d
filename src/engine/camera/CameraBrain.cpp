/*
 * Keeps the highest-priority virtual camera live and writes the blended view to the brain's object
 * and its Camera. The views form a stack in layers_: index 0 is the base, and each layer above
 * blends over the result below it by its own weight. A pass ages the blends, drops what a finished
 * one covers, pushes a layer if the best camera changed, then evaluates from the bottom up. Two
 * frame hooks and lateUpdate can start a pass, and updateMethod decides which of them does.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render_scene/Camera.h"

namespace engine::camera {

void CameraBrain::reflect(FieldIO& io) {
  field(io, "updateMethod", updateMethod);
  field(io, "ignoreTimeScale", ignoreTimeScale);
  field(io, "defaultBlend", defaultBlend);
  field(io, "customBlends", customBlends);
}

void CameraBrain::awake() {
  if (auto* c = getComponent<Camera>()) camera_ = c->ref<Camera>();
}

void CameraBrain::onEnable() {
  auto& e = Engine::get();
  // Hooks run after the physics step and after every late update; each only acts in its mode.
  fixedHook_ = e.addHook(FramePhase::FixedStep, [this] {
    if (updateMethod == BrainUpdateMethod::FixedUpdate && isActiveAndEnabled())
      updateCameras(Engine::get().time().fixedDeltaTime());
  });
  renderHook_ = e.addHook(FramePhase::Render, [this] {
    if (updateMethod == BrainUpdateMethod::LateUpdate && isActiveAndEnabled())
      updateCameras(frameStep());
  });
}

void CameraBrain::onDisable() {
  if (auto* e = Engine::current()) {
    e->removeHook(fixedHook_);
    e->removeHook(renderHook_);
  }
  fixedHook_ = renderHook_ = 0;
}

void CameraBrain::lateUpdate() {
  if (updateMethod == BrainUpdateMethod::SmartUpdate) updateCameras(frameStep());
}

float CameraBrain::frameStep() const {
  auto& t = Engine::get().time();
  return ignoreTimeScale ? t.unscaledDeltaTime() : t.deltaTime();
}

VirtualCamera* CameraBrain::ActiveVirtualCamera() const {
  return count_ ? layers_[count_ - 1].camera.get() : nullptr;
}

std::optional<CameraBrain::ActiveBlend> CameraBrain::activeBlend() const {
  if (count_ < 2) return std::nullopt;
  const Layer& top = layers_[count_ - 1];
  ActiveBlend b;
  b.from = count_ == 2 ? layers_[0].camera.get() : nullptr;
  b.to = top.camera.get();
  b.definition = top.blend;
  b.elapsed = top.elapsed;
  b.weight = top.weight();
  return b;
}

const CameraBlendDefinition& CameraBrain::blendBetween(std::string_view from,
                                                       std::string_view to) const {
  return findBlend(customBlends, defaultBlend, from, to);
}

void CameraBrain::transitionTo(VirtualCamera& next) {
  bool alreadyInBlend = false;
  for (size_t i = 0; i < count_; ++i) alreadyInBlend |= layers_[i].camera.get() == &next;
  // A camera that still has a layer is part of the current view, so its damping carries on; one
  // that comes in fresh starts without old damping.
  if (!alreadyInBlend) next.resetDamping();

  Layer incoming;
  incoming.camera = next.ref<VirtualCamera>();
  incoming.last = next.state();
  if (count_ == 0) {  // the first camera: nothing to blend from
    incoming.blend.style = CameraBlendStyle::Cut;
    layers_[0] = std::move(incoming);
    count_ = 1;
    return;
  }
  const VirtualCamera* previous = layers_[count_ - 1].camera.get();
  incoming.blend = blendBetween(previous ? std::string_view(previous->gameObject().name()) : "",
                                next.gameObject().name());
  // A cut replaces the whole stack, including blends still in progress.
  if (incoming.blend.isCut()) {
    layers_[0] = std::move(incoming);
    count_ = 1;
    return;
  }
  if (count_ == kMaxLayers) {
    // Deeply nested switches: the two oldest views become one still view.
    Layer frozen;
    // Mixing at the current weight keeps the picture as it is at this moment. The frozen layer has
    // no camera, so evaluate returns this state unchanged from now on. With four layers, 0 and 1
    // merge into 0, 2 moves to 1 and 3 to 2, which frees the last place for the incoming camera.
    frozen.last = blendStates(layers_[0].last, layers_[1].last, layers_[1].weight());
    frozen.blend.style = CameraBlendStyle::Cut;
    layers_[0] = std::move(frozen);
    for (size_t i = 1; i + 1 < count_; ++i) layers_[i] = std::move(layers_[i + 1]);
    --count_;
  }
  layers_[count_++] = std::move(incoming);
}

// Goes from the top down, so the highest finished layer takes everything below it away in one
// step. With four layers and layer 2 finished, layers 2 and 3 move to 0 and 1, and count_ becomes
// 2.
void CameraBrain::collapseFinished() {
  // A finished blend covers everything below it: it becomes the base.
  for (size_t i = count_; i-- > 1;) {
    if (layers_[i].weight() < 1.f) continue;
    for (size_t j = 0; i + j < count_; ++j) layers_[j] = std::move(layers_[i + j]);
    count_ -= i;
    layers_[0].blend.style = CameraBlendStyle::Cut;
    return;
  }
}

const CameraState& CameraBrain::evaluate(Layer& layer, float dt, uint64_t pass) {
  if (auto* cam = layer.camera.get()) {
    // One camera can hold two layers, as when A blends to B and back to A before the first blend
    // ends; the pass number keeps it from being stepped by dt twice.
    if (cam->evaluatedIn_ != pass) {
      cam->evaluate(dt);
      cam->evaluatedIn_ = pass;
    }
    // Kept so that the layer still has a view to show once its camera is gone.
    layer.last = cam->state();
  }
  return layer.last;
}

void CameraBrain::updateCameras(float dt) {
  auto& e = Engine::get();
  // Done before a new layer is pushed, so a new blend is first drawn at elapsed 0, where the eased
  // styles still show the old view in full.
  for (size_t i = 1; i < count_; ++i) layers_[i].elapsed += dt;
  collapseFinished();
  VirtualCamera* best = VirtualCameraRegistry::of(e).highestPriority();
  // Without a candidate the stack stays as it is, and the last live camera goes on driving the
  // view.
  if (best && best != ActiveVirtualCamera()) transitionTo(*best);
  if (count_ == 0) return;

  const uint64_t pass = VirtualCameraRegistry::of(e).nextPass();
  CameraState s = evaluate(layers_[0], dt, pass);
  for (size_t i = 1; i < count_; ++i)
    s = blendStates(s, evaluate(layers_[i], dt, pass), layers_[i].weight());
  output_ = s;
  writeOutput();
}

void CameraBrain::writeOutput() {
  transform().setPosition(output_.position);
  transform().setRotation(output_.rotation);
  if (auto* c = camera_.get()) {
    c->fieldOfView = output_.lens.fieldOfView;
    c->nearClipPlane = output_.lens.nearClipPlane;
    c->farClipPlane = output_.lens.farClipPlane;
  }
}

}  // namespace engine::camera
