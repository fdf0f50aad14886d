/*
 * Leads the player to a review, either through the in-app flow or by opening the store page.
 * VoteStore chooses between them; RequestReview is a coroutine that requests an info, waits for
 * it, launches the flow with it and waits again. The service's callbacks set flags in a shared
 * state, and the waits watch those flags.
 */
#include "services/zum/StoreReview.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <optional>

#include "engine/platform/SystemActions.h"
#include "services/common/ServiceSettings.h"
#include "services/common/ServiceSlot.h"
#include "services/review/ReviewService.h"
#include "services/zum/ZUMFirebaseManager.h"

using Runner::Services::ReviewErrorCode;

void StoreReview::VoteStore(engine::Component& owner) {
  auto* f = ZUMFirebaseManager::Instance();
  // Without a ZUMFirebaseManager the choice falls on the store page.
  if (f && f->IsVoteAppInApp())
    owner.startCoroutine(RequestReview());
  else
    OpenStorePage();
}

engine::Coroutine StoreReview::RequestReview() {
  auto service = Runner::Services::findService<Runner::Services::ReviewService>();
  if (!service) {
    spdlog::debug("RequestReviewAndroid1:{}",
                  Runner::Services::toString(ReviewErrorCode::ApiNotAvailable));
    co_return;
  }
  struct State {
    bool requested = false, launched = false;
    Runner::Services::ReviewRequest request;
    ReviewErrorCode launch = ReviewErrorCode::NoError;
  };
  // Owned jointly by the coroutine and the callbacks, so an answer that arrives after the
  // coroutine has been stopped still writes to live memory.
  auto state = std::make_shared<State>();
  service->requestReviewFlow([state](const Runner::Services::ReviewRequest& r) {
    state->request = r;
    state->requested = true;
  });
  engine::WaitUntil requested{[state] { return state->requested; }};
  co_await requested;
  if (state->request.error != ReviewErrorCode::NoError || !state->request.info) {
    spdlog::debug("RequestReviewAndroid1:{}", Runner::Services::toString(state->request.error));
    co_return;
  }
  std::optional<Runner::Services::ReviewInfo> info = state->request.info;
  service->launchReviewFlow(*info, [state](ReviewErrorCode code) {
    state->launch = code;
    state->launched = true;
  });
  // When PanelReviewService shows its panel, this wait lasts until the player presses one of the
  // buttons.
  engine::WaitUntil launched{[state] { return state->launched; }};
  co_await launched;
  info.reset();
  if (state->launch != ReviewErrorCode::NoError)
    spdlog::debug("RequestReviewAndroid2:{}", Runner::Services::toString(state->request.error));
}

bool StoreReview::OpenStorePage() {
  auto settings = Runner::Services::findService<Runner::Services::ServiceSettings>();
  auto system = Runner::Services::findService<engine::platform::SystemActions>();
  if (!settings || settings->store.pageUrl.empty() || !system) {
    spdlog::debug("ZUM StoreReview: no store page to open");
    return false;
  }
  return system->openUrl(settings->store.pageUrl);
}
