/*
 * Gathers text keys as compile-time constants, so that all code using a constant shares one
 * spelling. The text, not the constant's name, is what a store would see: changing it leaves
 * values saved under the old text unreachable, while renaming the constant does not.
 */
#pragma once

namespace Runner::Core::Ultis {

// Save-store keys.
struct RunnerKeyConstraint {
  static constexpr const char* LastDailyRewardClaimedIndex = "LastDailyRewardClaimedIndex";
  // The text is shorter than the constant's name; keep it as it stands.
  static constexpr const char* LastDailyRewardClaimedTime = "LastRewardClaimedTime";
  static constexpr const char* ListMaiWheelRewardClaimed = "ListMaiWheelRewardClaimed";
  static constexpr const char* CountSpin = "CountSpin";
  static constexpr const char* IndexRewardEndGame = "IndexRewardEndGame";
  static constexpr const char* MainCurrency = "dollar";
  static constexpr const char* ChoosedHero = "ChoosedHero";
  static constexpr const char* ChoosedHat = "ChoosedHat";
  static constexpr const char* ChoosedWeapon = "ChoosedWeapon";
  static constexpr const char* CurrentLevel = "CurrentLevel";
  static constexpr const char* CurrentLevelFake = "CurrentLevelFake";
  static constexpr const char* CurrentRealKey = "CurrentRealKey";
  static constexpr const char* CurrentProcessRewardInGame = "CurrentProcessRewardInGame";
  static constexpr const char* CurrentIncomeLevel = "CurrentIncomeLevel";
  static constexpr const char* CurrentAttackLevel = "CurrentAttackLevel";
};

}  // namespace Runner::Core::Ultis
