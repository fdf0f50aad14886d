#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
}

namespace engine::feedback {

// What an element plays on: the object of the FeedbackPlayer running it.
struct FeedbackContext {
  GameObject& owner;
};

// One element of a feedback sequence, a record in content: {"kind": "ScalePunch", "delay": 0.1,
// ...}. A player calls play() when the element is due, tick() each frame while it runs (t: seconds
// since it started, last call with t = duration()), and stop() when the sequence is cut short
// while it runs. Elements keep what they need to undo in themselves.
class FeedbackElement {
 public:
  virtual ~FeedbackElement() = default;
  float delay = 0.f;  // seconds, before the element starts

  // Reads and writes the element's fields; derived elements call this first.
  virtual void reflect(FieldIO& io);
  virtual float duration() const { return 0.f; }
  virtual void play(FeedbackContext& ctx) = 0;
  virtual void tick(FeedbackContext& ctx, float t) {}
  virtual void stop(FeedbackContext& ctx) {}
};

// A list entry holding one element of any registered kind; reads "kind" first.
struct FeedbackSlot {
  std::unique_ptr<FeedbackElement> element;
  void reflect(FieldIO& io);
};

}  // namespace engine::feedback
