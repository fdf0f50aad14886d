#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "messaging/Channels.h"
#include "services/zum/ZUMAdsManager.h"
#include "services/zum/ZUMFirebaseManager.h"

// The services' bootstrap (persistent; the most recently created one is the instance): at
// start-up it brings up remote configuration and analytics, then the ads; it is the menus' door
// to rewarded ads and the banner, and logs the one event sent without waiting for the services.
class ZUMManager : public engine::Component {
 public:
  static ZUMManager* Instance();

  std::shared_ptr<DialogEventGameEvent> dialogEvent;
  engine::Ref<ZUMAdsManager> adsManager;
  engine::Ref<ZUMFirebaseManager> firebaseManager;

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onDestroy() override;

  // Remote values and analytics first, then the ads, then a second.
  engine::Coroutine Bootstrap();
  bool BootstrapDone() const { return bootstrapDone_; }

  static bool IsRewardAdsReady(const std::string& placement);
  // A rewarded ad of placement "Default" when one is ready; otherwise the "No Ads Available"
  // dialog, and the callback is never called.
  void ShowDefaultRewardAds(ZUMAdsManager::ResultCallback callback);
  void ShowVideoRewards(ZUMAdsManager::ResultCallback callback, bool checkTime);
  // At the end of this frame: the banner check for the level (0 or less counts as 1).
  void ShowBanner(int level);
  // Straight to the analytics service, without waiting for the services to be usable.
  void LogEvent(const std::string& name, const std::vector<std::string>& parameters = {});

 private:
  engine::Coroutine EShowBanner(int level);
  ZUMAdsManager* ads() const;
  ZUMFirebaseManager* firebase() const;
  bool bootstrapDone_ = false;
};
