#include "flow/UIControllerIngame.h"

#include "core/Singletons.h"

void UIControllerIngame::awake() { Runner::Core::RegisterSceneLocal(instance_, *this); }
