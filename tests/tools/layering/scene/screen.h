#pragma once
#include <btBulletDynamicsCommon.h>
#include <SDL_ttf.h>
#include <BulletCollision/btCollisionObject.h>
#include "engine/ui/button.h"
#include <vector>
