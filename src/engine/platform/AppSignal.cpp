/*
 * Gives each life-cycle signal a fixed text.
 */
#include "engine/platform/AppSignal.h"

namespace engine::platform {

const char* toString(AppSignal s) {
  switch (s) {
    case AppSignal::Pause:
      return "Pause";
    case AppSignal::Resume:
      return "Resume";
    case AppSignal::FocusLost:
      return "FocusLost";
    case AppSignal::FocusGained:
      return "FocusGained";
    case AppSignal::Quit:
      return "Quit";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

}  // namespace engine::platform
