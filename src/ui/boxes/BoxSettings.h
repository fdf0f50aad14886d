#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/boxes/IMenuBox.h"
#include "ui/framework/UIElement.h"

namespace Runner::Core::UI {

// The settings box: music, sound effects and vibration switched through the sound manager,
// which keeps the three flags. Each switch has an on look and an off look; its button (the
// btn* fields) flips it.
class BoxSettings : public engine::Component, public IMenuBox {
 public:
  engine::Ref<engine::GameObject> BtnMusicOn, BtnEffectOn, BtnVibrationOn;
  engine::Ref<engine::GameObject> BtnMusicOff, BtnEffectOff, BtnVibrationOff;
  engine::Ref<engine::ui::Button> btnMusic, btnEffect, btnVibration, btnClose;
  engine::Ref<OrbitEngine::UI::UIElement> container;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

  void show() override;
  void Close();
  void ChangeStatusMusicSound();
  void ChangeStatusEffectSound();
  void ChangeStatusVibration();

 private:
  void wire(bool on);
  int musicHook_ = 0, effectHook_ = 0, vibrationHook_ = 0, closeHook_ = 0;
};

}  // namespace Runner::Core::UI
