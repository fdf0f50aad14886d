#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/BaseItem.h"
#include "core/CategoryItem.h"
#include "core/Singletons.h"
#include "engine/core/Reflect.h"

namespace Runner::Core::UI {

// One way to obtain a shop item.
struct PaymentWay {
  enum class TypePayment { EXCHANGE_ITEM = 0, WATCH_ADS = 1, IAP = 2, GIFT = 3, SPIN = 4 };
  TypePayment typePayment = TypePayment::EXCHANGE_ITEM;
  std::shared_ptr<BaseItem> exchangeItem;  // the currency of an exchange
  int quantity = 0;                        // the price
  int limitWaitchADS = 0;                  // rewarded ads needed

  void reflect(engine::FieldIO& io) {
    engine::field(io, "typePayment", typePayment);
    engine::field(io, "exchangeItem", exchangeItem);
    engine::field(io, "quantity", quantity);
    engine::field(io, "limitWaitchADS", limitWaitchADS);
  }
};

// A cell of the shop: the item sold and up to two ways to obtain it; a blank cell fills a page.
struct ItemShopInfo {
  std::shared_ptr<BaseItem> itemSell;
  std::vector<PaymentWay> payments = std::vector<PaymentWay>(1);
  bool isEmpty = false;
  bool Empty() const { return isEmpty; }

  void reflect(engine::FieldIO& io) {
    engine::field(io, "itemSell", itemSell);
    engine::field(io, "payments", payments);
  }
};

struct ShopCategory {
  std::shared_ptr<CategoryItem> categoryShop;
  std::vector<ItemShopInfo> items;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "categoryShop", categoryShop);
    engine::field(io, "items", items);
  }
};

// The shop's catalogue (an asset): one list of cells per category.
//   {"type": "ShopDatabase", "name": "Shop Database", "shops": [{"categoryShop": {"asset": "Hat"},
//    "items": [{"itemSell": {"asset": "Crown"}, "payments": [{"typePayment": "EXCHANGE_ITEM",
//    "exchangeItem": {"asset": "Gold"}, "quantity": 1500}]}]}]}
class ShopDatabase : public OrbitEngine::Core::GlobalConfigSerialized<ShopDatabase> {
 public:
  std::vector<ShopCategory> shops;
  void reflect(engine::FieldIO& io) override {
    engine::field(io, "shops", shops);
    if (!io.isReading()) return;
    for (auto& s : shops)
      for (auto& i : s.items) {
        if (i.payments.size() > 2) io.fail("payments", "a shop cell has at most two payment ways");
        for (auto& p : i.payments)
          if (p.typePayment == PaymentWay::TypePayment::EXCHANGE_ITEM && !p.exchangeItem)
            io.fail("exchangeItem", "an exchange needs the currency it takes");
      }
  }
  // The first category whose categoryShop is this very category; none when absent.
  const ShopCategory* Category(const CategoryItem* category) const {
    for (auto& s : shops)
      if (s.categoryShop.get() == category) return &s;
    return nullptr;
  }
};

// Rewarded ads watched towards an item (saved under "ListCountWatchADSShop").
struct WatchADSShop {
  std::string itemID;
  int countWatchADS = 0;
};

// The saved advertisement counts of the shop.
struct ShopAdCounts {
  static constexpr const char* kKey = "ListCountWatchADSShop";
  std::vector<WatchADSShop> entries;
  static ShopAdCounts Load();
  void Save() const;
  // The entry for an item; a new one with count 0 is added when absent.
  WatchADSShop& For(const std::string& itemID);
  int CountFor(const std::string& itemID) const;
};

}  // namespace Runner::Core::UI

namespace engine {
template <>
struct EnumNames<Runner::Core::UI::PaymentWay::TypePayment> {
  static constexpr const char* names[] = {"EXCHANGE_ITEM", "WATCH_ADS", "IAP", "GIFT", "SPIN"};
};
}  // namespace engine
