#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "messaging/Channels.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Records.h"
#include "messaging/Variable.h"
#include "ui/boxes/IButtonOperations.h"
#include "ui/boxes/IItemHoming.h"
#include "ui/framework/UIElement.h"

namespace Runner::Core::UI {

// The one presenter of every reward the meta game hands out (RewardEvent, on the typed event
// bus and on its channel). A common item (gold, keys) pops a "+quantity" label where the event
// says and flies five particles of its icon to that item's counter on screen; the event's
// completion action runs when the first one arrives (at once when no counter is on screen), so
// senders credit the gold when it lands. Any other item (a hero, hat or weapon) opens the skin
// card: "USE" equips it, and when the sender asks for it, a rewarded ad must be watched to keep
// it ("Get it!" / "Lose it!"); the very first skin ever shown, or one shown while no ad is
// ready, is granted without the ad.
class BoxReward : public engine::Component, public IButtonOperations {
 public:
  std::shared_ptr<RewardEventGameEvent> rewardEvent;
  std::shared_ptr<engine::Template> popupTemplate;   // root: an ItemWithQuantityUI
  std::shared_ptr<engine::Template> flightTemplate;  // root: ParticleSystem + ParticleHomissile
  glm::vec2 customSize{0.6f, 0.9f};                  // particle start size: x min, y max
  engine::Ref<OrbitEngine::UI::UIElement> containerSkinReward;
  engine::Ref<engine::ui::Image> iconSkinReward;
  engine::Ref<engine::ui::Text> nameSkin;
  engine::Ref<engine::ui::Button> btnUse;           // label child: "USE" / "USED"
  engine::Ref<OrbitEngine::UI::UIElement> btnSkip;  // label child: "No thanks!" / "Lose it!"
  std::shared_ptr<StringVariable> chooseSkin, chooseHat, chooseWeapon;
  std::string rewardStateType = "Default";
  engine::Ref<engine::ui::Button> btnWatchADS;  // label child: "Get it!" / "Loading ADS"
  engine::Ref<engine::ui::Image> timeCountDownADS;
  std::shared_ptr<InventoryVariable> inventory;
  RewardEvent cacheEvent;  // the skin on the card

  // The flight targets on screen (the registry every counter joins while enabled).
  static std::vector<IItemHoming*> homings();

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

  void onRewardEvent(const RewardEvent& e);
  // The card's ad button.
  void WatchADS();
  // The card's "USE" button.
  void useSkin();

  std::function<void()> Operation(std::string_view name) override;

  static constexpr const char* kFirstClaimRewardKey = "FirstClaimReward";

 private:
  void showSkinCard(const RewardEvent& e);
  void popQuantity(const RewardEvent& e);
  void flyToCounter(const RewardEvent& e);
  void gateWaived();
  void setSkipLabelByUse();
  static void setLabel(engine::ui::Button* button, const std::string& text);
  static void setLabel(OrbitEngine::UI::UIElement* element, const std::string& text);
  static bool shown(const engine::Component* c);
  engine::Coroutine ShowSkipLater();
};

}  // namespace Runner::Core::UI
