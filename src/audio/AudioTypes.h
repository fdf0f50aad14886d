/*
 * Declares the call that adds the audio types to a type registry.
 */
#pragma once
#include "engine/core/TypeRegistry.h"

void registerAudioTypes(engine::TypeRegistry& types);
