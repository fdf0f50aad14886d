#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "messaging/Variable.h"
#include "player/CharacterModel.h"

namespace engine {
namespace animation {
class AnimatorController;
}
class MeshRenderer;
namespace ui {
class WorldLabel;
}
}  // namespace engine

namespace Runner::Core::UI {

// The 3D hero of a menu (the chest room's best prize, the shop's preview): the real hero
// template's model, taken without the run's components (controller, wardrobe, animation event
// receiver) and dressed by its CharacterModel. While `panel` is shown, the model stands in
// front of the main camera where the panel's `viewRect` (design pixels) lies on screen, on a
// backdrop filling that rectangle, so a panel leaves that rectangle clear of its own images
// and the hero shows through. The animation controller is replaced by `previewController`
// (its "Attack1".."Attack4" triggers show the hero off) when one is given. The model lives
// from the scene's start (so it is dressed before the panel first shows) and is drawn only
// while shown.
//   {"type": "CharacterModelPreview", "heroTemplate": {"template": "Hero"},
//    "panel": {"object": "Room"}, "viewRect": [60, 200, 1020, 900]}
class CharacterModelPreview : public engine::Component {
 public:
  std::shared_ptr<engine::Template> heroTemplate;
  std::string modelPath = "Model";
  std::shared_ptr<engine::animation::AnimatorController> previewController;
  std::shared_ptr<StringVariable> choosedHero, choosedHat, choosedWeapon;
  engine::Ref<engine::GameObject> panel;
  glm::vec4 viewRect{60.f, 200.f, 1020.f, 900.f};  // design pixels: left, top, right, bottom
  float distance = 2.5f;                           // from the camera, along its view
  float modelHeight = 1.9f;                        // the model's own height in world units
  float fill = 0.85f;                              // how much of the rectangle's height it takes
  float yaw = 160.f;                               // degrees; 180 faces the camera squarely
  engine::Ref<engine::GameObject> backdrop;        // scaled to fill the rectangle behind it

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void lateUpdate() override;

  CharacterModel* Model() const { return model_.get(); }
  // Whether the model is on screen now.
  bool Showing() const;

 private:
  void build();
  void place();
  void setVisible(bool visible);
  void coverWorldLabels(bool cover);
  engine::Ref<CharacterModel> model_;
  engine::Ref<engine::GameObject> stage_;  // holds the model and the backdrop
  std::vector<engine::Ref<engine::MeshRenderer>> renderers_;
  std::vector<engine::Ref<engine::ui::WorldLabel>> coveredLabels_;
  bool visible_ = true;
};

}  // namespace Runner::Core::UI
