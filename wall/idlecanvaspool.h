#pragma once

#include "views/videoview.h"
#include "wall/idlecardpool.h"

// The wall's pool of parked cards.
using IdleCanvasPool = IdleCardPool<VideoView>;

// How long the wall keeps an unused card parked before it is deleted.
constexpr int kWallCardIdleMs = 30000;
