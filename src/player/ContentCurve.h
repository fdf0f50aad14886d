#pragma once
#include "engine/tween/scene/ContentCurve.h"

// The hero's tuning curves are read like every other curve of the content.
using ContentCurve = engine::tween::ContentCurve;
