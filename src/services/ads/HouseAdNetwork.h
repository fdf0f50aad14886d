#pragma once
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/net/HttpClient.h"
#include "services/ads/AdMediation.h"
#include "services/ads/AdPresenter.h"
#include "services/common/ServiceSettings.h"

namespace engine {
class Engine;
}

namespace Runner::Services {

// The local house-ad network behind the mediation interface. The units it serves are the five
// of the settings. A load takes the settings' latency and is filled at the settings' fill rate
// with a creative of the catalogue that serves the unit's format; with an ad-server address,
// each load asks the server instead:
//   GET <server>/ad?format=rewarded&unit=5e1f0c9a7b3d2e48   (header X-Sdk-Key)
//   200 {"creative": {"id": ..., "title": ..., ...}}  filled;  204  no fill;  else an error.
// Shown ads go to the presenter (the ad card, or completed at once without a window).
class HouseAdNetwork : public AdMediation {
 public:
  struct Options {
    AdSettings settings;
    std::vector<HouseAdCreative> creatives;
    std::shared_ptr<AdPresenter> presenter;
    engine::net::HttpStart http;  // used with an ad-server address
    uint64_t seed = 1;            // fill draws
  };

  struct Counts {
    int loads = 0, fills = 0, failedLoads = 0, shows = 0, displayed = 0, rewards = 0, hidden = 0;
  };

  explicit HouseAdNetwork(Options options);
  ~HouseAdNetwork() override;

  void setSdkKey(const std::string& key) override;
  void initializeSdk() override;
  bool isInitialized() const override { return initialized_; }
  AdSubscription onSdkInitialized(std::function<void()> handler) override;
  AdSubscription subscribe(AdFormat format, AdEventHandler handler) override;

  void load(AdFormat format, const std::string& unitId) override;
  bool isReady(AdFormat format, const std::string& unitId) const override;
  void show(AdFormat format, const std::string& unitId) override;

  void createBanner(const std::string& unitId, BannerPosition position) override;
  void setBannerBackgroundColor(const std::string& unitId, glm::vec4 colour) override;
  void showBanner(const std::string& unitId) override;
  void hideBanner(const std::string& unitId) override;

  // Finishes loads that are due, takes the ad server's answers and hands out the notifications
  // gathered since the last step. `now` is a steady time in seconds (the engine's real time).
  void update(double now);
  // Calls update at the start of every frame of the engine.
  void attach(engine::Engine& engine);

  const Counts& counts(AdFormat f) const { return counts_[int(f)]; }
  AdPresenter* presenter() const { return options_.presenter.get(); }
  // Reads a creative from an ad server's answer; none, with `error`, when malformed.
  static std::optional<HouseAdCreative> parseServerCreative(const std::string& body,
                                                            std::string& error);

 private:
  enum class UnitState { Idle, Loading, Ready, Showing };
  struct Unit {
    AdFormat format = AdFormat::Interstitial;
    UnitState state = UnitState::Idle;
    double readyAt = 0.0;
    std::optional<std::future<engine::net::HttpResponse>> request;
    HouseAdCreative creative;
  };
  struct Handler {
    int id;
    AdFormat format;
    AdEventHandler fn;
  };
  struct Registry {
    std::vector<Handler> handlers;
    std::vector<std::pair<int, std::function<void()>>> sdkInit;
    int nextId = 1;
  };

  Unit* unit(AdFormat format, const std::string& id, AdEventType failure);
  void startLoad(Unit& u, const std::string& id);
  void finishLocalLoad(Unit& u, const std::string& id);
  void finishServerLoad(Unit& u, const std::string& id);
  void emit(AdEvent e);
  void emitError(AdEventType type, AdFormat format, const std::string& id, AdErrorCode code,
                 std::string message);
  void dispatch(const AdEvent& e);
  const HouseAdCreative* pickCreative(AdFormat format);

  Options options_;
  std::string sdkKey_;
  bool keyValid_ = false;
  bool initialized_ = false, initPending_ = false;
  std::map<std::string, Unit> units_;
  std::vector<AdEvent> queue_;
  std::shared_ptr<Registry> registry_ = std::make_shared<Registry>();
  std::mt19937_64 rng_;
  std::map<int, size_t> nextCreative_;
  glm::vec4 bannerBackground_{1.f};
  double now_ = 0.0;
  Counts counts_[4];
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Runner::Services
