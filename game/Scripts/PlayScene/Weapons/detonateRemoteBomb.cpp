#include "game/Scripts/PlayScene/Weapons/detonateRemoteBomb.h"

#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/PlayScene/Weapons/remoteBomb.h"

namespace rubble {

void detonateRemoteBomb::IgniteRemoteBombs() {
    startCoroutine(IgniteTemporized());
}

Routine detonateRemoteBomb::IgniteTemporized() {
    // Weak handles: a bomb undone or cleaned up during the sequence reads as gone, not dangling.
    std::vector<ObjectRef> bombs;
    for (GameObject* bomb : engine().findGameObjectsWithTag("remoteBomb")) bombs.push_back(bomb->ref());
    for (const ObjectRef& entry : bombs) {
        GameObject* bomb = entry.get();
        if (bomb && bomb->activeInHierarchy())
            if (remoteBomb* component = bomb->getComponent<remoteBomb>()) component->Inition();
        co_await WaitForSeconds{0.01};
    }
    gameObject().setActive(false);
}

}  // namespace rubble
