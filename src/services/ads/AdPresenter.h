#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "services/ads/AdTypes.h"

namespace Runner::Services {

struct AdShowRequest {
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  HouseAdCreative creative;
};

// What a shown ad reports back. `closed` or `failed` ends every show; `rewardEarned` comes
// only for rewarded ads, and only once the count-down is over.
struct AdShowCallbacks {
  std::function<void()> displayed;
  std::function<void()> clicked;
  std::function<void()> rewardEarned;
  std::function<void()> closed;
  std::function<void(const std::string&)> failed;
};

// Puts ads in front of the player.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void present(const AdShowRequest& request, AdShowCallbacks callbacks) = 0;
  virtual bool busy() const = 0;  // a full-screen ad is up
  virtual void showBanner(const HouseAdCreative& creative, glm::vec4 background,
                          std::function<void()> clicked) = 0;
  virtual void hideBanner() = 0;
  virtual bool bannerShown() const = 0;
};

// A run without a window: every ad completes at once (displayed, the reward for rewarded ads,
// closed), or every ad fails to display.
class HeadlessAdPresenter : public AdPresenter {
 public:
  explicit HeadlessAdPresenter(bool complete) : complete_(complete) {}
  void present(const AdShowRequest& request, AdShowCallbacks callbacks) override;
  bool busy() const override { return false; }
  void showBanner(const HouseAdCreative&, glm::vec4, std::function<void()>) override {
    banner_ = true;
  }
  void hideBanner() override { banner_ = false; }
  bool bannerShown() const override { return banner_; }
  int presented() const { return presented_; }

 private:
  bool complete_;
  bool banner_ = false;
  int presented_ = 0;
};

}  // namespace Runner::Services
