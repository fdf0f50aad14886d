/*
 * Shows a frame chosen by index on the Image of the same object, keeping a reference to that Image
 * after the first lookup.
 */
#include "ui/framework/ImageSpritePicker.h"

#include "engine/core/Reflect.h"

namespace OrbitEngine::UI {

void ImageSpritePicker::reflect(engine::FieldIO& io) {
  engine::field(io, "frames", frames);
  engine::field(io, "isPixelPerfect", isPixelPerfect);
}

engine::ui::Image* ImageSpritePicker::image() {
  if (!cacheImage)
    if (auto* i = getComponent<engine::ui::Image>()) cacheImage = i->ref<engine::ui::Image>();
  return cacheImage.get();
}

void ImageSpritePicker::setFrameIndex(int index) {
  auto* img = image();
  if (!img) return;
  if (index >= 0 && size_t(index) < frames.size()) img->sprite = frames[size_t(index)];
  // Comes after the assignment so the size is taken from the new sprite.
  if (isPixelPerfect) img->setNativeSize();
}

}  // namespace OrbitEngine::UI
