/*
 * Passes ad requests on to the installed service and gives a fixed answer when there is none, so
 * screens need not test for it. The installed service is the only state, and installing another
 * one redirects later calls.
 */
#include "ui/boxes/BoxAds.h"

#include <spdlog/spdlog.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "messaging/Channels.h"

namespace Runner::Core::UI {

BoxAds& BoxAds::of(engine::Engine& engine) { return engine.service<BoxAds>(); }

BoxAds* BoxAds::current() {
  auto* e = engine::Engine::current();
  return e ? &of(*e) : nullptr;
}

bool BoxAds::IsRewardAdsReady(const std::string& placement) {
  return ads_ && ads_->IsRewardAdsReady(placement);
}

void BoxAds::ShowDefaultRewardAds(ShowAdsCallback callback) {
  if (ads_) {
    ads_->ShowDefaultRewardAds(std::move(callback));
    return;
  }
  // As the ad layer's front door does when no ad is ready: the player is told, and the screen
  // keeps its state (the callback is never called).
  spdlog::debug("ZUM no ad service: the rewarded ad is not shown");
  // The dialog needs both a current engine and the channel asset; without either, the request ends
  // with the log line alone.
  auto* e = engine::Engine::current();
  if (auto dialog = e ? e->assets().get<DialogEventGameEvent>(kDialogChannel) : nullptr)
    dialog->Raise(DialogEvent{"Please try again!", "No Ads Available", false, 1.f});
}

void BoxAds::IncreateCountAds() {
  if (ads_) ads_->IncreateCountAds();
}

bool BoxAds::CheckDisplayInterstitial(int level) {
  return ads_ && ads_->CheckDisplayInterstitial(level);
}

void BoxAds::ShowInterstitialAd() {
  if (ads_) ads_->ShowInterstitialAd();
}

bool BoxAds::IsDisableInterstitalWhenLose() { return ads_ && ads_->IsDisableInterstitalWhenLose(); }

// Defaults to true without a service, hence the negated test, where the other yes-or-no questions
// default to false.
bool BoxAds::IsEnableInterstitalBeforeEndGame() {
  return !ads_ || ads_->IsEnableInterstitalBeforeEndGame();
}

float BoxAds::GetTimeDelayShowInterstitalAd() {
  return ads_ ? ads_->GetTimeDelayShowInterstitalAd() : 1.f;
}

}  // namespace Runner::Core::UI
