/*
 * Closes and opens the loading cover in answer to two game events and tells the scene manager when
 * to load. StartTransitioning ends in turnedBlack, which starts the load; StartFadingOut later
 * tweens the scale up and, when done, disables the image and lets touches through. Scale changes
 * go through setScale, which does nothing without a material.
 */
#include "flow/LoadingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/scene/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameManager.h"

void LoadingScreen::reflect(engine::FieldIO& io) {
  engine::field(io, "hudCanvas", hudCanvas);
  engine::field(io, "sceneManager", sceneManager);
  engine::field(io, "loadingScreenImage", loadingScreenImage);
  engine::field(io, "loadingScreenMaterial", loadingScreenMaterial);
  engine::field(io, "onLoadingScene", onLoadingScene);
  engine::field(io, "onSceneLoaded", onSceneLoaded);
  engine::field(io, "fadingInTime", fadingInTime);
  engine::field(io, "fadingInScale", fadingInScale);
  engine::field(io, "fadingInCurve", fadingInCurve);
  engine::field(io, "middleScale", middleScale);
  engine::field(io, "fadingOutTime", fadingOutTime);
  engine::field(io, "fadingOutScale", fadingOutScale);
  engine::field(io, "fadingOutCurve", fadingOutCurve);
}

void LoadingScreen::onEnable() {
  if (onLoadingScene) onLoadingScene->AddListener(this, &LoadingScreen::StartTransitioning);
  if (onSceneLoaded) onSceneLoaded->AddListener(this, &LoadingScreen::StartFadingOut);
}

void LoadingScreen::onDisable() {
  if (onLoadingScene) onLoadingScene->RemoveListener(this, &LoadingScreen::StartTransitioning);
  if (onSceneLoaded) onSceneLoaded->RemoveListener(this, &LoadingScreen::StartFadingOut);
}

// Sets the starting scale and gives the material the image's height over width: 1920 by 1080
// yields 0.5625. Without a positive width the ratio stays 1.
void LoadingScreen::start() {
  setScale(fadingInScale);
  if (auto* m = material()) {
    float aspect = 1.f;
    if (auto* img = loadingScreenImage.get())
      if (auto* rt = img->getComponent<engine::ui::RectTransform>()) {
        const glm::vec2 size = rt->size();
        if (size.x > 0.f) aspect = size.y / size.x;
      }
    m->setMaterialVector("_Tiling", {1.f, aspect, 0.f, 0.f});
  }
}

engine::IMaterialProperties* LoadingScreen::material() const {
  return dynamic_cast<engine::IMaterialProperties*>(loadingScreenMaterial.get());
}

std::optional<float> LoadingScreen::CurrentScale() const {
  auto* m = material();
  return m ? m->materialFloat("_Scale") : std::nullopt;
}

void LoadingScreen::setScale(float s) {
  if (auto* m = material()) m->setMaterialFloat("_Scale", s);
}

void LoadingScreen::blockTouches(bool block) {
  if (auto* img = loadingScreenImage.get()) img->raycastTarget = block;
}

Runner::Core::UI::SceneManager* LoadingScreen::manager() {
  // Looked up through GameManager once and then kept; if it is not there yet, the result is null
  // and the next call tries again.
  if (!sceneManager)
    if (auto* gm = Runner::Core::GameManager::Instance())
      if (auto* sm = gm->GetSceneManager())
        sceneManager = sm->ref<Runner::Core::UI::SceneManager>();
  return sceneManager.get();
}

engine::tween::Tween LoadingScreen::scaleTween(float from, float to, float duration,
                                               const engine::tween::ContentCurve& curve) {
  auto self = ref<LoadingScreen>();
  // The callback holds a reference and checks it at each step, because the component may be gone
  // before the tween ends.
  auto t = engine::tween::tweens()
               .virtualFloat(from, to, duration,
                             [self](float v) {
                               if (auto* s = self.get()) s->setScale(v);
                             })
               .setIndependentUpdate()
               .setTarget(weak_from_this());
  if (!curve.curve.empty()) t.setEase(curve.curve);
  return t;
}

void LoadingScreen::turnedBlack() {
  if (auto* sm = manager()) {
    // The black flag goes up before the load starts, so LoadSequence finds it set and holds the
    // level back only until its progress is high enough.
    sm->OnLoadingScreenTurnedBlack();
    sm->StartLoading();
  }
}

void LoadingScreen::StartTransitioning() {
  if (auto* img = loadingScreenImage.get()) img->setEnabled(true);
  manager();
  if (!ignoredFirstCall) {
    // The run's first level: the cover is closed already.
    ignoredFirstCall = true;
    turnedBlack();
    return;
  }
  blockTouches(true);
  auto self = ref<LoadingScreen>();
  // With the default values the scale falls from 2 to 0.1 in 0.5 s, then onComplete snaps it to 0
  // before the level is switched.
  scaleTween(fadingOutScale, middleScale, fadingInTime, fadingInCurve).onComplete([self] {
    auto* s = self.get();
    if (!s) return;
    s->setScale(s->fadingInScale);
    s->turnedBlack();
  });
}

void LoadingScreen::StartFadingOut() {
  if (auto* sm = manager()) sm->PlayLevelMusic();
  auto self = ref<LoadingScreen>();
  // Starts at middleScale though the cover rests at fadingInScale, so by default it jumps from 0
  // to 0.1. The image is disabled only at the end, or the opening would not be seen.
  scaleTween(middleScale, fadingOutScale, fadingOutTime, fadingOutCurve).onComplete([self] {
    auto* s = self.get();
    if (!s) return;
    s->blockTouches(false);
    if (auto* img = s->loadingScreenImage.get()) img->setEnabled(false);
  });
}
