#include "Scripts/PlayScene/Weapons/Extinguish.h"

#include "Scripts/PlayScene/ElementScript.h"
#include "engine/core/Engine.h"

namespace rubble {

void Extinguish::Start() {
    gameObject().setActive(false);
}

void Extinguish::ExtinctFires() {
    for (GameObject* piece : engine().findGameObjectsWithTag("element"))
        if (auto* fire = piece->getComponent<ElementScript>()) fire->Extinguish();
    for (GameObject* ball : engine().findGameObjectsWithTag("fireBall")) ball->setActive(false);
    gameObject().setActive(false);
}

}  // namespace rubble
