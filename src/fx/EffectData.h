#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

// An effect spawned when an animation clip reaches a frame (at PlayEffectByFrame::FPS()).
struct FrameData {
  int frame = 0;
  std::shared_ptr<engine::Template> fxObj;  // none: the entry is skipped
  engine::Ref<engine::Transform> parent;    // what the copy follows; none: the animated object
  bool removeOnFinishClip = false;          // hide the copy once its clip stops playing

  void reflect(engine::FieldIO& io) {
    engine::field(io, "frame", frame);
    engine::field(io, "fxObj", fxObj);
    engine::field(io, "parent", parent);
    engine::field(io, "removeOnFinishClip", removeOnFinishClip);
  }
};

// The frames of one clip (by its name in the animation) that spawn effects.
struct EffectData {
  std::string clip;
  std::vector<FrameData> frames;

  void reflect(engine::FieldIO& io) {
    engine::field(io, "clip", clip);
    engine::field(io, "frames", frames);
  }
};
