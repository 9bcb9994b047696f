#pragma once
// The world behind a menu: a ground under the sky, a sun and a camera looking over the ground towards
// the horizon, so that the player's chosen sky and ground show behind the menu.
#include "engine/core/ObjectRef.h"

namespace rubble {

class Engine;

struct MenuBackdrop {
    ObjectRef ground;
    ObjectRef light;
    ObjectRef camera;
};

MenuBackdrop buildMenuBackdrop(Engine& engine);

}  // namespace rubble
