#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/AdPresenter.h"
#include "ui/framework/UIElement.h"

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace Runner::Services {

// The full-screen card of a house ad (content/templates/Ad Card.json). It counts down on the
// real clock; when the count-down is over a rewarded ad pays its reward and the close button
// appears. The action button is the ad's click.
class AdCard : public engine::Component {
 public:
  engine::Ref<OrbitEngine::UI::UIElement> panel;
  engine::Ref<engine::ui::Image> background, accentBar;
  engine::Ref<engine::ui::Text> kindLabel, titleLabel, bodyLabel, countdownLabel, actionLabel;
  engine::Ref<engine::ui::Button> actionButton, closeButton;

  void reflect(engine::FieldIO& io) override;
  void update() override;
  void onDestroy() override;

  void open(const AdShowRequest& request, AdShowCallbacks callbacks);
  // The close button (after the count-down); also what a test presses.
  void Close();
  void Click();
  float remaining() const { return remaining_; }
  bool closable() const { return closable_; }
  AdFormat format() const { return request_.format; }

 private:
  void showCountdown();
  AdShowRequest request_;
  AdShowCallbacks callbacks_;
  float remaining_ = 0.f;
  int shownSecond_ = -1;
  bool opened_ = false, closable_ = false, finished_ = false;
};

// The banner strip at the bottom of the screen (content/templates/Ad Banner.json).
class AdBanner : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> background;
  engine::Ref<engine::ui::Text> titleLabel, bodyLabel;
  engine::Ref<engine::ui::Button> button;

  void reflect(engine::FieldIO& io) override;
  void show(const HouseAdCreative& creative, glm::vec4 backgroundColour,
            std::function<void()> clicked);

 private:
  std::function<void()> clicked_;
  int hook_ = 0;
};

// Shows ads as the card and the banner, made from their templates in the persistent scene.
class CardAdPresenter : public AdPresenter {
 public:
  explicit CardAdPresenter(engine::Engine& engine) : engine_(engine) {}
  void present(const AdShowRequest& request, AdShowCallbacks callbacks) override;
  bool busy() const override { return bool(card_); }
  void showBanner(const HouseAdCreative& creative, glm::vec4 background,
                  std::function<void()> clicked) override;
  void hideBanner() override;
  bool bannerShown() const override;
  AdCard* card() const { return card_.get(); }

  static constexpr const char* kCardTemplate = "Ad Card";
  static constexpr const char* kBannerTemplate = "Ad Banner";

 private:
  engine::Engine& engine_;
  engine::Ref<AdCard> card_;
  engine::Ref<AdBanner> banner_;
};

void registerAdTypes(engine::TypeRegistry& types);

}  // namespace Runner::Services
