/*
 * Shows house ads on objects made from templates: a full-screen card and a reusable banner. The
 * presenter creates a card and hands it the request and callbacks; the card then counts down in
 * update, pays the reward if there is one, and unlocks closing. Three flags drive it: opened_,
 * then closable_, then finished_, which makes sure the end is reported once. The banner is made on
 * first use and afterwards only shown and hidden.
 */
#include "services/ads/AdCard.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/GameObjectTemplates.h"
#include "engine/core/Reflect.h"
#include "engine/core/TypeRegistry.h"

namespace Runner::Services {

void AdCard::reflect(engine::FieldIO& io) {
  engine::field(io, "panel", panel);
  engine::field(io, "background", background);
  engine::field(io, "accentBar", accentBar);
  engine::field(io, "kindLabel", kindLabel);
  engine::field(io, "titleLabel", titleLabel);
  engine::field(io, "bodyLabel", bodyLabel);
  engine::field(io, "countdownLabel", countdownLabel);
  engine::field(io, "actionLabel", actionLabel);
  engine::field(io, "actionButton", actionButton);
  engine::field(io, "closeButton", closeButton);
}

void AdCard::open(const AdShowRequest& request, AdShowCallbacks callbacks) {
  request_ = request;
  callbacks_ = std::move(callbacks);
  const auto& c = request.creative;
  // A negative count-down becomes 0, so the card turns closable on its first update.
  remaining_ = std::max(0.f, c.countdownSeconds);
  // Each part is checked before use, so a card whose template lacks one still opens.
  if (auto* b = background.get()) b->colour = c.colour;
  if (auto* a = accentBar.get()) a->colour = c.accent;
  if (auto* t = titleLabel.get()) t->setText(c.title);
  if (auto* t = bodyLabel.get()) t->setText(c.body);
  if (auto* t = actionLabel.get()) t->setText(c.action);
  if (auto* t = kindLabel.get()) {
    switch (request.format) {
      case AdFormat::Rewarded:
        t->setText("REWARDED AD: WATCH TO THE END");
        break;
      case AdFormat::AppOpen:
        t->setText("AD: WELCOME BACK");
        break;
      default:
        t->setText("AD");
    }
  }
  if (auto* b = closeButton.get()) {
    b->gameObject().setActive(false);
    // The listener holds a reference rather than this, and does nothing once the card no longer
    // exists.
    b->onClick.addListener([self = ref<AdCard>()] {
      if (auto* card = self.get()) card->Close();
    });
  }
  if (auto* b = actionButton.get()) {
    b->onClick.addListener([self = ref<AdCard>()] {
      if (auto* card = self.get()) card->Click();
    });
  }
  gameObject().setActive(true);
  if (auto* p = panel.get()) p->show();
  opened_ = true;
  showCountdown();
  // Reported last, when the card is already active and filled in.
  if (callbacks_.displayed) callbacks_.displayed();
}

// Rounds up, so 2.3 s left reads "3 s". The text is set again only when the whole second changes;
// shownSecond_ starts at -1 so that the first call always writes.
void AdCard::showCountdown() {
  auto* t = countdownLabel.get();
  if (closable_) {
    if (t)
      t->setText(request_.format == AdFormat::Rewarded ? "Reward earned! You can close the ad."
                                                       : "You can close the ad.");
    return;
  }
  const int second = int(std::ceil(remaining_));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  if (t)
    t->setText((request_.format == AdFormat::Rewarded ? "Reward in " : "Close in ") +
               std::to_string(second) + " s");
}

void AdCard::update() {
  if (!opened_ || closable_ || finished_) return;
  // Unscaled time keeps the count-down running when the game's time is slowed or stopped.
  remaining_ -= engine::Engine::get().time().unscaledDeltaTime();
  if (remaining_ > 0.f) {
    showCountdown();
    return;
  }
  remaining_ = 0.f;
  // Set before the reward is paid; the early return above then stops later frames from paying
  // again.
  closable_ = true;
  if (request_.format == AdFormat::Rewarded && callbacks_.rewardEarned) callbacks_.rewardEarned();
  if (auto* b = closeButton.get()) b->gameObject().setActive(true);
  showCountdown();
}

// A click does not end the show, and several presses report several clicks.
void AdCard::Click() {
  if (!finished_ && callbacks_.clicked) callbacks_.clicked();
}

void AdCard::Close() {
  if (!closable_ || finished_) return;
  // Set before destroying the object, so that onDestroy does not report the close a second time.
  finished_ = true;
  // Moved to a local because the card is being destroyed; the handler runs last and needs nothing
  // from it.
  auto closed = std::move(callbacks_.closed);
  callbacks_ = {};
  engine::Engine::get().destroy(gameObject());
  if (closed) closed();
}

// A rewarded ad that ends here before its count-down is over reports closed without a reward.
void AdCard::onDestroy() {
  // Taken away before it was closed (the game quits): the show still ends.
  if (opened_ && !finished_) {
    finished_ = true;
    if (callbacks_.closed) callbacks_.closed();
  }
}

void AdBanner::reflect(engine::FieldIO& io) {
  engine::field(io, "background", background);
  engine::field(io, "titleLabel", titleLabel);
  engine::field(io, "bodyLabel", bodyLabel);
  engine::field(io, "button", button);
}

void AdBanner::show(const HouseAdCreative& creative, glm::vec4 backgroundColour,
                    std::function<void()> clicked) {
  clicked_ = std::move(clicked);
  if (auto* b = background.get()) b->colour = backgroundColour;
  if (auto* t = titleLabel.get()) t->setText(creative.title);
  if (auto* t = bodyLabel.get()) t->setText(creative.body);
  // The listener is added once, while hook_ is 0. It reads clicked_ at the moment of the press, so
  // a later show changes the action without adding another listener.
  if (auto* b = button.get(); b && !hook_)
    hook_ = b->onClick.addListener([self = ref<AdBanner>()] {
      if (auto* banner = self.get(); banner && banner->clicked_) banner->clicked_();
    });
  gameObject().setActive(true);
}

namespace {
// Marks the new object to survive scene loads. Gives null when the template is not found, while a
// failure in making it may throw, which both callers catch and log.
engine::GameObject* makePersistent(engine::Engine& e, const char* templateName) {
  auto t = e.assets().findTemplate(templateName);
  if (!t) return nullptr;
  auto& obj = engine::instantiate(*t);
  e.dontDestroyOnLoad(obj);
  return &obj;
}
}  // namespace

void CardAdPresenter::present(const AdShowRequest& request, AdShowCallbacks callbacks) {
  engine::GameObject* obj = nullptr;
  try {
    obj = makePersistent(engine_, kCardTemplate);
  } catch (const std::exception& e) {
    spdlog::error("ZUM Ads: the ad card cannot be made: {}", e.what());
  }
  auto* card = obj ? obj->getComponent<AdCard>() : nullptr;
  // Covers a missing template, an exception and a template without an AdCard. The failed callback
  // ends the show for the caller, and a half-useful object is removed.
  if (!card) {
    if (obj) engine_.destroy(*obj);
    if (callbacks.failed) callbacks.failed("no ad card to show the ad on");
    return;
  }
  // Stored before opening, so busy() is already true when the displayed callback runs.
  card_ = card->ref<AdCard>();
  card->open(request, std::move(callbacks));
}

void CardAdPresenter::showBanner(const HouseAdCreative& creative, glm::vec4 background,
                                 std::function<void()> clicked) {
  // An existing banner is reused with new texts, colour and click action; if none can be made, the
  // call ends without showing anything.
  if (!banner_) {
    engine::GameObject* obj = nullptr;
    try {
      obj = makePersistent(engine_, kBannerTemplate);
    } catch (const std::exception& e) {
      spdlog::error("ZUM Ads: the banner cannot be made: {}", e.what());
    }
    auto* b = obj ? obj->getComponent<AdBanner>() : nullptr;
    if (!b) return;
    banner_ = b->ref<AdBanner>();
  }
  banner_->show(creative, background, std::move(clicked));
}

// Only deactivates the banner, keeping it for the next showBanner.
void CardAdPresenter::hideBanner() {
  if (auto* b = banner_.get()) b->gameObject().setActive(false);
}

bool CardAdPresenter::bannerShown() const {
  auto* b = banner_.get();
  return b && b->gameObject().activeInHierarchy();
}

// The card and banner are registered as components, the catalogue of creatives as an asset.
void registerAdTypes(engine::TypeRegistry& types) {
  types.component<AdCard>("AdCard");
  types.component<AdBanner>("AdBanner");
  types.asset<HouseAdCatalogue>("HouseAdCatalogue");
}

}  // namespace Runner::Services
