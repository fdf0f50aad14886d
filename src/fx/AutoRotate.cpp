#include "fx/AutoRotate.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"

void AutoRotate::reflect(engine::FieldIO& io) {
  engine::field(io, "rotationSpeed", rotationSpeed);
  int s = int(space);
  io.ioEnum("space", s, {"Self", "World"});
  space = engine::Space(s);
}

void AutoRotate::update() {
  transform().rotate(rotationSpeed * engine::Engine::get().time().deltaTime(), space);
}
