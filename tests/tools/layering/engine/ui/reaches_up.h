#pragma once
#include "engine/core/scene.h"
#include <SDL.h>
  #  include "game/flow/prefs.h"
