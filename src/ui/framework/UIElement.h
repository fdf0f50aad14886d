#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/framework/AnimationInfo.h"
#include "ui/framework/ConfiguredEvent.h"
#include "ui/framework/IBackBehaviour.h"
#include "ui/framework/TweenAsset.h"

namespace engine::tween {
class TweenPlayer;
}
namespace OrbitEngine::Tween {
class TweenBehavior;
}

namespace OrbitEngine::UI {

// An animated panel. Showing activates its object and plays the show animation (a copy of
// tweenShow's record, run by the TweenBehavior runner) or else the local tween player; closing
// plays the close animation, or the show animation backward (which ends with the object
// switched off), or the player backward, or simply switches the object off.
//   {"type": "UIElement", "tweenShow": {"asset": "PopIn"}, "RegisterOnBack": true, "indexLayer": 2}
class UIElement : public engine::Component, public IBackBehaviour {
 public:
  std::shared_ptr<OrbitEngine::Tween::TweenAsset> tweenShow;
  std::shared_ptr<OrbitEngine::Tween::TweenAsset> tweenClose;
  ConfiguredEvent onStartCloseEvent;
  ConfiguredEvent onCompleteShow;
  std::shared_ptr<OrbitEngine::Tween::AnimationInfo> cacheShowAnim;
  std::shared_ptr<OrbitEngine::Tween::AnimationInfo> cacheShowClose;
  engine::Ref<engine::tween::TweenPlayer> localTweenShow;
  bool RegisterOnBack = false;
  int indexLayer = 0;

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void show() { show(false); }
  void showRelative() { show(false); }
  // The show animation plays only while its normalised time is below 1; `imediately` only
  // matters for the local tween player, which it then puts at its end at once.
  void show(bool imediately);
  void ShowBool(bool active) {
    if (active)
      show(false);
    else
      close();
  }
  // The animated close; onStartCloseEvent first.
  void close();
  // With true, snaps to the closed state at once; with false, does nothing.
  void close(bool imediately);
  void hideRelative() {}
  void OnCompleteShow();

  void OnBack() override {
    if (RegisterOnBack) close();
  }
  int GetIndex() override { return indexLayer; }
  bool BlockHere() override { return RegisterOnBack; }

 private:
  // What happens after loading, and on first use for what was set up later by code.
  void prepare();
  void ensureShowCache();
  void ensureCloseCache();
  void ensurePlayerHooks();
  void listenForCompleteShow(bool on);
  OrbitEngine::Tween::TweenBehavior* runner() const;

  engine::Ref<engine::tween::TweenPlayer> hookedPlayer_;  // the player our deactivation hook is on
  int backHook_ = 0;
  engine::Ref<engine::tween::TweenPlayer> completePlayer_;  // the player onCompleteShow listens to
  int completeHook_ = 0;
};

}  // namespace OrbitEngine::UI
