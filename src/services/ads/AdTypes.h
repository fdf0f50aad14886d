#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"

namespace Runner::Services {

enum class AdFormat { Interstitial, Rewarded, Banner, AppOpen };
const char* toString(AdFormat f);  // "interstitial", "rewarded", "banner", "appOpen"
bool parseAdFormat(const std::string& text, AdFormat& out);

// Error codes as the mediation reports them (their names become analytics parameter names).
enum class AdErrorCode {
  NO_FILL = 204,
  NETWORK_ERROR = -1000,
  NETWORK_TIMEOUT = -1001,
  SERVER_ERROR = -1002,
  AD_NOT_READY = -24,
  FULLSCREEN_AD_ALREADY_SHOWING = -23,
  AD_DISPLAY_FAILED = -4205,
  SDK_NOT_INITIALIZED = -5001,
  INVALID_SDK_KEY = -5002,
  INVALID_AD_UNIT_ID = -5603,
};
const char* toString(AdErrorCode c);

struct AdError {
  AdErrorCode code = AdErrorCode::AD_DISPLAY_FAILED;
  std::string message;
  std::string codeName() const { return toString(code); }
};

// One house ad: what the card shows, the formats it serves and what it pays.
struct HouseAdCreative {
  std::string id;
  std::vector<std::string> formats;  // "interstitial", "rewarded", "appOpen", "banner"
  std::string title;
  std::string body;
  std::string action = "Play now";  // the card's button
  glm::vec4 colour{0.15f, 0.2f, 0.35f, 1.f};
  glm::vec4 accent{1.f, 0.75f, 0.2f, 1.f};
  std::string sprite;          // optional picture
  float countdownSeconds = 5;  // until the close button (and, rewarded, the reward)
  std::string rewardLabel = "coins";
  int rewardAmount = 1;
  double revenue = 0.01;  // paid per display, in dollars

  bool serves(AdFormat f) const;
  void checkFormats(engine::FieldIO& io) const;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "id", id);
    engine::field(io, "formats", formats);
    if (io.isReading()) checkFormats(io);
    engine::field(io, "title", title);
    engine::field(io, "body", body);
    engine::field(io, "action", action);
    engine::field(io, "colour", colour);
    engine::field(io, "accent", accent);
    engine::field(io, "sprite", sprite);
    engine::field(io, "countdownSeconds", countdownSeconds);
    engine::field(io, "rewardLabel", rewardLabel);
    engine::field(io, "rewardAmount", rewardAmount);
    engine::field(io, "revenue", revenue);
  }
};

// The local network's creatives (content: content/assets/ads.json, "House Ads").
class HouseAdCatalogue : public engine::Asset {
 public:
  std::vector<HouseAdCreative> creatives;
  void reflect(engine::FieldIO& io) override { engine::field(io, "creatives", creatives); }
};

// Notifications of the mediation, each with the unit it is about.
enum class AdEventType {
  Loaded,
  LoadFailed,
  Displayed,
  Clicked,
  Hidden,
  DisplayFailed,
  RevenuePaid,
  RewardReceived,
  Expanded,
  Collapsed,
};
const char* toString(AdEventType t);

struct AdEvent {
  AdEventType type = AdEventType::Loaded;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  AdError error;            // LoadFailed, DisplayFailed
  std::string rewardLabel;  // RewardReceived
  int rewardAmount = 0;
  double revenue = 0.0;  // RevenuePaid
};

using AdEventHandler = std::function<void(const AdEvent&)>;

// Keeps a handler subscribed for as long as it lives.
class AdSubscription {
 public:
  AdSubscription() = default;
  explicit AdSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  AdSubscription(AdSubscription&& o) noexcept : cancel_(std::move(o.cancel_)) { o.cancel_ = {}; }
  AdSubscription& operator=(AdSubscription&& o) noexcept {
    if (this != &o) {
      reset();
      cancel_ = std::move(o.cancel_);
      o.cancel_ = {};
    }
    return *this;
  }
  ~AdSubscription() { reset(); }
  void reset() {
    if (cancel_) cancel_();
    cancel_ = {};
  }
  explicit operator bool() const { return bool(cancel_); }

 private:
  std::function<void()> cancel_;
};

}  // namespace Runner::Services
