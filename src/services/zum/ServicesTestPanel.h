#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The developer scene "Services Test": buttons that ask the services for each kind of ad, the
// review flow and the reminders, and a label with what the services hold (remote values,
// readiness, the reminders scheduled). For trying the services out in a window.
class ServicesTestPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> interstitialButton, rewardedButton, bannerButton, appOpenButton,
      reviewButton, remindersButton;
  engine::Ref<engine::ui::Text> statusLabel;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void update() override;

  void ShowInterstitial();
  void ShowRewarded();
  void ShowBanner();
  void ShowAppOpen();
  void AskForReview();
  void ScheduleReminders();

 private:
  std::string status() const;
  std::string lastResult_ = "-";
  float sinceRefresh_ = 1.f;
};
