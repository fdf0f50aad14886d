/*
 * Passes the game's ad requests on to the ZUM singletons, looking each one up at the time of the
 * call. When a manager is absent, showing and counting do nothing, readiness checks answer false,
 * and the remote switches fall back to fixed defaults.
 */
#include "game/ZumBoxAds.h"

#include <spdlog/spdlog.h>

#include "services/zum/ZUMAdsManager.h"
#include "services/zum/ZUMFirebaseManager.h"
#include "services/zum/ZUMManager.h"

using Runner::Core::UI::ShowAdsCallback;
using Runner::Core::UI::ShowAdsStatus;

bool ZumBoxAds::IsRewardAdsReady(const std::string& placement) {
  return ZUMManager::Instance() && ZUMManager::IsRewardAdsReady(placement);
}

void ZumBoxAds::ShowDefaultRewardAds(ShowAdsCallback callback) {
  auto* zum = ZUMManager::Instance();
  if (!zum) {
    spdlog::debug("ZUM no ZUMManager: the rewarded ad is not shown");
    return;
  }
  // The status crosses between two enums by its number, so their values must stay in step. Without
  // a manager, the return above leaves the callback uncalled.
  zum->ShowDefaultRewardAds([callback = std::move(callback)](ZUMAdsManager::ShowAdsStatus s) {
    if (callback) callback(static_cast<ShowAdsStatus>(static_cast<int>(s)));
  });
}

void ZumBoxAds::IncreateCountAds() {
  if (auto* ads = ZUMAdsManager::Instance()) ads->IncreateCountAds();
}

bool ZumBoxAds::CheckDisplayInterstitial(int level) {
  auto* ads = ZUMAdsManager::Instance();
  return ads && ads->CheckDisplayInterstitial(level);
}

void ZumBoxAds::ShowInterstitialAd() {
  if (auto* ads = ZUMAdsManager::Instance()) ads->ShowInterstitialAd();
}

bool ZumBoxAds::IsDisableInterstitalWhenLose() {
  auto* f = ZUMFirebaseManager::Instance();
  return f && f->IsDisableInterstitalWhenLose();
}

bool ZumBoxAds::IsEnableInterstitalBeforeEndGame() {
  auto* f = ZUMFirebaseManager::Instance();
  // Absent remote values mean yes here, unlike the check above, which then answers no.
  return !f || f->IsEnableInterstitalBeforeEndGame();
}

float ZumBoxAds::GetTimeDelayShowInterstitalAd() {
  auto* f = ZUMFirebaseManager::Instance();
  return f ? f->GetTimeDelayShowInterstitalAd() : 1.f;
}
