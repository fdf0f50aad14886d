/*
 * Runs a review flow in two steps, request and then launch, linked by an id. A request hands out
 * the id; a launch spends it, instantiates the panel template and gives the panel a callback,
 * which opens the store page if the player chose to rate. Answers that involve no panel are posted
 * to the main thread queue, while the panel's answer comes straight from the button press.
 */
#include "services/review/ReviewService.h"

#include <spdlog/spdlog.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameObjectTemplates.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/SystemActions.h"
#include "services/common/MainThreadQueue.h"

namespace Runner::Services {

const char* toString(ReviewErrorCode c) {
  switch (c) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::ApiNotAvailable:
      return "ApiNotAvailable";
    case ReviewErrorCode::InvalidRequest:
      return "InvalidRequest";
  }
  return "Unknown";
}

void ReviewPanel::reflect(engine::FieldIO& io) {
  engine::field(io, "panel", panel);
  engine::field(io, "rateButton", rateButton);
  engine::field(io, "laterButton", laterButton);
}

void ReviewPanel::open(std::function<void(bool)> closed) {
  closed_ = std::move(closed);
  if (auto* b = rateButton.get())
    b->onClick.addListener([self = ref<ReviewPanel>()] {
      if (auto* p = self.get()) p->Rate();
    });
  if (auto* b = laterButton.get())
    b->onClick.addListener([self = ref<ReviewPanel>()] {
      if (auto* p = self.get()) p->Later();
    });
  gameObject().setActive(true);
  if (auto* p = panel.get()) p->show();
}

void ReviewPanel::Rate() { finish(true); }
void ReviewPanel::Later() { finish(false); }

void ReviewPanel::finish(bool rate) {
  // A second press, or a press on the other button, stops here, so closed runs at most once per
  // opening.
  if (finished_) return;
  finished_ = true;
  // Moved to a local first, because it is called after this object has been handed to destroy and
  // must not depend on its members.
  auto closed = std::move(closed_);
  engine::Engine::get().destroy(gameObject());
  if (closed) closed(rate);
}

PanelReviewService::PanelReviewService(engine::Engine& engine,
                                       std::shared_ptr<engine::platform::SystemActions> system,
                                       std::string storePageUrl, bool withPanel)
    : engine_(engine),
      system_(std::move(system)),
      storePageUrl_(std::move(storePageUrl)),
      withPanel_(withPanel) {}

void PanelReviewService::requestReviewFlow(std::function<void(const ReviewRequest&)> done) {
  ReviewRequest r;
  // The template matters only when a panel is to be shown; with withPanel_ false the request
  // succeeds without it.
  if (withPanel_ && !engine_.assets().hasTemplate(kPanelTemplate)) {
    r.error = ReviewErrorCode::ApiNotAvailable;
  } else {
    // Ids start at 1, so a default ReviewInfo with id 0 is refused. A newer request also
    // supersedes an older one: after two requests in a row lastInfo_ is 2, and launching with id 1
    // answers InvalidRequest.
    r.info = ReviewInfo{++lastInfo_};
  }
  MainThreadQueue::of(engine_).post([done = std::move(done), r] {
    if (done) done(r);
  });
}

void PanelReviewService::launchReviewFlow(const ReviewInfo& info,
                                          std::function<void(ReviewErrorCode)> done) {
  auto& queue = MainThreadQueue::of(engine_);
  const auto answer = [&queue, done](ReviewErrorCode code) {
    queue.post([done, code] {
      if (done) done(code);
    });
  };
  if (info.id <= 0 || info.id != lastInfo_) {
    answer(ReviewErrorCode::InvalidRequest);
    return;
  }
  lastInfo_ = 0;  // each request launches once
  if (!withPanel_ || shown_ > 0 || panel_) {
    answer(ReviewErrorCode::NoError);
    return;
  }
  engine::GameObject* obj = nullptr;
  try {
    if (auto t = engine_.assets().findTemplate(kPanelTemplate)) {
      obj = &engine::instantiate(*t);
      engine_.dontDestroyOnLoad(*obj);
    }
  } catch (const std::exception& e) {
    spdlog::error("ZUM Review: the review panel cannot be made: {}", e.what());
  }
  auto* p = obj ? obj->getComponent<ReviewPanel>() : nullptr;
  if (!p) {
    // An object without a ReviewPanel is of no use and is removed. shown_ has not been raised yet,
    // so a fresh request may try again.
    if (obj) engine_.destroy(*obj);
    answer(ReviewErrorCode::ApiNotAvailable);
    return;
  }
  ++shown_;
  panel_ = p->ref<ReviewPanel>();
  // The callback takes copies instead of capturing this, so it does not need the service to exist
  // when the button is pressed.
  auto system = system_;
  const std::string url = storePageUrl_;
  p->open([system, url, done](bool rate) {
    if (rate && system && !url.empty()) system->openUrl(url);
    if (done) done(ReviewErrorCode::NoError);
  });
}

void registerReviewTypes(engine::TypeRegistry& types) {
  types.component<ReviewPanel>("ReviewPanel");
}

}  // namespace Runner::Services
