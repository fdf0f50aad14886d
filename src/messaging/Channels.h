#pragma once
#include <string>

#include "core/ComboEnum.h"
#include "messaging/GameEvent.h"
#include "messaging/Records.h"

using IntGameEvent = TypedGameEvent<int>;
using BoolGameEvent = TypedGameEvent<bool>;
using StringGameEvent = TypedGameEvent<std::string>;
using ComboEnumGameEvent = TypedGameEvent<ComboEnum>;
using DialogEventGameEvent = TypedGameEvent<DialogEvent>;
using EndGameEventGameEvent = TypedGameEvent<EndGameEvent>;
using RevieEventGameEvent = TypedGameEvent<RevieEvent>;
using RewardEventGameEvent = TypedGameEvent<RewardEvent>;
