#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/DictionaryObject.h"
#include "core/TimeModule.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "messaging/InventoryVariable.h"
#include "ui/boxes/DailyRewardSetting.h"
#include "ui/boxes/IMenuBox.h"
#include "ui/boxes/ItemDailyRewardUI.h"
#include "ui/framework/IBackBehaviour.h"
#include "ui/framework/UIElement.h"
#include "ui/lists/BaseBox.h"

namespace Runner::Core::UI {

// The daily reward calendar: one row per day (claimed, current, to come), a status line
// counting down to the next claim, the claim button when a day is due and otherwise a button
// to claim it at once for a rewarded ad. After the last day the calendar starts again at day
// one. Time comes from the time counter. The component sits on the popup's panel, so its
// rows and count-down are refreshed whenever the panel opens.
class DailyRewardPopup
    : public OrbitEngine::UI::BaseBox<ItemDailyRewardUI, ItemDailyRewardInstanced>,
      public OrbitEngine::UI::IBackBehaviour,
      public IMenuBox {
 public:
  engine::Ref<OrbitEngine::UI::UIElement> container;
  std::shared_ptr<DailyRewardSetting> dailySetting;
  engine::Ref<engine::ui::Text> timeStatus;
  engine::Ref<engine::ui::Button> btnClaim;
  engine::Ref<engine::ui::Button> btnWatch;
  engine::Ref<engine::ui::Button> btnNoThanks;
  std::shared_ptr<InventoryVariable> inventory;
  engine::Ref<engine::GameObject> clockObject;
  std::optional<TimeModule> lastTimeClaimed;  // none before the first claim
  int indexClaimed = -1;                      // days claimed in this cycle, until loaded
  LocalizeString error_not_realtime{"error/not_real_time", true};
  LocalizeString claim_now_string{"txt/claim_now", true};

  static constexpr const char* kClaimedIndexKey = "LastDailyRewardClaimedIndex";
  static constexpr const char* kClaimedTimeKey = "LastRewardClaimedTime";

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

  void show() override;
  void OnBack() override;
  int GetIndex() override { return 0; }
  bool BlockHere() override { return true; }

  // Reads the saved progress and the clock, then draws the rows, buttons and status.
  void UpdateView();
  // Takes the current day (the claim button; also after a watched ad).
  void Claim();
  // Watches a rewarded ad to take the current day at once.
  void WatchToClaim();

  // The status line while counting down: "{0}H {1}M", or "{0}M {1}S" under an hour.
  static std::string CountdownText(double remainingSeconds);

 private:
  engine::Coroutine UpdateTimeView();
  engine::Coroutine UpdateAtEndOfFrame();
  std::vector<std::shared_ptr<ItemDailyRewardInstanced>> buildRows(bool behind) const;
  void showButtons(bool claimable);
  void wireButtons(bool on);
  // Seconds until the next claim; none before the first claim.
  std::optional<double> remainingSeconds() const;

  engine::CoroutineHandle countdown_;
  int claimHook_ = 0, watchHook_ = 0, noThanksHook_ = 0;
};

}  // namespace Runner::Core::UI
