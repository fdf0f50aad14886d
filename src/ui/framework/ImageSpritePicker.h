#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace OrbitEngine::UI {

// Shows one of several sprites on the image of its object, chosen by index.
//   {"type": "ImageSpritePicker", "frames": ["key_off", "key_on"], "isPixelPerfect": true}
class ImageSpritePicker : public engine::Component {
 public:
  std::vector<std::string> frames;  // sprite names
  bool isPixelPerfect = false;
  engine::Ref<engine::ui::Image> cacheImage;  // found on first use

  void reflect(engine::FieldIO& io) override;
  // An index outside the frames keeps the current sprite; a pixel-perfect image is sized to
  // its sprite either way.
  void setFrameIndex(int index);
  void setFrameIndex(bool on) { setFrameIndex(on ? 1 : 0); }

 private:
  engine::ui::Image* image();
};

}  // namespace OrbitEngine::UI
