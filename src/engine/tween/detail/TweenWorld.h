#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/detail/ChunkedVector.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine::tween::detail {

// Where a record stands inside its loops.
struct PassPos {
  std::int64_t pass = 0;       // current loop pass
  double u = 0.0;              // time into that pass
  bool finished = false;       // at the very end
  std::int64_t completed = 0;  // passes completed
};

enum class SequenceAdd { Append, Join, Insert };

// The state behind a TweenManager and its handles. Records live in stable chunked storage: a
// callback may create (appended, first stepped next frame) or kill (flagged) tweens at any time;
// flagged records are only removed at the end of update(), when no callback is running.
class TweenWorld {
 public:
  TweenWorld() = default;
  TweenWorld(const TweenWorld&) = delete;
  TweenWorld& operator=(const TweenWorld&) = delete;

  Record& create(Kind kind, std::uint32_t& slot, std::uint32_t& generation);
  Record* find(std::uint32_t slot, std::uint32_t generation);

  void update(float scaledDelta, float unscaledDelta);

  void kill(Record& record, bool complete);
  int killMatching(const std::function<bool(const Record&)>& match, bool complete);
  bool anyMatching(const std::function<bool(const Record&)>& match) const;
  std::size_t activeCount() const;

  bool addToSequence(Record& sequence, Record& child, SequenceAdd mode, double at);
  void addSequenceCallback(Record& sequence, double at, std::function<void()> callback);
  void addSequenceInterval(Record& sequence, double seconds, bool prepend);

  Ease defaultEase = Ease::OutQuad;

 private:
  struct Slot {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
  };

  void step(Record& r, float dt);
  void stepTicker(Record& r, float dt);
  bool goTo(Record& r, double newPos, bool fire, Record& root);
  bool advanceSequence(Record& s, double oldPos, bool wasStarted, const PassPos& np, bool fire,
                       bool forward, Record& root);
  bool renderSequence(Record& s, double from, double to, bool fire, bool inclusive, Record& root);
  void startup(Record& r);
  void complete(Record& r);
  void completeNested(Record& child, Record& root);
  void markKilled(Record& r);
  void markDone(Record& r);
  void compact();

  ChunkedVector<Record> records_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t goneCount_ = 0;
  bool updating_ = false;
};

}  // namespace engine::tween::detail
