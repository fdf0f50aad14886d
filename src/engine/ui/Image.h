#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiEnums.h"

namespace engine::ui {

// A sprite (or a plain rectangle when it has none) tinted by its colour. A Filled image shows
// only fillAmount of itself, swept by fillMethod from fillOrigin (a progress bar, a gauge).
class Image : public Graphic {
 public:
  std::string sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // see FillOrigin
  bool fillClockwise = true;
  bool preserveAspect = false;  // draw the sprite at its own aspect, inside the rectangle
  float cornerRadius = 0.f;     // design pixels: a rounded panel (whole images only)

  void reflect(FieldIO& io) override;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);  // clamped to 0..1

  // Sizes the element to the sprite's native size (UiContext's sprite lookup); false, leaving
  // the size alone, when the size is not known.
  bool setNativeSize();
  // The rectangle drawn, in local space: the element's, or the sprite's aspect fitted inside.
  Rect drawnRect(const Rect& elementRect) const;

  void appendTo(DrawList& out, const DrawState& state) const override;

 private:
  float fillAmount_ = 1.f;
};

}  // namespace engine::ui
