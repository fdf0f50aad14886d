#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "messaging/GameEvent.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Variable.h"
#include "ui/boxes/ShopDatabase.h"
#include "ui/lists/BaseItem.h"

namespace Runner::Core::UI {

// A cell of the shop: the item, its payment buttons (at most two: a price in a currency, a
// count of rewarded ads, a link to the daily reward or the wheel, a store price that only
// shows), the preview highlight and the use / take-off buttons once owned. Pressing the cell
// previews its item. Blank cells fill a page and fade out.
class ItemShopUI : public OrbitEngine::UI::BaseItem<ItemShopInfo> {
 public:
  std::shared_ptr<InventoryVariable> inventory;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> nameItemSell;
  std::vector<engine::Ref<engine::ui::Image>> iconPayment;
  std::vector<engine::Ref<engine::ui::Text>> priceText;
  std::vector<engine::Ref<engine::GameObject>> watchAdsIcon;
  std::vector<engine::Ref<engine::GameObject>> spinIcons;
  std::vector<engine::Ref<engine::GameObject>> dailyGiftIcons;
  std::vector<engine::Ref<engine::ui::Button>> paymentButton;
  engine::Ref<engine::GameObject> previewHighlight;
  engine::Ref<engine::ui::Button> btnUse;
  engine::Ref<engine::ui::Button> btnUnUse;
  engine::Ref<engine::ui::Button> btnPreview;  // the cell itself
  std::shared_ptr<StringVariable> previewChoosed;
  std::shared_ptr<StringVariable> selectedChar;
  std::shared_ptr<GameEvent> eventShowBoxDaily;
  std::shared_ptr<GameEvent> eventShowBoxSpin;
  engine::Ref<engine::GameObject> fillObject;
  engine::Ref<engine::GameObject> emptyObject;
  engine::Ref<engine::ui::CanvasGroup> CanvasGroupItem;
  std::string rewardStateType = "Default";

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

  void setData(std::shared_ptr<ItemShopInfo> data) override;
  void Redraw();
  void OnClick();
  void Use();
  void UnUse();
  void Buy1();
  void Buy2();
  void BuyIndexPayment(int index);

  bool Owned() const;
  // The price text of a payment way ("1.5k", "1/3", "$2", " Gift!", " Spin!").
  static std::string PriceText(const PaymentWay& way, int adsWatched);

 private:
  void wire(bool on);
  void equip();
  std::vector<int> hooks_;
};

}  // namespace Runner::Core::UI
