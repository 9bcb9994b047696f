/*
 * Runs a countdown from Start and deactivates the object, rather than destroying it, when time is
 * up.
 */
#include "game/Scripts/PlayScene/Weapons/capsule.h"

#include "engine/core/GameObject.h"

namespace rubble {

void capsule::Start() {
    startCoroutine(CapsuleDeadLine());
}

Routine capsule::CapsuleDeadLine() {
    co_await WaitForSeconds{20};
    gameObject().setActive(false);
}

}  // namespace rubble
