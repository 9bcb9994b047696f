/*
 * Reacts to the start of a collision by deactivating the other object, without destroying it.
 */
#include "game/Scripts/PlayScene/Cleaner.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/PlayScene/ElementScript.h"

namespace rubble {

void Cleaner::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.other.get();
    if (!other) return;
    if (other->compareTag("element"))
        if (ElementScript* piece = other->getComponent<ElementScript>()) return piece->disableBrick();
    // Also reached by a tagged piece that has no ElementScript.
    other->setActive(false);
}

}  // namespace rubble
