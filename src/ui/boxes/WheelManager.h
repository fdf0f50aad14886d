#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "core/TimeModule.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Variable.h"
#include "ui/boxes/IMenuBox.h"
#include "ui/boxes/MetaBoxHelpers.h"
#include "ui/boxes/SpinWheelManager.h"
#include "ui/boxes/WheelSetting.h"
#include "ui/framework/IBackBehaviour.h"
#include "ui/framework/UIElement.h"

namespace Runner::Core::UI {

// The lucky wheel's screen: one free spin every 24 hours, CountRolWatchADSEachDay more a
// calendar day for a rewarded ad each, the prize of the slice the wheel lands on, and the
// spins counted for the milestone track (the spin that reaches a milestone lands on a common
// prize). Skins the player owns are shown on the wheel as the fallback prize. The component
// sits on the wheel's panel; the wheel is built when the panel first opens.
class WheelManager : public engine::Component,
                     public OrbitEngine::UI::IBackBehaviour,
                     public IMenuBox {
 public:
  std::shared_ptr<WheelSetting> data;
  engine::Ref<SpinWheelManager> spin;
  std::shared_ptr<IntVariable> CountRolled;  // total spins ("CountSpin")
  std::shared_ptr<InventoryVariable> inventory;
  engine::Ref<engine::ui::Button> spinFree;
  engine::Ref<engine::ui::Button> spinWatchADS;
  engine::Ref<engine::ui::Text> timeCountDown;  // inside the panel shown while the free spin waits
  engine::Ref<engine::ui::Text> timeCountWatchADS;
  engine::Ref<engine::ui::Button> btnClose;
  std::vector<SpinItemInfo> cacheData;  // the slices on the wheel
  engine::Ref<OrbitEngine::UI::UIElement> container;

  static constexpr const char* kLastFreeKey = "LastTimeWheelNormal";
  static constexpr const char* kLastAdKey = "LastTimeWheelADS";
  static constexpr const char* kAdSpinsLeftKey = "WheelCountToday";
  static constexpr double kFreeSpinSeconds = 24.0 * 3600.0;

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  void show() override;
  void OnBack() override;
  int GetIndex() override { return 0; }
  bool BlockHere() override { return true; }

  // The buttons, the ad spins left and the free spin's count-down.
  void UpdateView();
  // The free spin.
  void StartSpin();
  // A spin for a rewarded ad.
  void WatchToSpin();
  void UpdateInventory();
  void onSpinFinish(int index);

  // "{0}H {1}M {2}S".
  static std::string CountdownText(double remainingSeconds);
  // The slice a milestone spin is forced onto: uniform draws until a common prize comes up;
  // -1 (spin normally) when the wheel has none.
  static int DrawCommonSlice(const std::vector<SpinItemInfo>& slices, engine::Random& random);

 private:
  void buildWheel();
  void fillSlices();
  bool ownsSkin(const SpinItemInfo& s, bool heroesOnly) const;
  void spinWithMilestoneRule();
  void wire(bool on);
  std::optional<double> freeSpinRemaining() const;
  engine::Coroutine CountDown();

  bool built_ = false;
  engine::CoroutineHandle countdown_;
  int finishHook_ = 0;
  int freeHook_ = 0, adHook_ = 0, closeHook_ = 0;
};

std::optional<TimeModule> LoadTime(const char* key);
void SaveTime(const char* key, Clock::time_point t);

}  // namespace Runner::Core::UI
