#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "messaging/Variable.h"
#include "ui/boxes/IMenuBox.h"
#include "ui/framework/IBackBehaviour.h"
#include "ui/framework/UIElement.h"

namespace Runner::Core::UI {

// The shop window: its category lists and the hero preview. The previewed items live only
// while it is open: opening and closing set them back to the equipped ones.
class BoxShopMaster : public engine::Component,
                      public OrbitEngine::UI::IBackBehaviour,
                      public IMenuBox {
 public:
  engine::Ref<OrbitEngine::UI::UIElement> container;
  std::shared_ptr<StringVariable> previewHero, choosedHero, previewHat, choosedHat, previewWeapon,
      choosedWeapon;
  engine::Ref<engine::ui::Button> btnClose;
  // The preview's own camera (it shows the hero model while the shop is open).
  engine::Ref<engine::GameObject> previewStage;
  // Game time of the last idle attack of the preview, shared by every category list.
  float lastTimeAnim = -1000.f;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

  void show() override;
  void OnBack() override;
  int GetIndex() override { return 0; }
  bool BlockHere() override { return true; }
  // Switches the level's main camera (the camera director's) on or off.
  void SetActiveMainCamera(bool active);

 private:
  void resetPreviews();
  int closeHook_ = 0;
  engine::Ref<engine::GameObject> hiddenHomeScreen_;  // the home screen, while the shop hides it
};

}  // namespace Runner::Core::UI
