#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "services/notifications/GameNotificationsManager.h"

// Daily reminders while the game is away (persistent; the first one wins and a later copy loses
// only this component). Going to the background schedules come-back reminders for the next
// days ("enable_offline_notify" of them, less one, at the same hour and minute); coming back
// withdraws every reminder two seconds later. The lucky wheel schedules its own.
class OfflineNotify : public engine::Component {
 public:
  static constexpr const char* EndGameChanelId = "default_channel_0";
  static constexpr const char* WheelChanelId = "buy_channel_1";

  static OfflineNotify* instance();

  engine::Ref<Runner::Services::GameNotificationsManager> manager;
  std::string title = "We miss you! There too many levels to beat";
  std::string body = "Tap to comback";
  std::string titleWheel = "Hey, Boss";
  std::string bodyWheel = "Daily Rewards are ready. Open app to get it";

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

  void ClickSendEndGame();
  void ClickSendWheel();
  void CancelScheduleNotification();
  engine::Coroutine ECancelAllNotification();
  void GetCustomIntentData();

 private:
  void Schedule(const std::string& title, const std::string& body, const char* channel, bool wheel);
  bool registered_ = false;
};
