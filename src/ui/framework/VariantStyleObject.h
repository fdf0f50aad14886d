#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "ui/framework/FeedBackAction.h"

namespace OrbitEngine::UI {

struct VariantStyleInfo {
  std::string styleName;
  engine::Ref<FeedBackAction> feedBackAction;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "styleName", styleName);
    engine::field(io, "feedBackAction", feedBackAction);
  }
};

// Plays the feedback of a named style ("win", "lose"...).
class VariantStyleObject : public engine::Component {
 public:
  std::vector<VariantStyleInfo> datas;

  void reflect(engine::FieldIO& io) override { engine::field(io, "datas", datas); }
  // The first entry named exactly `style` plays its action; an unknown style does nothing.
  void ExecuteStyle(std::string_view style) {
    for (auto& d : datas) {
      if (d.styleName != style) continue;
      if (auto* a = d.feedBackAction.get()) a->Play();
      return;
    }
  }
};

}  // namespace OrbitEngine::UI
