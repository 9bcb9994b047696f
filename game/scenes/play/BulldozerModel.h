#pragma once
// The bulldozer's scene objects: a tracked vehicle (body, cab with windows, blade in front, exhaust) that
// is one dynamic body of several colliders, its camera, its smoke and headlight effects, and its platform.
#include "engine/math/Math.h"

namespace rubble {

class Engine;
class GameObject;

// The pieces of a built bulldozer that its component is wired to.
struct BulldozerModel {
    GameObject* root = nullptr;  // carries the body; its origin is the middle of the tracks' underside
    GameObject* camera = nullptr;
    GameObject* smoke = nullptr;
    GameObject* light = nullptr;
};

// Builds the bulldozer standing at `position`, facing +z.
BulldozerModel buildBulldozerModel(Engine& engine, Vec3 position);
// The slab it starts on, beyond the near edge of the ground, with its top at y = 0.
GameObject& buildBulldozerPlatform(Engine& engine, Vec3 start);

}  // namespace rubble
