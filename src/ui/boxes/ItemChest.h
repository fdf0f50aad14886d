#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "messaging/Channels.h"
#include "messaging/InventoryVariable.h"

namespace engine::ui {
class Button;
}

namespace Runner::Core::UI {

// One chest of the chest room: a tap on its closed look spends a key and opens it, granting
// the room's best prize (the first chest after the first ad refill) or a prize drawn by the
// configured percentages. A common prize is credited when its icons land on the counter; a
// skin at once.
class ItemChest : public engine::Component {
 public:
  std::shared_ptr<RewardEventGameEvent> rewardEvent;
  engine::Ref<engine::GameObject> boxClose;  // with a button
  engine::Ref<engine::GameObject> boxOpen;
  std::shared_ptr<InventoryVariable> inventory;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onDestroy() override;

  void OpenChest();

 private:
  engine::Coroutine UnlockClicksAfter(float seconds);
  engine::Ref<engine::ui::Button> heard_;
  int hook_ = 0;
};

}  // namespace Runner::Core::UI
