/*
 * Shows the settings as pairs of on and off objects and flips them through SoundManager. start
 * sets the music and effect looks from the manager's flags; after that each Change method reads
 * its flag, calls the opposite setter and swaps the pair itself. The button listeners live from
 * onEnable to onDisable, and wire both adds and removes them.
 */
#include "ui/boxes/BoxSettings.h"

#include <spdlog/spdlog.h>

#include "audio/SoundManager.h"
#include "services/analytics/Analytics.h"

namespace Runner::Core::UI {

namespace {
void showLook(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off,
              bool isOn) {
  if (auto* g = on.get()) g->setActive(isOn);
  if (auto* g = off.get()) g->setActive(!isOn);
}
}  // namespace

void BoxSettings::reflect(engine::FieldIO& io) {
  engine::field(io, "BtnMusicOn", BtnMusicOn);
  engine::field(io, "BtnEffectOn", BtnEffectOn);
  engine::field(io, "BtnVibrationOn", BtnVibrationOn);
  engine::field(io, "BtnMusicOff", BtnMusicOff);
  engine::field(io, "BtnEffectOff", BtnEffectOff);
  engine::field(io, "BtnVibrationOff", BtnVibrationOff);
  engine::field(io, "btnMusic", btnMusic);
  engine::field(io, "btnEffect", btnEffect);
  engine::field(io, "btnVibration", btnVibration);
  engine::field(io, "btnClose", btnClose);
  engine::field(io, "container", container);
}

void BoxSettings::start() {
  auto* sound = SoundManager::instance();
  // With no sound manager both pairs stay as the content set them.
  if (!sound) return;
  showLook(BtnMusicOn, BtnMusicOff, sound->statusMusic != 0);
  showLook(BtnEffectOn, BtnEffectOff, sound->statusEffect != 0);
  spdlog::debug("ZUM BoxSettings music:{} effec:{}", sound->statusMusic, sound->statusEffect);
}

void BoxSettings::onEnable() { wire(true); }
void BoxSettings::onDisable() { wire(false); }

void BoxSettings::wire(bool on) {
  auto hook = [&](engine::ui::Button* b, int& id, auto fn) {
    if (!b) return;
    // The old listener is dropped before a new one is added, so enabling twice can't make one
    // click flip a setting and flip it back. An id of 0 stands for no listener.
    if (id) b->onClick.removeListener(id);
    id = on ? b->onClick.addListener(fn) : 0;
  };
  hook(btnMusic.get(), musicHook_, [this] { ChangeStatusMusicSound(); });
  hook(btnEffect.get(), effectHook_, [this] { ChangeStatusEffectSound(); });
  hook(btnVibration.get(), vibrationHook_, [this] { ChangeStatusVibration(); });
  hook(btnClose.get(), closeHook_, [this] { Close(); });
}

void BoxSettings::show() {
  if (auto* c = container.get()) c->show();
}

void BoxSettings::Close() {
  if (auto* c = container.get()) c->close();
}

void BoxSettings::ChangeStatusMusicSound() {
  // Logged before the manager is looked up, so a press is counted even when there is nothing to
  // switch.
  Analytics::LogEvent("ChangeStatusMusicSound");
  auto* sound = SoundManager::instance();
  if (!sound) return;
  // Any non-zero flag counts as on: with statusMusic at 1, a press calls SetStatusMusicOff and
  // shows the off look.
  if (sound->statusMusic != 0) {
    sound->SetStatusMusicOff();
    showLook(BtnMusicOn, BtnMusicOff, false);
  } else {
    sound->SetStatusMusicOn();
    showLook(BtnMusicOn, BtnMusicOff, true);
  }
}

void BoxSettings::ChangeStatusEffectSound() {
  Analytics::LogEvent("ChangeStatusEffectSound");
  auto* sound = SoundManager::instance();
  if (!sound) return;
  if (sound->statusEffect != 0) {
    sound->SetStatusEffectOff();
    showLook(BtnEffectOn, BtnEffectOff, false);
  } else {
    sound->SetStatusEffectOn();
    showLook(BtnEffectOn, BtnEffectOff, true);
  }
}

void BoxSettings::ChangeStatusVibration() {
  auto* sound = SoundManager::instance();
  if (!sound) return;
  if (sound->vibration != 0) {
    sound->SetVibrationOff();
    showLook(BtnVibrationOn, BtnVibrationOff, false);
  } else {
    sound->SetVibrationOn();
    showLook(BtnVibrationOn, BtnVibrationOff, true);
  }
}

}  // namespace Runner::Core::UI
