/*
 * Cuts one shop category into pages for a paged list and dresses a preview model in the items
 * named by the preview variables. onEnable fills the pages, draws the preview once and then
 * listens for changes. A new equipped value is copied into its preview variable, and that
 * variable's listener redraws the model, so both kinds of change end in Preview. The list asks for
 * page contents through a callback that reads pages_.
 */
#include "ui/boxes/BoxShop.h"

#include <spdlog/spdlog.h>

#include "core/DatabaseItem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "ui/boxes/BoxShopMaster.h"
#include "ui/boxes/PageShopItem.h"

namespace Runner::Core::UI {

void BoxShop::reflect(engine::FieldIO& io) {
  engine::field(io, "attachmentModel", attachmentModel);
  engine::field(io, "model", model);
  engine::field(io, "nameHero", nameHero);
  engine::field(io, "shopDabase", shopDabase);
  engine::field(io, "cateGoryToLoad", cateGoryToLoad);
  engine::field(io, "itemPerPage", itemPerPage);
  engine::field(io, "previewHero", previewHero);
  engine::field(io, "choosedHero", choosedHero);
  engine::field(io, "previewHat", previewHat);
  engine::field(io, "choosedHat", choosedHat);
  engine::field(io, "previewWeapon", previewWeapon);
  engine::field(io, "choosedWeapon", choosedWeapon);
  engine::field(io, "anim", anim);
  engine::field(io, "pagedList", pagedList);
  engine::field(io, "Paginator", Paginator);
  // Rejects a bad page size when content is read. Fill also raises the value to at least 1,
  // because it divides by it.
  if (io.isReading() && itemPerPage < 1) io.fail("itemPerPage", "a page holds at least one cell");
}

void BoxShop::onEnable() {
  Fill();
  Preview();
  // Listening starts after the first Preview, and onDisable removes the same listeners. Variables
  // that aren't set are skipped.
  for (auto* v : {previewHero.get(), previewHat.get(), previewWeapon.get()})
    if (v) v->AddListener(this, &BoxShop::Preview);
  if (choosedHero) choosedHero->AddListener(this, &BoxShop::onEquippedHero);
  if (choosedHat) choosedHat->AddListener(this, &BoxShop::onEquippedHat);
  if (choosedWeapon) choosedWeapon->AddListener(this, &BoxShop::onEquippedWeapon);
}

void BoxShop::onDisable() {
  for (auto* v : {previewHero.get(), previewHat.get(), previewWeapon.get()})
    if (v) v->RemoveListener(this, &BoxShop::Preview);
  if (choosedHero) choosedHero->RemoveListener(this, &BoxShop::onEquippedHero);
  if (choosedHat) choosedHat->RemoveListener(this, &BoxShop::onEquippedHat);
  if (choosedWeapon) choosedWeapon->RemoveListener(this, &BoxShop::onEquippedWeapon);
}

void BoxShop::copy(const std::shared_ptr<StringVariable>& from,
                   const std::shared_ptr<StringVariable>& to) {
  if (from && to) to->SetValue(from->Value());
}

void BoxShop::Fill() {
  pages_.clear();
  const ShopCategory* category = shopDabase ? shopDabase->Category(cateGoryToLoad.get()) : nullptr;
  if (!category) {
    spdlog::warn("ZUM shop list \"{}\": no shop category {}", name(),
                 cateGoryToLoad ? cateGoryToLoad->ID : std::string("(none)"));
  } else {
    const size_t per = size_t(std::max(1, itemPerPage));
    for (size_t i = 0; i < category->items.size(); ++i) {
      // Opens a new page at every multiple of the page size. With 6 per page and 8 items, pages
      // start at i = 0 and i = 6 and hold 6 and 2 records.
      if (i % per == 0) pages_.emplace_back();
      pages_.back().push_back(std::make_shared<ItemShopInfo>(category->items[i]));
    }
  }
  auto* list = pagedList.get();
  if (!list) return;
  auto self = ref<BoxShop>();
  // Set before the page count and the refresh, so the list has its binder when it needs page
  // contents. The Ref makes a late call harmless once the shop is gone.
  list->onBindPage = [self](engine::GameObject& page, int index) {
    if (auto* shop = self.get()) shop->bindPage(page, index);
  };
  list->setPageCount(int(pages_.size()));
  list->refresh();
}

void BoxShop::bindPage(engine::GameObject& page, int index) {
  auto* p = page.getComponent<PageShopItem>();
  if (!p || index < 0 || size_t(index) >= pages_.size()) return;
  p->SetData(pages_[size_t(index)]);
}

// Returns a reference so that Preview can write the new time back, to the shop window's shared
// value when there is one above this object.
float& BoxShop::lastTimeAnim() {
  auto* master = gameObject().getComponentInParent<BoxShopMaster>();
  return master ? master->lastTimeAnim : ownLastTimeAnim_;
}

void BoxShop::Preview() {
  auto* db = OrbitEngine::Core::DatabaseItem::Instance();
  auto find = [db](const std::shared_ptr<StringVariable>& v) {
    return db && v ? db->Find(v->Value()) : nullptr;
  };
  auto body = find(previewHero);
  auto* m = model.get();
  if (m) m->SetInfoCrafts(body, find(previewHat), find(previewWeapon));
  if (m) {
    auto* animator = m->getComponent<engine::animation::Animator>();
    if (!animator) animator = &m->gameObject().addComponent<engine::animation::Animator>();
    // The weapon's place among its siblings is the animator's weapon index, so reordering the
    // weapon objects changes which animation plays.
    if (auto* weapon = m->currentWeapon())
      animator->setInteger("Current Weapon Index", weapon->transform().siblingIndex());
    auto& e = engine::Engine::get();
    float& last = lastTimeAnim();
    const float now = e.time().time();
    // Several variables can change in quick succession, so an attack is tried at most once per
    // half second. After a try at 10.0, a call at 10.3 is passed over and one at 10.6 goes
    // through. The time is stored even when the animator isn't in Idle and no attack starts.
    if (now - last > 0.5f) {
      last = now;
      if (animator->isCurrentState("Idle")) {
        if (e.random().value() <= 0.4f)
          animator->setTrigger("Attack" + std::to_string(e.random().range(1, 5)));
        else
          animator->setTrigger("AttackPerfect");
      }
    }
  }
  if (auto* t = nameHero.get()) t->setText(body ? body->Name() : std::string());
}

}  // namespace Runner::Core::UI
