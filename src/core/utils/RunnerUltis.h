#pragma once

namespace Runner::Core::Ultis {

class RunnerUltis {
 public:
  RunnerUltis() = delete;

  // Whether we run inside the authoring editor. We have none: every build is a player build.
  static constexpr bool IsEditor() { return false; }
};

}  // namespace Runner::Core::Ultis
