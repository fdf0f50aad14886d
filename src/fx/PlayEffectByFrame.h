#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "fx/EffectData.h"

// Beside a LegacyAnimation: spawns effect copies when given frames of given clips are reached,
// keeps them on their follow target, and hides those bound to a clip once it stops playing.
class PlayEffectByFrame : public engine::Component {
 public:
  std::vector<EffectData> effects;
  bool playOnEnable = true;
  // The frame rate the frame numbers count in (30 unless changed), for every copy of the
  // running engine.
  static int& FPS();
  // Told of every spawned copy, before it is shown.
  std::function<void(engine::GameObject&)> On_Spawn = [](engine::GameObject&) {};

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void lateUpdate() override;
  void onDestroy() override;

  // Queues every frame entry that has a template, in list order, and starts watching the clips.
  void Play();
  // Destroys every copy still followed and stops watching.
  void Stop();
  bool IsPlaying() const { return playing_; }
  size_t PendingCount() const { return queue_.size(); }

 private:
  struct Action {
    std::string clip;
    float time = 0.f;  // seconds into the clip
    std::shared_ptr<engine::Template> fx;
    engine::Ref<engine::Transform> parent;
    bool removeOnFinishClip = false;
  };
  struct Spawned {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Transform> follow;
    std::string clip;  // set when the copy goes with its clip
  };
  void spawn(const Action& action);
  void followAndHide();

  std::vector<Action> queue_;
  std::vector<Spawned> spawned_;
  bool playing_ = false;
};
