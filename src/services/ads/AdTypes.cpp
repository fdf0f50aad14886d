/*
 * Turns the ad enums into fixed texts and back, and matches house-ad creatives to formats by those
 * same texts. A creative keeps its formats as strings, so serves, checkFormats and parseAdFormat
 * all depend on the spelling toString(AdFormat) returns. The presenter at the end plays an ad
 * without any screen by running its callbacks straight away.
 */
#include "services/ads/AdTypes.h"

#include "services/ads/AdPresenter.h"

#include <algorithm>

namespace Runner::Services {

const char* toString(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::Banner:
      return "banner";
    case AdFormat::AppOpen:
      return "appOpen";
  }
  return "unknown";
}

// Tries each format's toString text for an exact, case-sensitive match: "rewarded" is found,
// "Rewarded" is not. On false, out keeps its old value. A new format must be added to this list as
// well as to toString, or its text is refused.
bool parseAdFormat(const std::string& text, AdFormat& out) {
  for (AdFormat f :
       {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen}) {
    if (text == toString(f)) {
      out = f;
      return true;
    }
  }
  return false;
}

const char* toString(AdErrorCode c) {
  switch (c) {
    case AdErrorCode::NO_FILL:
      return "NO_FILL";
    case AdErrorCode::NETWORK_ERROR:
      return "NETWORK_ERROR";
    case AdErrorCode::NETWORK_TIMEOUT:
      return "NETWORK_TIMEOUT";
    case AdErrorCode::SERVER_ERROR:
      return "SERVER_ERROR";
    case AdErrorCode::AD_NOT_READY:
      return "AD_NOT_READY";
    case AdErrorCode::FULLSCREEN_AD_ALREADY_SHOWING:
      return "FULLSCREEN_AD_ALREADY_SHOWING";
    case AdErrorCode::AD_DISPLAY_FAILED:
      return "AD_DISPLAY_FAILED";
    case AdErrorCode::SDK_NOT_INITIALIZED:
      return "SDK_NOT_INITIALIZED";
    case AdErrorCode::INVALID_SDK_KEY:
      return "INVALID_SDK_KEY";
    case AdErrorCode::INVALID_AD_UNIT_ID:
      return "INVALID_AD_UNIT_ID";
  }
  // Reached only by a value outside the listed codes, such as a number cast to the enum.
  return "UNSPECIFIED";
}

const char* toString(AdEventType t) {
  switch (t) {
    case AdEventType::Loaded:
      return "loaded";
    case AdEventType::LoadFailed:
      return "load failed";
    case AdEventType::Displayed:
      return "displayed";
    case AdEventType::Clicked:
      return "clicked";
    case AdEventType::Hidden:
      return "hidden";
    case AdEventType::DisplayFailed:
      return "display failed";
    case AdEventType::RevenuePaid:
      return "revenue paid";
    case AdEventType::RewardReceived:
      return "reward received";
    case AdEventType::Expanded:
      return "expanded";
    case AdEventType::Collapsed:
      return "collapsed";
  }
  return "unknown";
}

// An empty formats list serves nothing.
bool HouseAdCreative::serves(AdFormat f) const {
  return std::find(formats.begin(), formats.end(), toString(f)) != formats.end();
}

void HouseAdCreative::checkFormats(engine::FieldIO& io) const {
  for (size_t i = 0; i < formats.size(); ++i) {
    AdFormat f;
    if (!parseAdFormat(formats[i], f))
      io.fail("formats", "\"" + formats[i] +
                             "\" is not an ad format (interstitial, rewarded, appOpen, banner)");
  }
}

// Runs the callbacks before returning, so the caller must have its own state ready first. The
// order is displayed, reward, closed, and the reward comes only for the rewarded format. A failing
// run calls failed alone, yet still counts as presented.
void HeadlessAdPresenter::present(const AdShowRequest& request, AdShowCallbacks callbacks) {
  ++presented_;
  if (!complete_) {
    if (callbacks.failed) callbacks.failed("this run fails every ad it shows");
    return;
  }
  if (callbacks.displayed) callbacks.displayed();
  if (request.format == AdFormat::Rewarded && callbacks.rewardEarned) callbacks.rewardEarned();
  if (callbacks.closed) callbacks.closed();
}

}  // namespace Runner::Services
