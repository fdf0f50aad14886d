#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "core/ComboEnum.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Template.h"
#include "messaging/Channels.h"

// Pops up a kill-streak message (cool, great, excellent, perfect, double kill, triple kill)
// with its voice-over whenever the combo channel is raised. Messages come from three pools of
// copies of the templates, filled while the manager is created, so none is made during play.
// At most one message shows: a new one replaces it at once, and each goes after a second.
class ComboManager : public engine::Component {
 public:
  std::shared_ptr<ComboEnumGameEvent> comboEvent;
  // The normal template serves the four word combos: an ImageSpritePicker picks the word by
  // combo value, and children 0-2 (excellent, perfect) and 3-4 (cool, great) hold the
  // entrance tweens. The kill templates carry one tween player on themselves.
  std::shared_ptr<engine::Template> tripleKill, doubleKill, normalCombo;
  std::vector<engine::Ref<engine::GameObject>> tripleKillList, doubleKillList, normalComboList;
  engine::Ref<engine::GameObject> cacheLastObject;

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void ShowCombo(ComboEnum combo);
  void ShowComboProcess(ComboEnum combo, bool ignoreSound);
  engine::GameObject* GetObject(ComboEnum combo);
  // Hides the message after the delay, if it is still the one on screen.
  engine::Coroutine DelayDestroy(float delay, engine::Ref<engine::GameObject> message);

 private:
  struct Pool {
    std::vector<engine::Ref<engine::GameObject>>* list;
    const std::shared_ptr<engine::Template>* tpl;
    glm::vec3* restPosition;
  };
  Pool poolOf(ComboEnum combo);
  void playEntrance(engine::GameObject& message, ComboEnum combo);
  glm::vec3 tripleRest_{0.f}, doubleRest_{0.f}, normalRest_{0.f};
};
