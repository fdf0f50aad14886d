#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Sizes an element asks of the layout that arranges it. A negative value is "not set".
// The getters are virtual so elements can report computed sizes (a page as wide as its list).
class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.f, minHeight = -1.f;
  float preferredWidth = -1.f, preferredHeight = -1.f;
  float flexibleWidth = -1.f, flexibleHeight = -1.f;
  int layoutPriority = 1;

  void reflect(FieldIO& io) override;

  virtual float getMinWidth() const { return minWidth; }
  virtual float getMinHeight() const { return minHeight; }
  virtual float getPreferredWidth() const { return preferredWidth; }
  virtual float getPreferredHeight() const { return preferredHeight; }
  virtual float getFlexibleWidth() const { return flexibleWidth; }
  virtual float getFlexibleHeight() const { return flexibleHeight; }
  virtual int getLayoutPriority() const { return layoutPriority; }
};

}  // namespace engine::ui
