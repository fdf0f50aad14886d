#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "ui/boxes/IItemHoming.h"

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace Runner::Core::UI {

// The flight targets of the whole game (one list per engine, an engine service): counters add
// themselves when enabled and leave when disabled, so only counters on screen are found.
class HomingTargets {
 public:
  static HomingTargets& of(engine::Engine& engine);

  // `owner` is the component implementing `target`; a dead owner is never handed out.
  void add(engine::Component& owner, IItemHoming& target);
  void remove(const IItemHoming& target);
  // The live targets, in the order they were added.
  std::vector<IItemHoming*> targets() const;
  // The first live target counting this very item (the same catalogue object); none otherwise.
  IItemHoming* findFor(const BaseItem* item) const;

 private:
  struct Entry {
    engine::Ref<engine::Component> owner;
    IItemHoming* target;
  };
  std::vector<Entry> entries_;
};

}  // namespace Runner::Core::UI
