/*
 * Passes the boxes' requests on to the service managers, looking each manager up at the time of
 * the call. When one is missing, the call ends in a dialog, a debug log line or nothing, so
 * callers need no check of their own.
 */
#include "ui/boxes/MenuServices.h"

#include <spdlog/spdlog.h>

#include "messaging/EventBus.h"
#include "messaging/Records.h"
#include "services/zum/OfflineNotify.h"
#include "services/zum/ZUMFirebaseManager.h"
#include "services/zum/ZUMManager.h"

namespace Runner::Core::UI {

void ShowDefaultRewardAds(RewardAdsCallback callback) {
  if (auto* zum = ZUMManager::Instance()) {
    zum->ShowDefaultRewardAds(std::move(callback));
    return;
  }
  // The callback is dropped on this path, so a caller must not wait for it to clean up or to
  // continue.
  spdlog::debug("ZUM no services manager: the rewarded ad is not shown");
  DialogEvent e;
  e.title = "No Ads Available";
  e.content = "Please try again!";
  e.CloseButton = false;
  e.time = 1.f;
  EventBus::Trigger(e);
}

void ClickSendWheel() {
  if (auto* notify = OfflineNotify::instance()) {
    notify->ClickSendWheel();
    return;
  }
  spdlog::debug("ZUM no reminders manager: the wheel reminders are not scheduled");
}

void LogMenuEvent(const std::string& name, const std::vector<std::string>& parameters) {
  if (auto* firebase = ZUMFirebaseManager::Instance()) firebase->LogEvent(name, parameters);
}

}  // namespace Runner::Core::UI
