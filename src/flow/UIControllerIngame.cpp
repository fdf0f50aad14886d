/*
 * Drives the in-run HUD: the gold label follows a shared variable, and the progress bar is hidden
 * when a level load is requested and shown with its tween when the run starts. Some references
 * left unset in content are filled from the HUD manager in awake and from the bar in start. The
 * variable and the events are listened to only while the component is enabled.
 */
#include "flow/UIControllerIngame.h"

#include "core/Singletons.h"
#include "core/utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "flow/HudManager.h"
#include "flow/RunningProgressBar.h"

void UIControllerIngame::reflect(engine::FieldIO& io) {
  engine::field(io, "runningProgressBar", runningProgressBar);
  engine::field(io, "textGoldInGame", textGoldInGame);
  engine::field(io, "tweenPlayerGoldIngame", tweenPlayerGoldIngame);
  engine::field(io, "fakeGoldVariable", fakeGoldVariable);
  engine::field(io, "onLoadScene", onLoadScene);
  engine::field(io, "onTapToPlay", onTapToPlay);
  engine::field(io, "runningProgressBarTweenPlayer", runningProgressBarTweenPlayer);
}

UIControllerIngame* UIControllerIngame::Instance() {
  return Runner::Core::SceneLocalInstance<UIControllerIngame>();
}

void UIControllerIngame::awake() {
  Runner::Core::RegisterSceneLocal(*this);
  takeHudParts();
}

void UIControllerIngame::takeHudParts() {
  // Instance is called only when HasInstance confirms there is one; without a HUD the parts stay
  // as content set them.
  auto* hud = Runner::Core::UI::HudManager::HasInstance() ? Runner::Core::UI::HudManager::Instance()
                                                          : nullptr;
  if (!hud) return;
  if (!textGoldInGame) textGoldInGame = hud->goldInGameText;
  if (!tweenPlayerGoldIngame) tweenPlayerGoldIngame = hud->goldInGameTweenPlayer;
}

void UIControllerIngame::onEnable() {
  // Changes made while disabled were not heard, so the label is brought up to date here.
  showGold();
  if (fakeGoldVariable)
    fakeGoldVariable->AddListener(this, &UIControllerIngame::UpdateUIGoldInGame);
  if (onLoadScene) onLoadScene->AddListener(this, &UIControllerIngame::OnLoadingScene);
  if (onTapToPlay) onTapToPlay->AddListener(this, &UIControllerIngame::OnTapToPlay);
}

void UIControllerIngame::onDisable() {
  if (fakeGoldVariable)
    fakeGoldVariable->RemoveListener(this, &UIControllerIngame::UpdateUIGoldInGame);
  if (onLoadScene) onLoadScene->RemoveListener(this, &UIControllerIngame::OnLoadingScene);
  if (onTapToPlay) onTapToPlay->RemoveListener(this, &UIControllerIngame::OnTapToPlay);
}

void UIControllerIngame::start() {
  if (!runningProgressBarTweenPlayer)
    if (auto* bar = runningProgressBar.get())
      if (auto* p = bar->getComponent<engine::tween::TweenPlayer>())
        runningProgressBarTweenPlayer = p->ref<engine::tween::TweenPlayer>();
}

void UIControllerIngame::showGold() {
  UpdateUIGoldInGame(fakeGoldVariable ? fakeGoldVariable->Value() : 0);
}

void UIControllerIngame::UpdateUIGoldInGame(int value) {
  if (auto* label = textGoldInGame.get())
    label->setText(Runner::Core::Ultis::Extensions::ToKMBTA2(std::to_string(value)));
}

void UIControllerIngame::OnLoadingScene() {
  // The shown gold starts again from 0 with each load.
  if (fakeGoldVariable) fakeGoldVariable->SetValue(0);
  if (auto* bar = runningProgressBar.get()) bar->gameObject().setActive(false);
}

void UIControllerIngame::OnTapToPlay() {
  // OnLoadingScene switched the bar off, so it is made active again before its tween plays.
  if (auto* bar = runningProgressBar.get()) bar->gameObject().setActive(true);
  if (auto* tween = runningProgressBarTweenPlayer.get()) tween->playForward();
}

// Plays the tween of OnTapToPlay in reverse; the bar object itself stays active.
void UIControllerIngame::OnBrakingBeforeEndgame() {
  if (auto* tween = runningProgressBarTweenPlayer.get()) tween->playBackward();
}

void UIControllerIngame::OnCollectedGoldInstantly() {
  if (auto* pulse = tweenPlayerGoldIngame.get()) {
    // Rewound first, so that gold collected during a running pulse starts it afresh.
    pulse->setNormalizedTime(0.f);
    pulse->playForward();
  }
}
