#pragma once

// The clock interface and both clocks, for callers that want them all at once.
#include "engine/time/IClock.h"
#include "engine/time/SystemClock.h"
#include "engine/time/TestClock.h"
