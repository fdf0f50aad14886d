#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/MaterialProperties.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/scene/ContentCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "flow/SceneManager.h"
#include "messaging/GameEvent.h"

// The full-screen loading cover. A load-scene request closes it (animated, except for the first
// level of the run, when it is closed already) and, once it is black, has the scene manager
// switch the level; when the new level has started (scene loaded) it opens again and the level
// music starts. The cover's "_Scale" is closed at fadingInScale, nearly closed at middleScale
// and open at fadingOutScale; it blocks touches while it closes and until it is open again.
class LoadingScreen : public engine::Component {
 public:
  engine::Ref<engine::ui::Canvas> hudCanvas;
  engine::Ref<Runner::Core::UI::SceneManager> sceneManager;
  engine::Ref<engine::ui::Image> loadingScreenImage;
  // A component implementing engine::IMaterialProperties (the cover's "material").
  engine::Ref<engine::Component> loadingScreenMaterial;
  std::shared_ptr<GameEvent> onLoadingScene, onSceneLoaded;
  float fadingInTime = 0.5f, fadingInScale = 0.f;
  engine::tween::ContentCurve fadingInCurve;
  float middleScale = 0.1f;
  float fadingOutTime = 0.5f, fadingOutScale = 2.f;
  engine::tween::ContentCurve fadingOutCurve;
  bool ignoredFirstCall = false;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

  void StartTransitioning();
  void StartFadingOut();

  // The cover's current "_Scale" (for tests and tools); none without a material.
  std::optional<float> CurrentScale() const;

 private:
  engine::IMaterialProperties* material() const;
  void setScale(float s);
  void blockTouches(bool block);
  Runner::Core::UI::SceneManager* manager();
  void turnedBlack();
  // The cover's "_Scale" from one value to another, in real time, shaped by the curve.
  engine::tween::Tween scaleTween(float from, float to, float duration,
                                  const engine::tween::ContentCurve& curve);
};
