/*
 * Connects a test panel's buttons to the ads, review and reminder services and prints their state
 * into a label. start attaches the handlers, each of which passes its press on to a service, and
 * update rebuilds the text at intervals of at least half a second. The outcome of a rewarded ad
 * comes back through a callback into lastResult_, so it appears at the next refresh and not at
 * once.
 */
#include "services/zum/ServicesTestPanel.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "services/analytics/AnalyticsService.h"
#include "services/common/ServiceSlot.h"
#include "services/notifications/LocalNotificationService.h"
#include "services/zum/OfflineNotify.h"
#include "services/zum/StoreReview.h"
#include "services/zum/ZUMManager.h"

void ServicesTestPanel::reflect(engine::FieldIO& io) {
  engine::field(io, "interstitialButton", interstitialButton);
  engine::field(io, "rewardedButton", rewardedButton);
  engine::field(io, "bannerButton", bannerButton);
  engine::field(io, "appOpenButton", appOpenButton);
  engine::field(io, "reviewButton", reviewButton);
  engine::field(io, "remindersButton", remindersButton);
  engine::field(io, "statusLabel", statusLabel);
}

void ServicesTestPanel::start() {
  // Attaches one handler, named by a member pointer, and skips a button that is not assigned. The
  // listener keeps a ref instead of this and checks it at the click, so it does not rely on the
  // panel still being there.
  const auto hook = [this](engine::Ref<engine::ui::Button>& b, void (ServicesTestPanel::*fn)()) {
    if (auto* button = b.get())
      button->onClick.addListener([self = ref<ServicesTestPanel>(), fn] {
        if (auto* p = self.get()) (p->*fn)();
      });
  };
  hook(interstitialButton, &ServicesTestPanel::ShowInterstitial);
  hook(rewardedButton, &ServicesTestPanel::ShowRewarded);
  hook(bannerButton, &ServicesTestPanel::ShowBanner);
  hook(appOpenButton, &ServicesTestPanel::ShowAppOpen);
  hook(reviewButton, &ServicesTestPanel::AskForReview);
  hook(remindersButton, &ServicesTestPanel::ScheduleReminders);
}

void ServicesTestPanel::update() {
  // Unscaled time keeps the label current even when game time is slowed or stopped. sinceRefresh_
  // starts at 1, already over the threshold, so the first update fills the label.
  sinceRefresh_ += engine::Engine::get().time().unscaledDeltaTime();
  if (sinceRefresh_ < 0.5f) return;
  // Starting again from zero drops the excess: with frames of 0.2 s the text is rebuilt at 0.6 s,
  // on every third frame.
  sinceRefresh_ = 0.f;
  if (auto* l = statusLabel.get()) l->setText(status());
}

void ServicesTestPanel::ShowInterstitial() {
  if (auto* a = ZUMAdsManager::Instance()) a->ShowInterstitialAd();
}

void ServicesTestPanel::ShowRewarded() {
  auto* zum = ZUMManager::Instance();
  if (!zum) return;
  auto self = ref<ServicesTestPanel>();
  // The result may arrive long after the press, hence the ref and its check. A status other than
  // SUCCESS reads as "no reward", and until a first result the label shows "-".
  zum->ShowDefaultRewardAds([self](ZUMAdsManager::ShowAdsStatus s) {
    if (auto* p = self.get())
      p->lastResult_ = s == ZUMAdsManager::ShowAdsStatus::SUCCESS ? "SUCCESS" : "no reward";
  });
}

void ServicesTestPanel::ShowBanner() {
  if (auto* a = ZUMAdsManager::Instance()) a->LoadBanner();
}

void ServicesTestPanel::ShowAppOpen() {
  // What coming back from the background does.
  if (auto* a = ZUMAdsManager::Instance()) a->onApplicationPause(false);
}

void ServicesTestPanel::AskForReview() { startCoroutine(StoreReview::RequestReview()); }

void ServicesTestPanel::ScheduleReminders() {
  // Takes the same path as going to the background, so the remote day count applies: 0 or less
  // cancels the pending reminders, 1 changes nothing, and 3 schedules two.
  if (auto* n = OfflineNotify::instance()) n->ClickSendEndGame();
}

std::string ServicesTestPanel::status() const {
  // Each block is added only if its service is found, so a missing block in the label shows which
  // service is absent.
  std::string s;
  if (auto* f = ZUMFirebaseManager::Instance()) {
    s += std::string("services usable: ") + (f->inited() ? "yes" : "no") +
         ", fetches: " + std::to_string(f->indexFecth) + "\n";
    s += "interstitials from level " + std::to_string(f->levelEnableInterstitial) + " every " +
         std::to_string(f->stepDisplayAds) + "; second set from " +
         std::to_string(f->levelEnableInterstitial2) + " every " +
         std::to_string(f->stepInterstitialAds2) + "\n";
    s += "banner: " + std::string(f->isEnableBannerAds ? "on" : "off") +
         ", reminder days: " + std::to_string(f->offlineNotification) + "\n";
  }
  if (auto* a = ZUMAdsManager::Instance())
    s += std::string("rewarded ready: ") +
         (const_cast<ZUMAdsManager*>(a)->IsRewardAdsReady("Default") ? "yes" : "no") +
         ", last reward: " + lastResult_ + "\n";
  if (auto n = Runner::Services::findService<Runner::Services::LocalNotificationService>())
    s += "reminders scheduled: " + std::to_string(n->scheduled().size()) +
         ", shown: " + std::to_string(n->deliveredCount()) + "\n";
  if (auto an = Runner::Services::findService<Runner::Services::AnalyticsService>())
    s += "events logged: " + std::to_string(an->loggedCount()) +
         ", batches unsent: " + std::to_string(an->unsentBatchCount());
  return s;
}
