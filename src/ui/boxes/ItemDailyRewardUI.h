#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/boxes/DailyRewardSetting.h"
#include "ui/lists/BaseItem.h"

namespace Runner::Core::UI {

// One calendar row: the current-day, claimed and not-yet-claimed looks, the day's icon and
// its quantity ("x250" keys, "1.5k" gold, nothing for a skin). `dayText`, when set, reads
// "Day n".
class ItemDailyRewardUI : public OrbitEngine::UI::BaseItem<ItemDailyRewardInstanced> {
 public:
  engine::Ref<engine::GameObject> currentDayLayer;
  engine::Ref<engine::GameObject> claimedLayer;
  engine::Ref<engine::GameObject> unClaimedLayer;
  engine::Ref<engine::ui::Text> quantityText;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> dayText;

  void reflect(engine::FieldIO& io) override;
  void setData(std::shared_ptr<ItemDailyRewardInstanced> data) override;

  // The quantity text of a day: "x{0}" for keys, the abbreviated count for gold, else empty.
  static std::string QuantityText(const ItemWithQuantity& item);
};

}  // namespace Runner::Core::UI
