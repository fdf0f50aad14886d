#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/feedback/FeedbackElement.h"

namespace engine::feedback {

// Together: every element starts `delay` seconds after the play. InOrder: each element starts
// `delay` seconds after the one before it has ended (its duration()).
enum class FeedbackOrder { Together, InOrder };

}  // namespace engine::feedback

namespace engine {
template <>
struct EnumNames<feedback::FeedbackOrder> {
  static constexpr const char* names[] = {"Together", "InOrder"};
};
}  // namespace engine

namespace engine::feedback {

// A feedback sequence played by one call. Content:
// {"type": "FeedbackPlayer", "order": "Together", "unscaledTime": false,
//  "feedbacks": [{"kind": "Sound", "sound": "slash"}, {"kind": "ScalePunch", "delay": 0.05, ...}]}
// Elements due at once play inside playFeedbacks(); later ones as the frames pass. Playing again
// while playing restarts the sequence (what was running is undone first). Disabling the player
// cuts the sequence short.
class FeedbackPlayer : public Component {
 public:
  std::vector<FeedbackSlot> feedbacks;
  FeedbackOrder order = FeedbackOrder::Together;
  bool unscaledTime = false;

  void reflect(FieldIO& io) override;
  void update() override;
  void onDisable() override;

  void playFeedbacks();
  void stopFeedbacks();
  bool isPlaying() const { return playing_; }
  // Seconds from the play to the end of the last element.
  float totalDuration() const;

  // Adds an element by code.
  template <class T>
  T& add(float delay = 0.f) {
    auto e = std::make_unique<T>();
    e->delay = delay;
    T& ref = *e;
    feedbacks.push_back(FeedbackSlot{std::move(e)});
    return ref;
  }

 private:
  struct Run {
    double startAt = 0.0;
    bool started = false;
    bool finished = false;
  };
  double now() const;
  void advanceTo(double elapsed);

  std::vector<Run> runs_;
  double playedAt_ = 0.0;
  bool playing_ = false;
  unsigned generation_ = 0;  // changes on every play and stop
};

}  // namespace engine::feedback
