#pragma once
#include "services/zum/ZUMAdsManager.h"

// What the boxes around the levels ask of the outside services, through the game's managers.
namespace Runner::Core::UI {

using ShowAdsStatus = ZUMAdsManager::ShowAdsStatus;
using RewardAdsCallback = ZUMAdsManager::ResultCallback;

// A rewarded ad of placement "Default" (ZUMManager.ShowDefaultRewardAds). Without an ad ready,
// or without the services' manager, the "No Ads Available" dialog shows and the callback is
// never called.
void ShowDefaultRewardAds(RewardAdsCallback callback);

// The wheel's free-spin reminders (OfflineNotify.ClickSendWheel); logged without the manager.
void ClickSendWheel();

// An analytics event through the remote values manager (ZUMFirebaseManager.LogEvent).
void LogMenuEvent(const std::string& name, const std::vector<std::string>& parameters = {});

}  // namespace Runner::Core::UI
