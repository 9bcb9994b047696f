#include "Scripts/PlayScene/Cleaner.h"

#include "Scripts/PlayScene/ElementScript.h"
#include "engine/core/GameObject.h"

namespace rubble {

void Cleaner::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.other.get();
    if (!other) return;
    if (other->compareTag("element"))
        if (ElementScript* piece = other->getComponent<ElementScript>()) return piece->disableBrick();
    other->setActive(false);
}

}  // namespace rubble
