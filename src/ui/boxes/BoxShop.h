#pragma once
#include <memory>
#include <vector>

#include "core/CategoryItem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PagedListView.h"
#include "engine/ui/Paginator.h"
#include "engine/ui/Text.h"
#include "messaging/Variable.h"
#include "player/CharacterModel.h"
#include "ui/boxes/ShopDatabase.h"

namespace Runner::Core::UI {

class BoxShopMaster;

// One category of the shop (heroes, hats or weapons): its items in pages of itemPerPage cells
// on a paged list, and the preview of the hero model dressed in the previewed items. Equipping
// an item also previews it.
class BoxShop : public engine::Component {
 public:
  engine::Ref<engine::GameObject> attachmentModel;
  engine::Ref<CharacterModel> model;
  engine::Ref<engine::ui::Text> nameHero;
  std::shared_ptr<ShopDatabase> shopDabase;
  std::shared_ptr<CategoryItem> cateGoryToLoad;
  int itemPerPage = 6;
  std::shared_ptr<StringVariable> previewHero, choosedHero, previewHat, choosedHat, previewWeapon,
      choosedWeapon;
  engine::Ref<engine::animation::Animator> anim;
  engine::Ref<engine::ui::PagedListView> pagedList;
  engine::Ref<engine::ui::Paginator> Paginator;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

  // The records of each page, as shown.
  const std::vector<std::vector<std::shared_ptr<ItemShopInfo>>>& Pages() const { return pages_; }
  void Preview();

 private:
  void Fill();
  void bindPage(engine::GameObject& page, int index);
  void onEquippedHero() { copy(choosedHero, previewHero); }
  void onEquippedHat() { copy(choosedHat, previewHat); }
  void onEquippedWeapon() { copy(choosedWeapon, previewWeapon); }
  static void copy(const std::shared_ptr<StringVariable>& from,
                   const std::shared_ptr<StringVariable>& to);
  float& lastTimeAnim();

  std::vector<std::vector<std::shared_ptr<ItemShopInfo>>> pages_;
  float ownLastTimeAnim_ = -1000.f;  // when no shop window holds the shared one
};

}  // namespace Runner::Core::UI
