/*
 * Ends the burning with one press: fires on tagged pieces are put out through their own script,
 * tagged fire balls are switched off, and the button then hides itself.
 */
#include "game/Scripts/PlayScene/Weapons/Extinguish.h"

#include "engine/core/Engine.h"
#include "game/Scripts/PlayScene/ElementScript.h"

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
