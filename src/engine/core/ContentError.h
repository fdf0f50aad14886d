#pragma once
#include "engine/json/InputError.h"

namespace engine {

// A malformed content file: names the file, the object path and the field. Content is one
// kind of outside input, so it shares the reader's error type.
using ContentError = InputError;

}  // namespace engine
