/*
 * Binds the effect components to the strings that content uses to ask for them, as in {"type":
 * "UiParticles"}. Changing a string here breaks content that names the old one, while renaming
 * only the C++ class does not.
 */
#include "fx/FxTypes.h"

#include "engine/core/TypeRegistry.h"
#include "fx/AutoRotate.h"
#include "fx/AutoScrollUV.h"
#include "fx/GroupColorUI.h"
#include "fx/ParticleHomissile.h"
#include "fx/ParticlesPooling.h"
#include "fx/PlayEffectByFrame.h"
#include "fx/SC_SlowMotionEffect.h"
#include "fx/UiParticles.h"

void registerFxTypes(engine::TypeRegistry& types) {
  types.component<ParticlesPooling>("ParticlesPooling");
  types.component<ParticleHomissile>("ParticleHomissile");
  types.component<UiParticles>("UiParticles");
  types.component<PlayEffectByFrame>("PlayEffectByFrame");
  types.component<AutoRotate>("AutoRotate");
  types.component<AutoScrollUV>("AutoScrollUV");
  types.component<GroupColorUI>("GroupColorUI");
  types.component<SC_SlowMotionEffect>("SC_SlowMotionEffect");
}
