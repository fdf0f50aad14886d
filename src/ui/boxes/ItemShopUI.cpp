/*
 * Draws a shop cell and carries out its purchases, equips and previews. A record arrives through
 * setData, and Redraw combines it with the inventory, the previewed ID, the selected ID and the
 * saved ad counts to decide what is visible. Button presses mostly end in changes to those shared
 * variables, and the cell listens to them while enabled, so a press here also refreshes other
 * enabled cells bound to the same variables. The saved ad counts have no such listener, so the ad
 * path calls Redraw itself after saving.
 */
#include "ui/boxes/ItemShopUI.h"

#include <spdlog/spdlog.h>

#include "audio/SoundManager.h"
#include "core/GameConfig.h"
#include "core/utils/Extensions.h"
#include "engine/core/GameObject.h"
#include "ui/boxes/MenuServices.h"

namespace Runner::Core::UI {

namespace {
using Type = PaymentWay::TypePayment;

// The widget lists may be shorter than the payment list or hold unset references. Both cases give
// nullptr, so callers need a single check.
template <class T>
T* at(const std::vector<engine::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}
void setActive(engine::GameObject* g, bool on) {
  if (g) g->setActive(on);
}
}  // namespace

// The strings are the names used in the serialized data, odd spellings included. Renaming one cuts
// the field off from data written under the old name.
void ItemShopUI::reflect(engine::FieldIO& io) {
  engine::field(io, "inventory", inventory);
  engine::field(io, "icon", icon);
  engine::field(io, "nameItemSell", nameItemSell);
  engine::field(io, "iconPayment", iconPayment);
  engine::field(io, "priceText", priceText);
  engine::field(io, "watchAdsIcon", watchAdsIcon);
  engine::field(io, "spinIcons", spinIcons);
  engine::field(io, "dailyGiftIcons", dailyGiftIcons);
  engine::field(io, "paymentButton", paymentButton);
  engine::field(io, "previewHighlight", previewHighlight);
  engine::field(io, "btnUse", btnUse);
  engine::field(io, "btnUnUse", btnUnUse);
  engine::field(io, "btnPreview", btnPreview);
  engine::field(io, "previewChoosed", previewChoosed);
  engine::field(io, "selectedChar", selectedChar);
  engine::field(io, "eventShowBoxDaily", eventShowBoxDaily);
  engine::field(io, "eventShowBoxSpin", eventShowBoxSpin);
  engine::field(io, "fillObject", fillObject);
  engine::field(io, "emptyObject", emptyObject);
  engine::field(io, "CanvasGroupItem", CanvasGroupItem);
  engine::field(io, "rewardStateType", rewardStateType);
}

// The final Redraw catches up with changes made while the cell was disabled and not listening.
void ItemShopUI::onEnable() {
  wire(true);
  if (previewChoosed) previewChoosed->AddListener(this, &ItemShopUI::Redraw);
  if (selectedChar) selectedChar->AddListener(this, &ItemShopUI::Redraw);
  // Gold earned or spent elsewhere changes which prices can be paid.
  if (inventory) inventory->AddListener(this, &ItemShopUI::Redraw);
  Redraw();
}

// Mirrors onEnable: a listener added there must be removed here, or a disabled cell would keep
// redrawing.
void ItemShopUI::onDisable() {
  wire(false);
  if (previewChoosed) previewChoosed->RemoveListener(this, &ItemShopUI::Redraw);
  if (selectedChar) selectedChar->RemoveListener(this, &ItemShopUI::Redraw);
  if (inventory) inventory->RemoveListener(this, &ItemShopUI::Redraw);
}

// Hooks the button presses up or takes them off. The position of a button in this list is also its
// position in hooks_, so the order must be the same on both calls. Missing buttons are skipped but
// keep their position.
void ItemShopUI::wire(bool on) {
  std::vector<std::pair<engine::ui::Button*, std::function<void()>>> buttons = {
      {at(paymentButton, 0), [this] { Buy1(); }},
      {at(paymentButton, 1), [this] { Buy2(); }},
      {btnUse.get(), [this] { Use(); }},
      {btnUnUse.get(), [this] { UnUse(); }},
      {btnPreview.get(), [this] { OnClick(); }}};
  // New entries are 0, which stands for "no listener registered".
  hooks_.resize(buttons.size(), 0);
  for (size_t i = 0; i < buttons.size(); ++i) {
    auto* b = buttons[i].first;
    if (!b) continue;
    // Dropping the earlier listener first means that two wire(true) calls in a row still leave one
    // listener per button, so one press cannot buy twice.
    if (hooks_[i]) b->onClick.removeListener(hooks_[i]);
    hooks_[i] = on ? b->onClick.addListener(buttons[i].second) : 0;
  }
}

// The record is stored first because Redraw reads it back through Data().
void ItemShopUI::setData(std::shared_ptr<ItemShopInfo> data) {
  BaseItem::setData(std::move(data));
  Redraw();
}

// Ownership is the presence of an inventory slot with the item's ID; the slot's quantity is not
// looked at. Without a record, an item or an inventory the answer is false.
bool ItemShopUI::Owned() const {
  auto& d = Data();
  if (!d || !d->itemSell || !inventory) return false;
  for (auto& s : inventory->Value().slots)
    if (s.itemID == d->itemSell->ID) return true;
  return false;
}

// For ads the text is watched/needed: 1 watched with a limit of 3 gives "1/3". A limit of 0 reads
// as one ad, so it gives "0/1", in line with the grant after the first ad in BuyIndexPayment.
std::string ItemShopUI::PriceText(const PaymentWay& way, int adsWatched) {
  switch (way.typePayment) {
    case Type::EXCHANGE_ITEM:
      return Ultis::Extensions::ToKMBTA2(std::to_string(way.quantity));
    case Type::WATCH_ADS:
      return std::to_string(adsWatched) + "/" +
             (way.limitWaitchADS == 0 ? std::string("1") : std::to_string(way.limitWaitchADS));
    case Type::IAP:
      return "$" + std::to_string(way.quantity);
    case Type::GIFT:
      return " Gift!";
    case Type::SPIN:
      return " Spin!";
  }
  return {};
}

// Rebuilds the whole look from the current state, so it can be called at any time and in any order
// with the other listeners. Without a record it leaves the widgets as they are.
void ItemShopUI::Redraw() {
  auto& d = Data();
  if (!d) return;
  // A blank cell returns early: its other widgets keep their former values, and the next filled
  // record overwrites them.
  if (d->Empty()) {
    if (auto* g = CanvasGroupItem.get()) g->setAlpha(0.f);
    setActive(fillObject.get(), false);
    setActive(emptyObject.get(), true);
    return;
  }
  if (auto* g = CanvasGroupItem.get()) g->setAlpha(1.f);
  setActive(fillObject.get(), true);
  setActive(emptyObject.get(), false);
  const auto& item = d->itemSell;
  if (auto* i = icon.get()) i->sprite = item ? item->GetIcon(rewardStateType) : Sprite();
  if (auto* t = nameItemSell.get()) t->setText(item ? item->Name() : std::string());
  const bool owned = Owned();
  // Loaded once per redraw and used for all the payment slots below.
  const int watched = item ? ShopAdCounts::Load().CountFor(item->ID) : 0;
  // Runs to the longest widget list rather than to the number of payments, so leftovers of an
  // earlier record are switched off. With two buttons and one payment, slot 1 has no way and its
  // button and icons go dark.
  const size_t slots = std::max({paymentButton.size(), priceText.size(), iconPayment.size(),
                                 watchAdsIcon.size(), spinIcons.size(), dailyGiftIcons.size()});
  for (size_t i = 0; i < slots; ++i) {
    const PaymentWay* way = i < d->payments.size() ? &d->payments[i] : nullptr;
    auto* button = at(paymentButton, i);
    // Off by default; the end of the loop turns the button on again when the slot has a payment
    // way and the item is not owned yet.
    setActive(button ? &button->gameObject() : nullptr, false);
    setActive(at(watchAdsIcon, i), way && way->typePayment == Type::WATCH_ADS);
    setActive(at(spinIcons, i), way && way->typePayment == Type::SPIN);
    setActive(at(dailyGiftIcons, i), way && way->typePayment == Type::GIFT);
    auto* currency = at(iconPayment, i);
    setActive(currency ? &currency->gameObject() : nullptr,
              way && way->typePayment == Type::EXCHANGE_ITEM);
    if (!way) continue;
    if (currency && way->exchangeItem) currency->sprite = way->exchangeItem->Icon();
    // Only an exchange can be blocked by its price: at 1500, holding 1499 disables the button and
    // holding 1500 enables it. A missing currency or inventory disables it too.
    bool interactable = true;
    if (way->typePayment == Type::EXCHANGE_ITEM)
      interactable = way->exchangeItem && inventory &&
                     inventory->GetQuantityItem(*way->exchangeItem) >= way->quantity;
    if (auto* t = at(priceText, i)) t->setText(PriceText(*way, watched));
    if (button) {
      button->setInteractable(interactable);
      button->gameObject().setActive(!owned);
    }
  }
  const std::string id = item ? item->ID : std::string();
  setActive(previewHighlight.get(), previewChoosed && previewChoosed->Value() == id);
  // An owned item shows exactly one of the two buttons below, and an item not owned shows neither.
  const bool equipped = selectedChar && selectedChar->Value() == id;
  setActive(btnUse ? &btnUse->gameObject() : nullptr, owned && !equipped);
  setActive(btnUnUse ? &btnUnUse->gameObject() : nullptr, owned && equipped);
}

// Sets just the shared ID; the highlight follows when the listeners of previewChoosed redraw.
void ItemShopUI::OnClick() {
  auto& d = Data();
  if (!d || d->Empty() || !d->itemSell || !previewChoosed) return;
  previewChoosed->SetValue(d->itemSell->ID);
}

// Silent, so that a purchase can equip the item without the sound that Use adds.
void ItemShopUI::equip() {
  auto& d = Data();
  if (d && d->itemSell && selectedChar) selectedChar->SetValue(d->itemSell->ID);
}

void ItemShopUI::Use() {
  equip();
  if (auto* s = SoundManager::instance()) s->PlayEffectUseSkin();
}

// Taking an item off puts the configuration's default of its category back on (the default
// hero for heroes, the default hat for hats, the default weapon for weapons).
void ItemShopUI::UnUse() {
  auto* config = GameConfig::Instance();
  auto& d = Data();
  if (selectedChar && config) {
    const std::string category =
        d && d->itemSell && d->itemSell->category ? d->itemSell->category->ID : "";
    // The body default also serves an item without a category or with one other than the two
    // tested below.
    std::shared_ptr<Runner::Core::BaseItem> fallback = config->bodyDefault;
    if (category == "Hat") fallback = config->hatDefault;
    if (category == "Weapon") fallback = config->weaponDefault;
    if (fallback) selectedChar->SetValue(fallback->ID);
  }
  if (auto* s = SoundManager::instance()) s->PlayEffectUnUseSkin();
}

void ItemShopUI::Buy1() {
  BuyIndexPayment(0);
  if (auto* s = SoundManager::instance()) s->PlayEffectCollectKey();
}

void ItemShopUI::Buy2() {
  BuyIndexPayment(1);
  if (auto* s = SoundManager::instance()) s->PlayEffectCollectKey();
}

// Index 0 or 1 comes from the two buttons. An index past the record's payments is ignored, as is a
// blank cell or one without an item.
void ItemShopUI::BuyIndexPayment(int index) {
  auto d = Data();
  if (!d || d->Empty() || !d->itemSell || index < 0 || size_t(index) >= d->payments.size()) return;
  // The payment is a copy and d shares ownership of the record, so both stay valid if a listener
  // gives the cell new data during the changes below.
  const PaymentWay way = d->payments[size_t(index)];
  switch (way.typePayment) {
    case Type::EXCHANGE_ITEM: {
      if (!inventory || !way.exchangeItem) return;
      // The button is not interactable without the price; a press that comes anyway pays nothing.
      if (inventory->GetQuantityItem(*way.exchangeItem) < way.quantity) {
        spdlog::warn("ZUM shop: {} costs {} {}, which the player does not hold", d->itemSell->ID,
                     way.quantity, way.exchangeItem->ID);
        return;
      }
      // At a price of 1500 this takes 1500 of the currency, then adds one of the item. Equipping
      // comes last, so the redraw it sets off already finds the item owned.
      inventory->ChangeQuantityItem(*way.exchangeItem, -way.quantity);
      inventory->ChangeQuantityItem(*d->itemSell, 1);
      equip();
      return;
    }
    case Type::WATCH_ADS: {
      // The ad may end after the shop closed: the grant does not need the cell.
      auto self = ref<ItemShopUI>();
      // The callback works on these captured pointers instead of members, which may be gone by the
      // time the ad ends. The cell itself is needed just for redrawing.
      auto item = d;
      auto inv = inventory;
      auto chosen = selectedChar;
      ShowDefaultRewardAds([self, item, inv, chosen](ShowAdsStatus status) {
        if (status != ShowAdsStatus::SUCCESS) return;
        auto counts = ShopAdCounts::Load();
        // A reference into counts.entries: adding another entry before the last use of it could
        // leave it dangling.
        auto& entry = counts.For(item->itemSell->ID);
        entry.countWatchADS += 1;
        // The limit comes from the first ad payment of the record, whichever button was pressed.
        int needed = 0;
        for (auto& p : item->payments)
          if (p.typePayment == Type::WATCH_ADS) {
            needed = p.limitWaitchADS;
            break;
          }
        auto* cell = self.get();
        // With 3 needed, the first two ads leave 2 and 1, so the count is saved and nothing is
        // granted; the third leaves 0 and falls through to the grant. A limit of 0 gives -1 after
        // one ad and grants at once.
        if (needed - entry.countWatchADS > 0) {
          counts.Save();
          if (cell) cell->Redraw();
          return;
        }
        if (inv) inv->ChangeQuantityItem(*item->itemSell, 1);
        if (chosen) chosen->SetValue(item->itemSell->ID);
        counts.Save();
        // Redraws set off by the inventory or selection change above still read the old saved
        // count, so this one has to follow Save.
        if (cell) cell->Redraw();
      });
      return;
    }
    case Type::GIFT:
      // The gift and the wheel grant nothing here; raising the channel just asks for the other
      // box.
      if (eventShowBoxDaily) eventShowBoxDaily->Raise();
      return;
    case Type::SPIN:
      if (eventShowBoxSpin) eventShowBoxSpin->Raise();
      return;
    case Type::IAP:
      return;
  }
}

}  // namespace Runner::Core::UI
