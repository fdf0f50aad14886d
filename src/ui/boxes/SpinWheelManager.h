#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/DictionaryObject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/UiEnums.h"

namespace engine {
class ParticleSystem;
}

namespace Runner::Core::UI {

// The prize wheel itself: its slices (built from `items` under autoGenerateParent), the
// weighted draw of a slice, the spin and the pointer. A spin makes spinRounds - 2 turns at
// full speed, then two more turns and the won slice's own angle while slowing down linearly
// with the distance left, to minSpinSpeed; the pointer flicks and ticks as slices pass it.
// _onFinishSpin hears the won slice's index. Angles are degrees; the wheel turns clockwise
// (its angle counts downwards) and slice i sits at i x itemDegree, so the won slice ends under
// the pointer at the top.
class SpinWheelManager : public engine::Component {
 public:
  struct SliceInfo {
    std::string text;
    Sprite icon;
    int chance = 1;
    glm::vec4 color{1.f};
    void reflect(engine::FieldIO& io);
  };
  // What a slice shows; kept upright while the wheel turns.
  struct SliceContent {
    engine::Ref<engine::GameObject> text;
    engine::Ref<engine::GameObject> icon;
    void reflect(engine::FieldIO& io);
  };

  std::vector<SliceInfo> items;
  std::vector<SliceContent> ListSlices;
  engine::Ref<engine::GameObject> wheel;
  engine::Ref<engine::GameObject> handle;
  engine::Ref<engine::ui::Button> startButton;
  engine::Ref<engine::ParticleSystem> happyParticle;
  bool reverseWheelRotation = false;
  bool reverseHandleRotation = false;
  float spinSpeed = 400.f;
  float minSpinSpeed = 40.f;
  int spinRounds = 7;
  engine::Ref<engine::GameObject> autoGenerateParent;
  bool isSpinning = false;       // phase 1: full speed
  bool isSpinningFianl = false;  // phase 2: slowing down
  float itemDegree = 0.f;
  int mSpinCount = 0;
  float rotationSpin = 0.f;
  bool tickSFXPlayed = false;
  float finalRotation = 0.f;
  float mFinalSpinSpeed = 0.f;
  int forceResult = -1;
  int selectedItem = 0;
  engine::ui::Event<int> _onFinishSpin;

  // The slice builder's look.
  std::string sliceSprite = "wheel_disc";  // a white disc; each slice is a radial cut of it
  bool randomColor = true;
  bool hasItemSpace = true;
  float spaceSize = 5.f;
  glm::vec4 spaceColor{1.f};
  bool generateItemsContent = true;
  bool generateItemsText = true;
  float itemsTextPosition = 100.f;
  glm::vec4 itemsTextColor{1.f};
  float itemsTextSize = 35.f;
  engine::ui::TextAnchor itemsTextAlignment = engine::ui::TextAnchor::MiddleCenter;
  bool itemsHasOutline = true;
  glm::vec4 itemsOutlineColor{0.f, 0.f, 0.f, 1.f};
  bool generateItemsIcon = true;
  float itemsIconPosition = 190.f;
  float itemsIconSize = 45.f;

  void reflect(engine::FieldIO& io) override;
  void update() override;

  // Spins unless a spin is running, forgetting any forced result.
  void OnSpinButtonClick();
  // Spins onto slice `result` unless a spin is running (the force then waits for the next).
  void OnSpinButtonClick(int result);
  bool IsWheelSpinning() const { return isSpinning || isSpinningFianl; }
  // Builds the slices again from `items`; false (logged) for fewer than 3 or a negative chance.
  bool AutoGenerateSpin();
  // The won slice's image (the draw's start of the prize's flight); none when not built.
  engine::GameObject* SliceImage(int index) const;

  // The weighted draw: the first slice whose running sum of chances exceeds r, for r in
  // [0, sum of chances). -1 without slices.
  static int PickByChance(const std::vector<int>& chances, int r);
  // The pointer's angle for the wheel at `rotation`, and whether the slice's tick is due.
  struct PointerPose {
    float angle = 0.f;
    bool tick = false;        // the pointer is on the rise: the slice's tick plays (once)
    bool passedHalf = false;  // past half a slice: the next slice may tick again
  };
  static PointerPose PointerFor(float rotation, float itemDegree, bool reverse);
  // The speed of phase 2 after `travelled` of its `distance` degrees.
  static float SlowingSpeed(float travelled, float distance, float fullSpeed, float minSpeed);

 private:
  void Spin();
  void StepPhaseOne(float dt);
  void StepPhaseTwo(float dt);
  void Pose();
  void OnFinishedSpin();
  void clearGenerated();
};

}  // namespace Runner::Core::UI
