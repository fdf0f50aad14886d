#pragma once
#include <glm/glm.hpp>
#include <string>

#include "services/ads/AdTypes.h"

namespace Runner::Services {

enum class BannerPosition { BottomCenter, TopCenter };

// The ad mediation service: an SDK key, initialisation, and per unit id load / is-ready / show
// of interstitial, rewarded and app-open ads and a banner. Notifications arrive on the main
// thread, from the service's frame step, never from inside a call.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void setSdkKey(const std::string& key) = 0;
  virtual void initializeSdk() = 0;
  virtual bool isInitialized() const = 0;
  // Called once when initialisation is over.
  virtual AdSubscription onSdkInitialized(std::function<void()> handler) = 0;
  // Every notification about units of one format.
  virtual AdSubscription subscribe(AdFormat format, AdEventHandler handler) = 0;

  virtual void load(AdFormat format, const std::string& unitId) = 0;
  virtual bool isReady(AdFormat format, const std::string& unitId) const = 0;
  virtual void show(AdFormat format, const std::string& unitId) = 0;

  virtual void createBanner(const std::string& unitId, BannerPosition position) = 0;
  virtual void setBannerBackgroundColor(const std::string& unitId, glm::vec4 colour) = 0;
  virtual void showBanner(const std::string& unitId) = 0;
  virtual void hideBanner(const std::string& unitId) = 0;

  // The calls by the names the ad manager uses.
  void LoadInterstitial(const std::string& id) { load(AdFormat::Interstitial, id); }
  bool IsInterstitialReady(const std::string& id) const {
    return isReady(AdFormat::Interstitial, id);
  }
  void ShowInterstitial(const std::string& id) { show(AdFormat::Interstitial, id); }
  void LoadRewardedAd(const std::string& id) { load(AdFormat::Rewarded, id); }
  bool IsRewardedAdReady(const std::string& id) const { return isReady(AdFormat::Rewarded, id); }
  void ShowRewardedAd(const std::string& id) { show(AdFormat::Rewarded, id); }
  void LoadAppOpenAd(const std::string& id) { load(AdFormat::AppOpen, id); }
  bool IsAppOpenAdReady(const std::string& id) const { return isReady(AdFormat::AppOpen, id); }
  void ShowAppOpenAd(const std::string& id) { show(AdFormat::AppOpen, id); }
};

}  // namespace Runner::Services
