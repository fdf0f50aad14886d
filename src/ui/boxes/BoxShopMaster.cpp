#include "ui/boxes/BoxShopMaster.h"

#include "camera/CamerasController.h"
#include "engine/core/GameObject.h"
#include "flow/HomeScript.h"

namespace Runner::Core::UI {

void BoxShopMaster::reflect(engine::FieldIO& io) {
  engine::field(io, "container", container);
  engine::field(io, "previewHero", previewHero);
  engine::field(io, "choosedHero", choosedHero);
  engine::field(io, "previewHat", previewHat);
  engine::field(io, "choosedHat", choosedHat);
  engine::field(io, "previewWeapon", previewWeapon);
  engine::field(io, "choosedWeapon", choosedWeapon);
  engine::field(io, "btnClose", btnClose);
  engine::field(io, "previewStage", previewStage);
}

// The window may be opened by its own UIElement (the home screen's button) and closed by a
// back press: the previews and the preview stage follow the panel itself.
void BoxShopMaster::onEnable() {
  if (auto* b = btnClose.get(); b && !closeHook_)
    closeHook_ = b->onClick.addListener([this] { OnBack(); });
  resetPreviews();
  if (auto* s = previewStage.get()) s->setActive(true);
  SetActiveMainCamera(false);
  // The preview stands where the home screen's middle is: the home screen steps aside.
  auto* home = Runner::Core::HomeScript::Instance();
  if (auto* screen = home ? home->container.get() : nullptr; screen && screen->activeSelf()) {
    screen->setActive(false);
    hiddenHomeScreen_ = screen->ref();
  }
}

void BoxShopMaster::onDisable() {
  if (auto* b = btnClose.get(); b && closeHook_) b->onClick.removeListener(closeHook_);
  closeHook_ = 0;
  if (auto* s = previewStage.get()) s->setActive(false);
  SetActiveMainCamera(true);
  if (auto* screen = hiddenHomeScreen_.get()) screen->setActive(true);
  hiddenHomeScreen_ = {};
  resetPreviews();
}

void BoxShopMaster::resetPreviews() {
  auto copy = [](const std::shared_ptr<StringVariable>& from,
                 const std::shared_ptr<StringVariable>& to) {
    if (from && to) to->SetValue(from->Value());
  };
  copy(choosedHero, previewHero);
  copy(choosedHat, previewHat);
  copy(choosedWeapon, previewWeapon);
}

void BoxShopMaster::show() {
  resetPreviews();
  if (auto* c = container.get()) c->show();
}

void BoxShopMaster::OnBack() {
  if (auto* c = container.get()) c->close();
  resetPreviews();
}

void BoxShopMaster::SetActiveMainCamera(bool active) {
  auto* director = CamerasController::Instance();
  if (auto* cam = director ? director->mainCamera.get() : nullptr) cam->setEnabled(active);
}

}  // namespace Runner::Core::UI
