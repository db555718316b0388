#pragma once
#include "engine/Types.h"

// Two numbers an event of the rules carries: a point, or a pair whose meaning the event gives.
using CorePair = kite::Vec2;
