#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/IEndgameFightingCanvas.h"

// The fight's HUD panel. This holds opening and closing with the boss or treasure icon; the
// health bars and the power gauge come with the boss fight work.
class EndgameFightingCanvas : public engine::Component, public IEndgameFightingCanvas {
 public:
  engine::Ref<engine::GameObject> panel, iconBoss, iconTreasure;

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "panel", panel);
    engine::field(io, "iconBoss", iconBoss);
    engine::field(io, "iconTreasure", iconTreasure);
  }
  void start() override { Close(); }
  void Show(bool isTreasue) override {
    if (auto* o = iconTreasure.get()) o->setActive(isTreasue);
    if (auto* o = iconBoss.get()) o->setActive(!isTreasue);
    if (auto* p = panel.get()) p->setActive(true);
  }
  void Close() override {
    if (auto* p = panel.get()) p->setActive(false);
  }
};
