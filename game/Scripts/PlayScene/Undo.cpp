/*
 * Keeps launches as a stack whose entries may be destroyed or switched off by other code, so undo
 * checks the top entry before using it and discards dead ones on the way down. A launch makes the
 * button usable, and an empty stack greys it out.
 */
#include "game/Scripts/PlayScene/Undo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

namespace rubble {

void Undo::Start() {
    disableIfEmpty();
}

void Undo::addObject(GameObject& newObject) {
    LastSpawned.push_back(newObject.ref());
    setButtonInteractable(true);
}

void Undo::undo() {
    Log& log = engine().log();
    GameObject* target = nullptr;
    // With A launched before B and B already gone, the first pass drops B and the second finds A.
    // Each failed pass shortens the stack, so the loop ends.
    while (!target) {
        if (LastSpawned.empty()) {
            setButtonInteractable(false);
            log.info("Nothing to remove");
            return;
        }
        setButtonInteractable(true);
        GameObject* last = LastSpawned.back().get();
        if (last && last->activeInHierarchy()) {
            target = last;
        } else {
            // Gone already: exploded, expired, cleaned up or destroyed. Drop it and look further back.
            log.info("Object not found");
            LastSpawned.pop_back();
            disableIfEmpty();
        }
    }
    log.info("Undo : " + target->name());
    target->setActive(false);
    LastSpawned.pop_back();
    // Comes after the target is switched off, so that an undone last bomb no longer keeps the
    // detonate button shown.
    disableDetonateButtonIfNeeded();
    disableIfEmpty();
}

void Undo::disableIfEmpty() {
    if (LastSpawned.empty()) setButtonInteractable(false);
}

void Undo::disableDetonateButtonIfNeeded() {
    if (engine().countWithTag("remoteBomb") > 0) return;
    if (GameObject* button = detonateButton.get()) button->setActive(false);
}

void Undo::setButtonInteractable(bool interactable) {
    if (Button* button = gameObject().getComponent<Button>()) button->setInteractable(interactable);
}

void Undo::dumpFields(nlohmann::json& out) const {
    nlohmann::json names = nlohmann::json::array();
    for (const ObjectRef& entry : LastSpawned) {
        GameObject* o = entry.get();
        // A destroyed object is written as null, so the list keeps its length and order.
        names.push_back(o ? nlohmann::json(o->name()) : nlohmann::json());
    }
    out["LastSpawned"] = names;
}

}  // namespace rubble
