#pragma once
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackElement.h"

namespace engine {
class Component;
}

namespace engine::feedback {

// {"kind": "MaterialFlash", "target": {"object": "Body"}, "includeChildren": true,
//  "property": "_FillAmount", "value": 0.6, "duration": 0.3, "fadeOut": 0, "restoreValue": 0}
// Sets a float (or, with "color": [r, g, b, a], a vector) material property on every
// IMaterialTarget of the target (the player's object when none; its children too when asked),
// holds it for `duration`, fades back over `fadeOut`, and ends on the restore value: the one
// given, or else the value each material had before. With "targets" (a list of objects) it
// flashes those instead; code may change the list between plays (the parts a hero wears now).
class MaterialFlashFeedback : public FeedbackElement {
 public:
  Ref<GameObject> target;
  std::vector<Ref<GameObject>> targets;
  bool includeChildren = false;
  std::string property = "_FillAmount";
  float value = 1.f;
  glm::vec4 color{1.f};
  bool isColor = false;  // set by "color"
  float hold = 0.3f;     // "duration"
  float fadeOut = 0.f;
  bool hasRestore = false;  // set by "restoreValue" / "restoreColor"
  float restoreValue = 0.f;
  glm::vec4 restoreColor{0.f};

  void reflect(FieldIO& io) override;
  float duration() const override { return hold + fadeOut; }
  void play(FeedbackContext& ctx) override;
  void tick(FeedbackContext& ctx, float t) override;
  void stop(FeedbackContext& ctx) override;

 private:
  struct Touched {
    Ref<Component> target;
    float before = 0.f;
    glm::vec4 beforeColor{0.f};
  };
  void restore();
  void touch(GameObject& obj);
  void setAll(float w);  // 0: flash value, 1: restored
  std::vector<Touched> touched_;
};

}  // namespace engine::feedback
