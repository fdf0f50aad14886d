/*
 * Runs the shop box from the game's template over a short hat list and checks prices, paging,
 * buying, ad counting, previews and equipping. The fixture prepares the inventory and the chosen
 * and preview variables, creates the box and swaps in its own database before the first step.
 * Tests call open(), pick cells by page and position, press their buttons, and read the outcome
 * from the inventory, the variables and the model on the preview stage. Cells and model both
 * follow those shared variables, so one press shows up in several places.
 */
#include "core/DatabaseItem.h"
#include "core/GameConfig.h"
#include "core/SaveGame.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/ui/PagedListView.h"
#include "player/CharacterModel.h"
#include "ui/boxes/BoxShop.h"
#include "ui/boxes/BoxShopMaster.h"
#include "ui/boxes/ItemShopUI.h"
#include "ui/boxes/PageShopItem.h"
#include "ui_boxes/BoxesWorld.h"

using namespace boxestest;
using namespace Runner::Core;
using namespace Runner::Core::UI;
using Type = PaymentWay::TypePayment;

namespace {

// The currency may be null when only the price text is wanted, as in the price table below.
PaymentWay gold(int price, const std::shared_ptr<BaseItem>& currency) {
  PaymentWay p;
  p.typePayment = Type::EXCHANGE_ITEM;
  p.exchangeItem = currency;
  p.quantity = price;
  return p;
}
PaymentWay ads(int n) {
  PaymentWay p;
  p.typePayment = Type::WATCH_ADS;
  p.limitWaitchADS = n;
  return p;
}
// For a store purchase the quantity is the price, so way(Type::IAP, 3) reads "$3". Gifts and spins
// have no price and leave it at 0.
PaymentWay way(Type t, int quantity = 0) {
  PaymentWay p;
  p.typePayment = t;
  p.quantity = quantity;
  return p;
}

// The watched count matters only to the ad rows, where a limit of 3 with 2 watched reads "2/3". A
// limit of 0 is shown as one ad, "0/1". The gift and spin texts begin with a space.
TEST(ShopPrices, EachPaymentWayShowsItsPrice) {
  struct Case {
    PaymentWay way;
    int watched;
    std::string text;
  } cases[] = {{gold(800, nullptr), 0, "800"},
               {ads(3), 0, "0/3"},
               {ads(3), 2, "2/3"},
               {ads(0), 0, "0/1"},
               {way(Type::IAP, 3), 0, "$3"},
               {way(Type::GIFT), 0, " Gift!"},
               {way(Type::SPIN), 0, " Spin!"}};
  for (auto& c : cases) EXPECT_EQ(ItemShopUI::PriceText(c.way, c.watched), c.text) << c.text;
}

// The shop of the game's content, over a hat list of the test's own.
struct ShopFixture : ::testing::Test, BoxesWorld {
  std::shared_ptr<ShopDatabase> db = std::make_shared<ShopDatabase>();
  engine::GameObject* root = nullptr;
  BoxShopMaster* master = nullptr;
  BoxShop* hats = nullptr;
  engine::ui::PagedListView* hatPages = nullptr;
  std::shared_ptr<StringVariable> chosenHat, previewHat, chosenHero, previewHero;
  int dailyOpened = 0;

  // Chosen items and the owned Cap are set before the template is instantiated, so the box starts
  // with a hat that is both owned and equipped. The hat list's database is replaced after
  // instantiation but before the first step.
  ShopFixture() {
    auto hat = [&](const std::string& name, std::vector<PaymentWay> p) {
      ItemShopInfo i;
      i.itemSell = asset<BaseItem>(name);
      i.payments = std::move(p);
      return i;
    };
    auto g = asset<BaseItem>("Gold");
    ShopCategory c;
    c.categoryShop = asset<CategoryItem>("Hat");
    // Tests address these hats by position, six to a page: Cap 0, Crown 1, Viking Helmet 2, Cowboy
    // Hat 3, Top Hat 4, Wizard Hat 5. The repeated Crown and Cap only fill the second page. Moving
    // an entry shifts the cells the tests press. The Wizard Hat has two payments, so its store
    // price is payment 0 and its gold price payment 1.
    c.items = {
        hat("Cap", {gold(0, g)}),          hat("Crown", {gold(1500, g)}),
        hat("Viking Helmet", {ads(3)}),    hat("Cowboy Hat", {way(Type::GIFT)}),
        hat("Top Hat", {way(Type::SPIN)}), hat("Wizard Hat", {way(Type::IAP, 3), gold(900, g)}),
        hat("Crown", {gold(10, g)}),       hat("Cap", {ads(1)})};
    db->shops = {c};
    asset<OrbitEngine::Core::DatabaseItem>("Database Item");  // the catalogue, as Home loads it
    asset<GameConfig>("Game Config");
    chosenHat = asset<StringVariable>("Chosen hat");
    previewHat = asset<StringVariable>("Preview hat");
    chosenHero = asset<StringVariable>("Chosen hero");
    previewHero = asset<StringVariable>("Preview hero");
    chosenHat->SetValue("hat_cap");
    chosenHero->SetValue("hero_knight");
    asset<StringVariable>("Chosen weapon")->SetValue("weapon_sword");
    inventory->ChangeQuantityItem(*asset<BaseItem>("Cap"), 1);
    // `this` is the key under which the listener is removed again in the destructor.
    asset<GameEvent>("Show daily box")->AddListener(this, [this] { ++dailyOpened; });

    auto t = w.engine.assets().findTemplate("Shop Box");
    EXPECT_TRUE(t);
    root = &engine::instantiate(*t);
    master = root->transform().find("Panel")->gameObject().getComponent<BoxShopMaster>();
    auto& hatList = root->transform().find("Panel/Lists/Hats")->gameObject();
    hats = hatList.getComponent<BoxShop>();
    hatPages = hatList.getComponent<engine::ui::PagedListView>();
    hats->shopDabase = db;
    step();
  }
  // The callback writes to a member of this fixture, so it has to go before the fixture does. The
  // base classes are still alive while this body runs, so asset() can be used here.
  ~ShopFixture() { asset<GameEvent>("Show daily box")->RemoveListener(this); }

  // Switches the lists by hand so that the hats are the active one, then steps. cell() relies on
  // the pages this produces, so open() has to come first.
  void open() {
    master->show();
    root->transform().find("Panel/Lists/Heroes")->gameObject().setActive(false);
    root->transform().find("Panel/Lists/Hats")->gameObject().setActive(true);
    step();
  }
  // Both arguments count from zero, and `i` is the position within the page: the seventh hat is
  // cell(1, 0).
  ItemShopUI& cell(int page, int i) {
    auto* p = hatPages->page(page);
    EXPECT_TRUE(p);
    return *p->getComponent<PageShopItem>()->items[size_t(i)];
  }
  engine::ui::Button& pay(ItemShopUI& c, int i) { return *c.paymentButton[size_t(i)]; }
  std::string price(ItemShopUI& c, int i) { return c.priceText[size_t(i)]->text; }
  CharacterModel& model() {
    return *root->transform()
                .find("Preview Stage/Shop Hero Model")
                ->gameObject()
                .getComponent<CharacterModel>();
  }
  // A part that does not exist counts as not worn. The test is on the whole hierarchy, so a part
  // under an inactive parent is not worn either.
  bool worn(const std::string& part) {
    auto* t = model().transform().find("Body/Head/" + part);
    return t && t->gameObject().activeInHierarchy();
  }
};

TEST_F(ShopFixture, EightHatsMakeTwoPagesTheSecondWithFourBlankCells) {
  open();
  ASSERT_EQ(hats->Pages().size(), 2u);
  EXPECT_EQ(hatPages->pageCount(), 2);
  // Eight hats at six to a page leave two for the second. The list of items is short, but the page
  // object still has six cells, so cells 2 to 5 carry an empty record and must be invisible
  // instead of missing.
  EXPECT_EQ(hats->Pages()[1].size(), 2u);
  for (int i = 0; i < 6; ++i) {
    auto& c = cell(1, i);
    const bool blank = i >= 2;
    EXPECT_EQ(c.Data()->Empty(), blank) << i;
    EXPECT_FLOAT_EQ(c.CanvasGroupItem->alpha, blank ? 0.f : 1.f) << i;
    EXPECT_EQ(c.fillObject->activeSelf(), !blank) << i;
    EXPECT_EQ(c.emptyObject->activeSelf(), blank) << i;
  }
  EXPECT_EQ(cell(0, 1).nameItemSell->text, asset<BaseItem>("Crown")->Name());
}

TEST_F(ShopFixture, AnExchangeNeedsThePriceAndEquipsWhatItBuys) {
  inventory->ChangeQuantityItem(*asset<BaseItem>("Gold"), 1200);
  open();
  auto& crown = cell(0, 1);
  EXPECT_EQ(price(crown, 0), "1500");
  EXPECT_TRUE(pay(crown, 0).gameObject().activeSelf());
  // With 1200 gold against a price of 1500 the button is still visible but locked, and pressing it
  // must change neither quantity.
  EXPECT_FALSE(pay(crown, 0).isInteractable());
  pay(crown, 0).press();
  EXPECT_EQ(quantity("Crown"), 0);
  EXPECT_EQ(quantity("Gold"), 1200);
  // This brings the total to exactly 1500, so having just the price is enough. There is no step
  // before the next check: the open cell has to react to the inventory change itself.
  inventory->ChangeQuantityItem(*asset<BaseItem>("Gold"), 300);
  EXPECT_TRUE(pay(crown, 0).isInteractable());
  pay(crown, 0).press();
  EXPECT_EQ(quantity("Gold"), 0);
  EXPECT_EQ(quantity("Crown"), 1);
  EXPECT_EQ(chosenHat->Value(), "hat_crown");
  EXPECT_EQ(previewHat->Value(), "hat_crown");  // equipping previews
  // An owned item no longer offers its payment, and because buying also equipped it, the cell
  // offers taking it off instead of using it.
  EXPECT_FALSE(pay(crown, 0).gameObject().activeSelf());
  EXPECT_TRUE(crown.btnUnUse->gameObject().activeSelf());
  EXPECT_FALSE(crown.btnUse->gameObject().activeSelf());
  EXPECT_TRUE(crown.previewHighlight->activeSelf());
  EXPECT_TRUE(worn("Crown"));
  EXPECT_FALSE(worn("Cap"));
}

TEST_F(ShopFixture, ThreeAdsCountTowardsAnItemAndTheThirdGrantsIt) {
  open();
  auto& helmet = cell(0, 2);
  EXPECT_EQ(price(helmet, 0), "0/3");
  for (const char* next : {"1/3", "2/3"}) {
    pay(helmet, 0).press();
    // Lets the ad finish and its answer reach the cell before the count is read.
    run(0.2);
    EXPECT_EQ(price(helmet, 0), next);
    EXPECT_EQ(quantity("Viking Helmet"), 0);
  }
  pay(helmet, 0).press();
  run(0.2);
  EXPECT_EQ(quantity("Viking Helmet"), 1);
  EXPECT_EQ(chosenHat->Value(), "hat_viking_helmet");
  EXPECT_FALSE(pay(helmet, 0).gameObject().activeSelf());
  // The count is loaded from the save under the item's ID, so this checks what was stored and not
  // what the cell shows.
  EXPECT_EQ(ShopAdCounts::Load().CountFor("hat_viking_helmet"), 3);  // kept after the grant
}

TEST_F(ShopFixture, GiftAndSpinCellsLeadToTheirBoxesAndAStorePriceOnlyShows) {
  int spinOpened = 0;
  // The address of the local counter serves as the listener's key. The callback refers to that
  // local, so the listener is removed before the test ends.
  asset<GameEvent>("Show spin box")->AddListener(&spinOpened, [&] { ++spinOpened; });
  open();
  EXPECT_EQ(price(cell(0, 3), 0), " Gift!");
  pay(cell(0, 3), 0).press();
  EXPECT_EQ(dailyOpened, 1);
  pay(cell(0, 4), 0).press();
  EXPECT_EQ(spinOpened, 1);
  auto& wizard = cell(0, 5);
  EXPECT_EQ(price(wizard, 0), "$3");
  EXPECT_EQ(price(wizard, 1), "900");
  pay(wizard, 0).press();
  // Pressing the store price must not hand over the item.
  EXPECT_EQ(quantity("Wizard Hat"), 0);
  asset<GameEvent>("Show spin box")->RemoveListener(&spinOpened);
}

TEST_F(ShopFixture, PreviewsFollowTheCellsAndReturnToTheEquippedOnesOnClose) {
  inventory->ChangeQuantityItem(*asset<BaseItem>("Crown"), 1);
  open();
  EXPECT_EQ(previewHat->Value(), "hat_cap");
  EXPECT_TRUE(worn("Cap"));
  cell(0, 4).btnPreview->press();  // the top hat, not owned
  EXPECT_EQ(previewHat->Value(), "hat_top");
  EXPECT_TRUE(worn("Top Hat"));
  EXPECT_TRUE(cell(0, 4).previewHighlight->activeSelf());
  EXPECT_FALSE(cell(0, 0).previewHighlight->activeSelf());
  // Previewing changes only the preview variable and the model. The equipped hat stays the Cap.
  EXPECT_EQ(chosenHat->Value(), "hat_cap");
  cell(0, 1).btnUse->press();  // the crown, owned
  EXPECT_EQ(chosenHat->Value(), "hat_crown");
  EXPECT_EQ(previewHat->Value(), "hat_crown");
  // The variable is set directly, without a cell, and the model must take the new texture at once,
  // with no step between.
  previewHero->SetValue("hero_ninja");
  EXPECT_EQ(model().bodyTexture(), "textures/hero_ninja.png");
  master->OnBack();
  // Closing puts the hero preview back from the ninja to the equipped knight. The hat preview
  // already matched the equipped crown and stays.
  EXPECT_EQ(previewHero->Value(), "hero_knight");
  EXPECT_EQ(previewHat->Value(), "hat_crown");
  // Taking the crown off puts the configuration's default hat back on.
  master->show();
  step();
  cell(0, 1).btnUnUse->press();
  EXPECT_EQ(chosenHat->Value(), GameConfig::Instance()->hatDefault->ID);
  EXPECT_TRUE(worn("Cap"));
}

}  // namespace
