#pragma once
#include <vector>

#include "endgame/ColourGradient.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "ui/lists/UIGrid.h"

// The fairground high striker of the high-striker finale: a column of multiplier cells (x1.0,
// x1.1 ...) with a flag at its foot. It rises after the boss's death; when its camera goes live
// it opens the power meter (UIBossHighStriker). The multiplier the meter's stop gives builds the
// column up to five cells above the reached one, the flag flies up to the reached cell, the cell
// blinks and, 1.5 s later, the level's gold is multiplied by it.
class BossHighStriker : public engine::Component {
 public:
  engine::Ref<engine::GameObject> refFlagColumn;  // default: 2nd child of the first child
  engine::Ref<engine::GameObject> refFlagEnd;     // default: 3rd child of the first child
  engine::Ref<engine::GameObject> refEndPivot, refFlag;
  engine::Ref<engine::tween::TweenPlayer> tweenFlag, tweenButton;
  float duration = 1.f;  // the flag tween's first duration
  float speedY = 0.1f;   // the flag tween lasts scaleY / speedY
  float scaleY = 1.f;    // the column's height scale, computed
  float offsetFlagY = 1.f;
  engine::Ref<engine::GameObject> root;          // parent of the cells
  engine::Ref<engine::GameObject> cellTemplate;  // kept switched off
  std::vector<engine::Ref<engine::GameObject>> listItem;
  engine::Ref<OrbitEngine::UI::UIGrid> grid;
  float sizeCell = 1.23f;
  ColourGradient gradient;
  glm::vec4 defaultColor{1.f};
  float ratio = 1.f;  // the multiplier reached

  int IndexMul() const { return indexMul; }

  void reflect(engine::FieldIO& io) override;
  void start() override;

  // Its camera went live: the power meter opens.
  void OnEnterHighStriker();
  // Builds the column for a multiplier.
  void SettingUp(float _ratio);
  // Starts the flag after a wait.
  void FlagMover(float timeToWait);
  // The flag has arrived: the reached cell blinks, and the level is won 1.5 s later.
  void OnBlinkMulIndex();
  void PlayTweenButton();
  void PlayTweenFlag();
  // The closing step alone.
  void OnFinishFlagWaving();
  engine::Transform* GetFollowerForCamera();

 private:
  engine::Coroutine FlagAfter(float seconds);
  engine::Coroutine Closing();
  static void setCellColour(engine::GameObject& cell, const glm::vec4& colour);
  static glm::vec4 cellColour(engine::GameObject& cell);

  int indexMul = -1;
  bool arrivalBound_ = false;
};
