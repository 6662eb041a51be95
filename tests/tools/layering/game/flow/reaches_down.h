#pragma once
#include <box2d/box2d.h>
#include "engine/render/detail/font_library.h"
#include "engine/render/renderer.h"
#include <sqlite3.h>
