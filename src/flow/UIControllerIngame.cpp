#include "flow/UIControllerIngame.h"

#include "core/Singletons.h"

UIControllerIngame* UIControllerIngame::Instance() {
  return Runner::Core::SceneLocalInstance<UIControllerIngame>();
}

void UIControllerIngame::awake() { Runner::Core::RegisterSceneLocal(*this); }
