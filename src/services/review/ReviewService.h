#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/framework/UIElement.h"

namespace engine {
class Engine;
class TypeRegistry;
namespace platform {
class SystemActions;
}
}  // namespace engine

namespace Runner::Services {

enum class ReviewErrorCode { NoError = 0, ApiNotAvailable = -1, InvalidRequest = -2 };
const char* toString(ReviewErrorCode c);

// What a successful request hands back, to launch the flow with.
struct ReviewInfo {
  int id = 0;
};

struct ReviewRequest {
  ReviewErrorCode error = ReviewErrorCode::NoError;
  std::optional<ReviewInfo> info;
};

// The in-app review service: request a review flow, then launch it. Both answer on the main
// thread in a later frame. The game learns nothing about what the player did.
class ReviewService {
 public:
  virtual ~ReviewService() = default;
  virtual void requestReviewFlow(std::function<void(const ReviewRequest&)> done) = 0;
  virtual void launchReviewFlow(const ReviewInfo& info,
                                std::function<void(ReviewErrorCode)> done) = 0;
};

// The review panel (content/templates/Review Panel.json): "Rate" opens the store page,
// "Not now" closes it.
class ReviewPanel : public engine::Component {
 public:
  engine::Ref<OrbitEngine::UI::UIElement> panel;
  engine::Ref<engine::ui::Button> rateButton, laterButton;

  void reflect(engine::FieldIO& io) override;
  void open(std::function<void(bool rate)> closed);
  void Rate();
  void Later();

 private:
  void finish(bool rate);
  std::function<void(bool)> closed_;
  bool finished_ = false;
};

// The review flow as our own panel. A run shows it at most once (later launches complete at
// once, as the platforms' flows do); without a window it completes at once with no panel.
class PanelReviewService : public ReviewService {
 public:
  static constexpr const char* kPanelTemplate = "Review Panel";

  PanelReviewService(engine::Engine& engine,
                     std::shared_ptr<engine::platform::SystemActions> system,
                     std::string storePageUrl, bool withPanel);

  void requestReviewFlow(std::function<void(const ReviewRequest&)> done) override;
  void launchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;

  int shownCount() const { return shown_; }
  ReviewPanel* panel() const { return panel_.get(); }

 private:
  engine::Engine& engine_;
  std::shared_ptr<engine::platform::SystemActions> system_;
  std::string storePageUrl_;
  bool withPanel_;
  int lastInfo_ = 0;
  int shown_ = 0;
  engine::Ref<ReviewPanel> panel_;
};

void registerReviewTypes(engine::TypeRegistry& types);

}  // namespace Runner::Services
