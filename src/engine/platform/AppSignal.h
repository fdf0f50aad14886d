#pragma once

namespace engine::platform {

// Application life-cycle happenings the engine forwards to the game
// (pause/focus handlers, quitting).
enum class AppSignal { Pause, Resume, FocusLost, FocusGained, Quit };

const char* toString(AppSignal s);

}  // namespace engine::platform
